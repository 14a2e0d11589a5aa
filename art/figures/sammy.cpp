// sammy.cpp -- Sammy: his face and moods, his cap, and his whole puppet.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Sammy

const Colour Skin = Rgb(250, 204, 164);
const Colour Shirt = Rgb(246, 246, 240);
const Colour Denim = Rgb(56, 98, 186);
const Colour Shoe = Rgb(128, 74, 38);
const Colour Hair = Rgb(124, 72, 34);

// Sammy's face and head markings, in the head's unit sphere.
static std::vector<Patch> SammyFace(Mood mood, bool cap, V3 light)
{
    // Directions here are in the head's unit sphere: x to the side, y out through the nose, z up.
    // DrawBlob paints patches in list order, so a later one covers an earlier one.
    std::vector<Patch> p;
    // Hair at the back and sides under the cap (all over when the cap is off).
    if (cap) p.push_back({{Below({0, 1, 0}, -0.12), Above({0, 0, 1}, -0.5)}, Hair});
    else p.push_back({{Above({0, -0.45, 1}, 0.05)}, Hair, true});
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 eye = Norm({sd * 0.47, 0.86, 0.1});
        V3 up{0, 0, 1};
        if (mood == Mood::Dead) {
            // X eyes
            V3 t1 = Norm(V3{1, 0, 1}), t2 = Norm(V3{1, 0, -1});
            // Each stroke of the X is a band between two parallel planes 0.045 either side of the
            // eye's centre, along t; the disc cuts it to length.
            for (V3 t : {t1, t2}) {
                V3 n = Norm(Cross(eye, t));
                p.push_back({{Disc(eye, 0.17), Above(n, -0.045), Below(n, 0.045)}, Rgb(40, 20, 20)});
            }
            continue;
        }
        // Pushed before the eye, so that the bruise lies under it and shows only round its edge.
        if (mood == Mood::Hurt && side == 1)  // a black eye
            p.push_back({{Disc(eye, 0.27)}, Rgb(140, 80, 150, 0.75)});
        // Two equal discs, one shifted up and one down, overlap into a tall oval. Disc normalises
        // its direction, so the shifted sums need no Norm here.
        if (mood == Mood::Ghost) {
            p.push_back({{Disc(eye + up * 0.05, 0.12)}, Rgb(30, 30, 60)});
            p.push_back({{Disc(eye - up * 0.05, 0.12)}, Rgb(30, 30, 60)});
        } else {
            p.push_back({{Disc(eye + up * 0.06, 0.13)}, Rgb(34, 22, 20)});
            p.push_back({{Disc(eye - up * 0.06, 0.13)}, Rgb(34, 22, 20)});
            // The glint sits 9% of the way from the eye towards the light, so it moves with the
            // light as the head turns.
            p.push_back({{Disc(Norm(eye + (light - eye) * 0.09), 0.04)}, Rgb(255, 255, 255)});
        }
        // The plane passes 0.01 below the eye's centre, so the lid hides the upper half. It must
        // follow the eye patches, or they would cover it.
        if (mood == Mood::Hurt && side == 1)  // swollen lid
            p.push_back({{Disc(eye, 0.16), Above(up, Dot(eye, up) - 0.01)}, Rgb(200, 140, 170), true});
        // Eyebrows: sad ones lean up towards the nose.
        V3 brow = Norm(eye + up * 0.25);
        V3 tilt = mood == Mood::Hurt ? Norm(up + V3{-sd * 0.9, 0, 0}) : up;
        // A disc minus the same disc moved by 0.05 against `tilt` leaves a thin crescent on the
        // `tilt` side.
        p.push_back({{Disc(brow, 0.12), NotDisc(Norm(brow - tilt * 0.05), 0.12)}, Hair});
        // Rosy cheeks.
        p.push_back({{Disc(Norm({sd * 0.55, 0.78, -0.25}), 0.13)}, Rgb(240, 120, 110, 0.45)});
    }
    V3 m0 = Norm({0, 0.87, -0.5});
    V3 up{0, 0, 1};
    if (mood == Mood::Happy)
    {
        // The cut-out disc is moved up, so the crescent that remains is the lower edge and curves
        // as a smile. The hurt mouth moves it down instead and keeps the upper edge, a frown.
        p.push_back({{Disc(m0, 0.3), NotDisc(Norm(m0 + up * 0.13), 0.3)}, Rgb(130, 36, 36)});
        // The corners of the grin curl up the cheeks; they keep the smile
        // visible when he is seen from the side.
        for (int side = -1; side <= 1; side += 2)
            p.push_back({{Disc(Norm({side * 0.36, 0.82, -0.36}), 0.075)}, Rgb(130, 36, 36)});
    }
    else if (mood == Mood::Hurt)
        p.push_back({{Disc(Norm(m0 - up * 0.12), 0.2), NotDisc(Norm(m0 - up * 0.19), 0.2)}, Rgb(110, 30, 30)});
    else if (mood == Mood::Ghost)
        p.push_back({{Disc(Norm(m0 - up * 0.03), 0.1)}, Rgb(30, 30, 60)});
    else
        p.push_back({{Disc(m0, 0.12), Below(up, Dot(m0, up) + 0.02)}, Rgb(110, 30, 30)});
    return p;
}

