// cat.cpp -- the cat: striped, tail up, in every pose it walks and pounces in.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Cat

const Colour Ginger = Rgb(232, 140, 52);
const Colour GingerDark = Rgb(176, 84, 26);
const Colour Cream = Rgb(250, 230, 190);

void AddCat(Scene& s, V3 origin, const CatPose& cp)
{
    M3 rot = Heading(cp.heading);
    // A dead cat lies on the side that shows us its belly and face.
    double fall = std::sin(cp.heading) > 0.01 ? 1 : -1;
    if (cp.dead) rot = rot * Roll(fall * 90 * Deg);
    Rig r{origin, rot, {0, 0, cp.dead ? 12.0 : 0.0}};
    double p = cp.phase, a = cp.amp;
    double bob = a * 0.8 * std::fabs(std::cos(p));
    auto stripes = [](std::vector<Patch>& ps, V3 axis, std::initializer_list<double> at, double width, V3 top, double topH) {
        for (double t : at) ps.push_back({{Above(axis, t - width), Below(axis, t + width), Above(top, topH)}, GingerDark});
    };
    // Legs: front pair and hind pair, diagonal partners in step.
    for (int i = 0; i < 4; ++i) {
        bool front = i < 2;
        double sd = (i % 2 == 0) ? -1 : 1;
        double ph = p + ((front == (sd < 0)) ? 0 : Pi);
        double sw = a * std::sin(ph), lf = a * std::max(0.0, std::cos(ph));
        std::vector<V3> pts;
        V3 paw;
        if (cp.dead) {
            // Stiff legs splayed out, front ones forward and hind ones back,
            // the upper and lower leg of a pair at different angles.
            double fy = front ? 10 : -10, reach = front ? 1 : -1;
            double ang = (front ? 38 : 44) * Deg + sd * 16 * Deg;
            V3 dir{0, reach * std::sin(ang), -std::cos(ang)};
            V3 hip{sd * 3.6, fy, 13};
            V3 joint = hip + dir * 6.5 + V3{0, -reach * 1.2, 0};
            paw = joint + dir * 6.0 + V3{0, reach * 1.6, 0};
            pts = {hip, joint, paw};
        } else if (front) {
            paw = {sd * 3.8, 10 + sw * 5.5, 1.8 + lf * 3.0};
            pts = {{sd * 3.8, 9.5, 15 + bob}, {sd * 3.9, 9 + sw * 2.5, 8 + lf * 1.5}, paw};
        } else {
            paw = {sd * 4.4, -10 + sw * 5.5, 1.8 + lf * 3.0};
            pts = {{sd * 4.4, -10, 14 + bob}, {sd * 4.5, -7 + sw * 2.5, 9 + lf}, {sd * 4.4, -12 + sw * 4, 4.5 + lf * 2}, paw};
        }
        std::vector<V3> wp;
        for (V3 v : pts) wp.push_back(r.P(v));
        Limb leg{wp, 2.5, Ginger};
        Blob pawb = B(MakeEll(r, paw + V3{0, 0.8, 0}, 2.6, 3.3, 2.0), Cream);
        Camera k = s.cam;
        double d = Depth(k, r.P(Lerp(pts.front(), paw, 0.5)));
        s.Add(d, [k, leg, pawb](cairo_t* cr, int pass) {
            DrawLimb(cr, k, leg, pass);
            DrawBlob(cr, k, pawb, pass);
        });
    }
    // Tail: up and curling, swaying with the trot; limp on the dead cat.
    {
        double sway = a * std::sin(p) * 3.0;
        std::vector<V3> t;
        if (cp.dead) t = {{0, -14, 17}, {0, -22, 15}, {0, -29, 13}, {0, -33, 16}};
        else t = {{0, -14, 19 + bob}, {1 + sway * 0.4, -21, 21 + bob}, {4 + sway, -26, 25 + bob}, {8 + sway * 1.3, -27, 30 + bob}, {11 + sway * 1.2, -24, 32 + bob}};
        std::vector<V3> wt;
        for (V3 v : t) wt.push_back(r.P(v));
        s.AddLimb({wt, 2.3, Ginger, GingerDark, 2.6}, -0.5);
    }
    // Body with tabby stripes and a cream belly.
    V3 bc{0, -1, 17 + bob};
    Blob body = B(MakeEll(r, bc, 8.0, 15, 7.8, Pitch(3 * Deg)), Ginger);
    body.patches.push_back({{Below({0, 0, 1}, -0.45)}, Cream});
    stripes(body.patches, Norm({0, 1, 0.25}), {-0.62, -0.32, -0.02, 0.28}, 0.07, {0, 0, 1}, -0.25);
    s.AddBlob(body);
    for (int side = -1; side <= 1; side += 2) {
        Blob haunch = B(MakeEll(r, {side * 4.3, -9, 15.5 + bob}, 3.6, 6.4, 6.6, Pitch(-10 * Deg)), Ginger);
        stripes(haunch.patches, {0, 1, 0.6}, {-0.2, 0.25}, 0.08, {0, 0, 1}, -0.4);
        s.AddBlob(haunch, ChildDepth(s.cam, body.e.c, haunch.e.c, 0.9) + 0.002 * side);
        Blob shoulder = B(MakeEll(r, {side * 3.9, 9.5, 16 + bob}, 3.2, 4.6, 5.6), Ginger);
        s.AddBlob(shoulder, ChildDepth(s.cam, body.e.c, shoulder.e.c, 0.9));
    }
    Blob neck = B(MakeEll(r, {0, 11.5, 21 + bob}, 5.2, 5.6, 6.8, Pitch(35 * Deg)), Ginger);
    neck.patches.push_back({{Disc({0, 1, -0.4}, 0.8)}, Cream});
    s.AddBlob(neck);
    // Head: a round skull with a short muzzle standing out in front of it,
    // so that from the side the head shows a snout with the nose at its tip
    // and a chin below; slit eyes under angry lids, set far enough round the
    // sides to show in profile; ears that are little pyramids, so they keep
    // a triangle's outline from every side.
    double nod = a * 0.6 * std::sin(2 * p);
    V3 hc{0, 16, 26.5 + bob + nod};
    // The living cat's head is drawn a little big, so the face reads, and
    // turns `headTurn` further than the body.
    // The dead cat turns its face up to show the crossed-out eyes.
    // It is a little bigger, and drawn over the body, so it reads from every
    // side.
    // The face looks up at us, the ears lean towards the top of the screen.
    const double turn = cp.headTurn, hs = 1.12;
    M3 hf{{hs * std::cos(turn), -hs * std::sin(turn), 0}, {hs * std::sin(turn), hs * std::cos(turn), 0}, {0, 0, hs}};
    if (cp.dead) {
        M3 toLocal = Inverse(rot);
        V3 view = toLocal * s.cam.view, screenUp = toLocal * V3{0, -1, 0}, fwd{0, 1, 0};
        V3 f = Norm(fwd * 0.4 + view);
        V3 u = fwd * 0.6 + screenUp;
        u = Norm(u - f * Dot(u, f));
        hf = M3{Cross(f, u) * 1.15, f * 1.15, u * 1.15};
    }
    auto H = [&](V3 v) { return hc + hf * v; };   // a point of the head
    size_t headFrom = s.items.size();
    Blob head = B(MakeEll(r, hc, 8.8, 7.8, 7.4, hf), Ginger);
    V3 up{0, 0, 1};
    // A cream throat and lower cheeks.
    head.patches.push_back({{Below(Norm({0, -0.35, 1}), -0.5)}, Cream});
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 eye = Norm({sd * 0.6, 0.62, 0.44});
        if (cp.dead) {
            head.patches.push_back({{Disc(eye, 0.24)}, Rgb(250, 240, 210), true});
            for (V3 t : {Norm(V3{1, 0, 1}), Norm(V3{1, 0, -1})}) {
                V3 n = Norm(Cross(eye, t));
                head.patches.push_back({{Disc(eye, 0.22), Above(n, -0.065), Below(n, 0.065)}, Rgb(40, 20, 20)});
            }
        } else {
            head.patches.push_back({{Disc(eye, 0.32)}, Rgb(206, 232, 58), true});
            V3 side3{1, 0, 0};
            V3 lat = Norm(side3 - eye * Dot(side3, eye));
            head.patches.push_back({{Disc(eye + lat * 0.2, 0.27), Disc(eye - lat * 0.2, 0.27)}, Rgb(20, 16, 12)});
            V3 lidN = Norm(up + V3{-sd * 0.95, 0, 0});
            head.patches.push_back({{Disc(eye, 0.35), Above(lidN, Dot(eye, lidN) + 0.08)}, GingerDark, true});
        }
        // Two tabby bars on each cheek, behind the eye.
        V3 bar = Norm({0, 1, -0.7});
        for (double t : {-0.42, -0.12})
            head.patches.push_back({{Above(bar, t - 0.07), Below(bar, t + 0.07), Above({sd, 0, 0}, 0.62)}, GingerDark});
    }
    // The "M" on the forehead.
    for (double x : {-0.26, 0.0, 0.26})
        head.patches.push_back({{Above({1, 0, 0}, x - 0.05), Below({1, 0, 0}, x + 0.05), Above({0, 0, 1}, 0.5), Above({0, 1, 0}, -0.3)},
                                GingerDark});
    double hd = Depth(s.cam, head.e.c);
    s.AddBlob(head, hd);
    V3 headW = head.e.c;
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        // Base: inner front, outer front, back; then the tip.
        V3 b0 = H({sd * 1.8, 2.2, 6.6}), b1 = H({sd * 6.4, 1.2, 4.6}), b2 = H({sd * 4.2, -3.4, 5.4}), tip = H({sd * 5.0, -0.8, 13.8});
        V3 cen = (b0 + b1 + tip) * (1.0 / 3);
        auto in = [&](V3 v) { return r.P(Lerp(cen, v, 0.6)); };
        Plate ear;
        ear.hull = true;
        ear.pts = {r.P(b0), r.P(b1), r.P(b2), r.P(tip)};
        ear.col = Ginger;
        ear.inner = {in(b0), in(tip), in(b1)};
        ear.innerCol = Rgb(240, 150, 150);
        ear.front = r.D(Norm(Cross(b1 - b0, tip - b0)));
        if (Dot(ear.front, r.D(hf * V3{0, 1, 0})) < 0) ear.front = -ear.front;
        // Behind the skull, which hides its base, unless it is the near ear
        // of a side view: then in front, or the skull would hide all of it.
        double facing = Dot(Norm(r.D(hf * V3{sd, 0, 0})), V3{0, 1, 0});
        s.AddPlate(ear, hd + (facing > 0.5 ? 0.015 : -0.02) + 0.001 * facing);
    }
    // Muzzle: ginger over the bridge of the nose, cream below, with two
    // whisker pads, a pink nose at its tip, a small chin, whiskers, a fang.
    Blob muzzle = B(MakeEll(r, H({0, 7.0, -3.1}), 3.7, 3.5, 2.7, hf), Cream);
    muzzle.patches.push_back({{Above(Norm({0, 0.3, 1}), 0.45)}, Ginger});
    double md = ChildDepth(s.cam, headW, muzzle.e.c);
    Blob chin = B(MakeEll(r, H({0, 6.6, -5.6}), 2.3, 2.2, 1.6, hf), Cream);
    chin.line = Shade(Cream, 0.55);
    s.AddBlob(chin, md - 0.0005);
    s.AddBlob(muzzle, md);
    for (int side = -1; side <= 1; side += 2) {
        Blob pad = B(MakeEll(r, H({side * 1.7, 8.8, -3.6}), 2.1, 1.8, 1.7, hf), Cream);
        pad.line = Shade(Cream, 0.55);   // soft lines, so the little muzzle does not fill with ink
        s.AddBlob(pad, GrandchildDepth(md, muzzle.e.c, pad.e.c));
    }
    Blob nose = B(MakeEll(r, H({0, 10.1, -1.6}), 1.5, 1.1, 1.0, hf), Rgb(232, 120, 130));
    s.AddBlob(nose, GrandchildDepth(md, muzzle.e.c, nose.e.c) + 0.0003);
    if (cp.dead) {
        Blob tongue = B(MakeEll(r, H({1.1, 9.2, -6.0}), 1.5, 1.4, 2.3, hf * Pitch(-30 * Deg)), Rgb(236, 110, 120));
        s.AddBlob(tongue, GrandchildDepth(md, muzzle.e.c, tongue.e.c) + 0.0004);
    } else {
        Plate fang;
        fang.pts = {r.P(H({-1.6, 9.5, -4.6})), r.P(H({-0.6, 9.6, -4.6})), r.P(H({-1.1, 9.5, -6.4}))};
        fang.col = Rgb(255, 255, 250);
        if (Dot(r.D(hf * V3{0, 1, 0}), s.cam.view) > 0.2) s.AddPlate(fang, GrandchildDepth(md, muzzle.e.c, r.P(H({0, 9.5, -4.5}))) + 0.0004);
    }
    // Whiskers fanning out of the pads, each side in front of the head or
    // behind it, so the far ones only show where they stick out.
    for (int side = -1; side <= 1; side += 2) {
        Camera k = s.cam;
        std::vector<std::pair<V3, V3>> ws;
        for (int j = 0; j < 3; ++j) {
            V3 from = H({side * 3.7, 9.0, -3.2 + j * 0.8});
            V3 to = H({side * 10.5, 10.0 - j * 1.6, -5.0 + j * 1.8});
            ws.push_back({r.P(from), r.P(to)});
        }
        s.Add(ChildDepth(s.cam, headW, r.P(H({side * 6.0, 8.0, -3.0}))) + 0.005, [k, ws](cairo_t* cr, int pass) {
            if (pass == 0) return;
            cairo_save(cr);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            for (auto& w : ws) {
                P2 a = Project(k, w.first), b = Project(k, w.second);
                cairo_move_to(cr, a.x, a.y);
                cairo_line_to(cr, b.x, b.y);
            }
            SetColour(cr, Rgb(40, 30, 26, 0.9));
            cairo_set_line_width(cr, 0.8);
            cairo_stroke(cr);
            cairo_restore(cr);
        });
    }
    if (cp.dead)
        for (size_t i = headFrom; i < s.items.size(); ++i) s.items[i].depth += 40;
}

}  // namespace figures