// Sammy: the head only (the portraits use it too), `hc` the head centre.
static void AddSammyHead(Scene& s, const Rig& r, V3 hc, Mood mood, bool cap)
{
    // The blob is made without patches first, because the face needs the light in the head's unit
    // sphere and that takes the inverse of the finished matrix.
    Blob head = B(MakeEll(r, hc, 12.5, 12, 12), Skin, {});
    M3 inv = Inverse(head.e.m);
    head.patches = SammyFace(mood, cap, Norm(inv * s.cam.light));
    // The plane leans backwards, so the cap's edge is high on the forehead and low at the nape: on
    // the middle line about 0.66 up in front and 0.11 behind.
    if (cap) head.patches.push_back({{Above({0, -0.3, 0.95}, 0.4)}, CapRed, true});
    double hd = Depth(s.cam, head.e.c);
    s.AddBlob(head, hd);
    // Nose and ears.
    Blob nose = B(MakeEll(r, hc + V3{0, 12.4, -1.4}, 2.1, 2.3, 1.9), Skin);
    nose.line = Shade(Skin, 0.62);
    // ChildDepth places the part only a hair before or behind the head's centre depth, so it stays
    // next to the head in the order and slips behind it when he faces away.
    s.AddBlob(nose, ChildDepth(s.cam, head.e.c, nose.e.c));
    for (int side = -1; side <= 1; side += 2) {
        Blob ear = B(MakeEll(r, hc + V3{side * 12.0, -0.5, -1.5}, 1.7, 2.6, 3.4), Skin);
        ear.patches.push_back({{Disc({double(side), 0.3, 0}, 0.5)}, Rgb(230, 160, 130)});
        s.AddBlob(ear, ChildDepth(s.cam, head.e.c, ear.e.c));
    }
    if (mood == Mood::Dead) {  // the tongue
        Blob tongue = B(MakeEll(r, hc + V3{1.5, 11.2, -5.8}, 1.7, 1.3, 2.4, Pitch(-30 * Deg)), Rgb(236, 110, 120));
        s.AddBlob(tongue, ChildDepth(s.cam, head.e.c, tongue.e.c));
    }
    if (!cap) return;
    // The cap's brim and button.
    // The brim sticks well out, its dark underside shows from the side.
    Blob brim = B(MakeEll(r, hc + V3{0, 11.0, 7.2}, 8.4, 6.4, 1.5, Pitch(4 * Deg)), Shade(CapRed, 0.9));
    brim.patches.push_back({{Below({0, 0, 1}, 0.15)}, Shade(CapRed, 0.5)});
    brim.patches.push_back({{Above({0, 1, 0}, 0.55), Above({0, 0, 1}, 0.15)}, Shade(CapRed, 1.12)});
    s.AddBlob(brim, ChildDepth(s.cam, head.e.c, brim.e.c));
    Blob button = B(MakeEll(r, hc + V3{0, -0.5, 12.2}, 1.8, 1.8, 1.2), CapRed);
    // With a margin of 1.0 the button counts as in front of the head unless its offset points
    // straight away from the viewer, so it stays on top of the cap in back views too.
    s.AddBlob(button, ChildDepth(s.cam, head.e.c, button.e.c, 1.0));
}

// Builds the figure in its own upright frame, feet near z = 0 and facing +y, and lets the rig
// carry each part into the scene. Nothing is painted here: parts are queued with a depth and drawn
// by the scene's Render.
void AddSammy(Scene& s, V3 origin, const SammyPose& pose)
{
    bool ghost = pose.mood == Mood::Ghost;
    // The lying rotation acts first and the heading turns the result.
    Rig r{origin, Heading(pose.heading) * pose.lie, {0, 0, pose.lying ? 30.0 : 0.0}};
    const Stride& st = pose.st;
    // Added to hips, torso, arms and head but not to the ankles, so the body rises and sinks while
    // the feet follow only swing and lift.
    double bob = st.bob + pose.hover;
    // Legs and shoes.
    if (!ghost) {
        for (int i = 0; i < 2; ++i) {
            double sd = i == 0 ? -1 : 1;
            double spread = pose.lying ? 3.5 : 0;
            V3 hip{sd * 4.6, 0, 22 + bob};
            // In frame 1 of the walk the first leg has swing 0 and lift 1: its ankle rises from
            // 5.2 to 8.4, and its knee comes 3.2 forward.
            V3 ankle{sd * (4.4 + spread), st.swing[i] * 6.5, 5.2 + st.lift[i] * 3.2};
            V3 knee = Lerp(hip, ankle, 0.5) + V3{sd * spread * 0.3, 1.2 + st.lift[i] * 2.0, 0};
            Limb leg{{r.P(hip), r.P(knee), r.P(ankle)}, 4.4, Denim};
            Blob shoe = B(MakeEll(r, ankle + V3{0, 1.9, -2.5}, 3.7, 5.6, 3.0), Shoe);
            shoe.patches.push_back({{Below({0, 0, 1}, -0.35)}, Rgb(70, 40, 24)});
            shoe.patches.push_back({{Disc({0, 0.9, 0.5}, 0.45)}, Shade(Shoe, 1.25)});
            // The drawing function runs after AddSammy has returned, so it must own copies of the
            // camera and the parts, not references to locals.
            Camera k = s.cam;
            // Leg and shoe share one depth, taken halfway between hip and ankle, so no other part
            // can come between them; the shoe is drawn second to cover the trouser end.
            s.Add(Depth(k, Lerp(leg.pts.front(), leg.pts.back(), 0.5)), [k, leg, shoe](cairo_t* cr, int pass) {
                DrawLimb(cr, k, leg, pass);
                DrawBlob(cr, k, shoe, pass);
            });
        }
    }
    // Body: white T-shirt under blue dungarees with a bib and straps.
    V3 tc{0, 0, 33 + bob};
    Blob torso = B(MakeEll(r, tc, 10, 7.6, 12.5), Shirt);
    torso.patches.push_back({{Below({0, 0, 1}, -0.22)}, Denim});
    // The bib has no lower bound: it runs into the trousers in the same colour, so no seam shows.
    torso.patches.push_back({{Above({0, 1, 0}, 0.2), Below({1, 0, 0}, 0.5), Above({1, 0, 0}, -0.5), Below({0, 0, 1}, 0.5)},
                             Denim});
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        // With no limit on y, each strap runs over the shoulder and down the back as well. It
        // starts at -0.25, just under the trousers' edge at -0.22, so no shirt shows between.
        torso.patches.push_back({{Above({sd, 0, 0}, 0.3), Below({sd, 0, 0}, 0.52), Above({0, 0, 1}, -0.25)}, Denim});
        torso.patches.push_back({{Disc({sd * 0.42, 0.82, 0.42}, 0.1)}, Rgb(250, 210, 70), true});
    }
    // The pocket comes last, on top of the bib, and `line` gives it an edge in the same colour
    // range.
    torso.patches.push_back({{Above({0, 1, 0}, 0.3), Below({1, 0, 0}, 0.24), Above({1, 0, 0}, -0.24),
                              Below({0, 0, 1}, 0.3), Above({0, 0, 1}, 0.02)},
                             Shade(Denim, 0.82), true});
    double td = Depth(s.cam, torso.e.c);
    s.AddBlob(torso, td);
    // Ghost: a wavy tail instead of legs.
    if (ghost) {
        Camera k = s.cam;
        cairo_matrix_t m = EllMatrix(k, torso.e);
        // EllMatrix is lower triangular, so xx is the torso's half-width on screen at any heading;
        // 92% of it tucks the tail inside the torso's outline.
        double hw = m.xx * 0.92;
        P2 top = Project(k, torso.e.c);
        P2 bottom = Project(k, r.P({0, 0, 2 + bob}));
        V3 back = r.D({0, -1, 0});
        // The hem is dragged sideways away from the heading, up to 7 units in a side view, and
        // sways 2 pixels with the stride.
        double trail = -0.0 + back.x * 7 * k.scale + std::sin(st.phase) * 2.0;
        double wave = st.phase;
        // The lower depth puts the tail behind the torso, which hides its flat top edge.
        s.Add(td - 2, [=](cairo_t* cr, int pass) {
            double by = bottom.y, bx = top.x + trail;
            cairo_move_to(cr, top.x - hw, top.y);
            cairo_curve_to(cr, top.x - hw, top.y + (by - top.y) * 0.55, bx - hw * 0.7, by - 6, bx - hw * 0.6, by);
            // The hem is one soft wave that rolls along as he floats, like
            // a sheet or a flame; no points to it.
            double left = bx - hw * 0.6, right = bx + hw * 0.6;
            const int n = 24;
            for (int i = 1; i <= n; ++i) {
                double t = double(i) / n;
                // sin(Pi * t) is zero at both ends, so the hem meets the side curves at `by`. With
                // wave 0 the middle point lies 2 pixels higher. A phase step of 2 * Pi gives the
                // same hem again, so the walk loops without a jump.
                double y = by + 2.0 * std::sin(Pi * t) * std::sin(2 * Pi * 1.5 * t + wave);
                cairo_line_to(cr, left + (right - left) * t, y);
            }
            cairo_curve_to(cr, bx + hw * 0.7, by - 6, top.x + hw, top.y + (by - top.y) * 0.55, top.x + hw, top.y);
            cairo_close_path(cr);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            if (pass == 0) {
                InkSilhouette(cr);
                return;
            }
            cairo_save(cr);
            SetColour(cr, Shirt);
            cairo_fill_preserve(cr);
            cairo_clip_preserve(cr);
            SetLinearGradient(cr, top.x - hw, 0, top.x + hw, 0, {{0, {1, 1, 1, 0.2}}, {1, {0.1, 0.1, 0.3, 0.35}}});
            cairo_fill_preserve(cr);
            cairo_restore(cr);
            // The path is not part of cairo's saved state, so it is still there after the restore,
            // while the clip is gone and the line keeps its full width.
            SetColour(cr, Ink);
            cairo_set_line_width(cr, InnerLine);
            cairo_stroke(cr);
        });
    }
    // Arms swing against the legs.
    for (int i = 0; i < 2; ++i) {
        double sd = i == 0 ? -1 : 1;
        V3 sh{sd * 9.4, 0, 41.5 + bob};
        V3 hand, elbow;
        if (ghost) {
            hand = {sd * 7.5, 11, 37 + bob};
            elbow = {sd * 10.5, 6, 38 + bob};
        } else if (pose.lying) {
            hand = {sd * 21, 0, 52};
            elbow = {sd * 16, 0, 46};
        } else {
            // Each arm takes the other leg's swing. In walk frame 2 the first ankle is 6.2 forward
            // and the hand on that side 5.7 back; fabs lifts the hand at both ends.
            double sw = st.swing[1 - i];
            hand = {sd * 12.4, sw * 6.0, 26.5 + bob + std::fabs(sw) * 1.0};
            elbow = Lerp(sh, hand, 0.5) + V3{sd * 0.9, 1.0, 0};
        }
        Limb arm{{r.P(sh), r.P(elbow), r.P(hand)}, 2.6, Skin};
        Limb sleeve{{r.P(sh), r.P(Lerp(sh, elbow, 0.6))}, 3.6, Shirt};
        Blob fist = B(MakeEll(r, hand, 3.1, 3.1, 3.1), Skin);
        Camera k = s.cam;
        // The extra 0.8 brings the arm forward in the order, so it wins over the torso when their
        // depths are close.
        double d = Depth(k, r.P(Lerp(sh, hand, 0.5))) + 0.8;
        s.Add(d, [k, arm, sleeve, fist](cairo_t* cr, int pass) {
            DrawLimb(cr, k, arm, pass);
            DrawBlob(cr, k, fist, pass);
            // Drawn last, the wider sleeve covers the top of the bare arm.
            DrawLimb(cr, k, sleeve, pass);
        });
    }
    V3 hc{0, 0.5, 56 + bob};
    double t = pose.headTurn;
    // The head has a rig of its own centred on `hc`, so its parts are still given in body
    // coordinates but turn about the head's centre; headTurn is applied before the body's
    // rotation.
    Rig hr{r.P(hc), r.rot * M3{{std::cos(t), -std::sin(t), 0}, {std::sin(t), std::cos(t), 0}, {0, 0, 1}}, hc};
    AddSammyHead(s, hr, hc, pose.mood, pose.cap);
}

}  // namespace figures
