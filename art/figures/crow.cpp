// crow.cpp -- the crow: glossy, hopping and flying.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Crow

// The crow is black, but black on dark attic planks only reads through its
// gloss: blue-grey sheen on the head, the back and the wing edges, and a
// pale eye and a horn-coloured beak that show from the front.
const Colour Feather = Rgb(52, 54, 70);
const Colour FeatherDark = Rgb(36, 37, 50);
const Colour Sheen = Rgb(150, 172, 224);
const Colour SheenBright = Rgb(206, 220, 250);
const Colour Beak = Rgb(218, 204, 138);
const Colour CrowLeg = Rgb(132, 126, 132);

static Colour Alpha(Colour c, double a) { return {c.r, c.g, c.b, a}; }

// Glossy feathers: a crisp highlight where the light falls and a thin bright
// rim along the lit edge of the outline, so the parts separate.
static void Gloss(Blob& b, const Camera& k, double spot, double rim)
{
    M3 inv = Inverse(b.e.m);
    V3 w = Norm(inv * k.view), l = Norm(inv * k.light);
    V3 side = Norm(l - w * Dot(l, w));
    b.patches.push_back({{Below(w, 0.5), Above(side, 0.25)}, Alpha(Sheen, 0.42 * rim)});
    b.patches.push_back({{Below(w, 0.3), Above(side, 0.55)}, Alpha(SheenBright, 0.55 * rim)});
    V3 hi = Norm(l + w * 0.6);
    b.patches.push_back({{Disc(hi, spot)}, Alpha(Sheen, 0.45)});
    b.patches.push_back({{Disc(Norm(hi + side * 0.12), spot * 0.45)}, Alpha(SheenBright, 0.65)});
}

void AddCrow(Scene& s, V3 origin, const CrowPose& cp)
{
    Rig r{origin, Heading(cp.heading), {}};
    double lift = cp.hop - cp.crouch * 2.0;
    double legLen = 10 - cp.crouch * 2.0 - cp.hop * 0.25;
    V3 up{0, 0, 1};
    // Legs and toes: light grey, so they show against the planks.
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 hip{sd * 2.8, 0.5, 11 + lift};
        V3 foot{sd * 3.2, 1.2, std::max(0.6, 11 + lift - legLen)};
        V3 knee = Lerp(hip, foot, 0.5) + V3{0, -1.4 - cp.crouch * 1.5, 0};
        Limb leg{{r.P(hip), r.P(knee), r.P(foot)}, 0.8, CrowLeg};
        std::vector<Limb> toes;
        for (double ang : {-34.0, 0.0, 34.0, 180.0}) {
            double len = ang == 180 ? 2.6 : 3.8;
            V3 tip = foot + V3{std::sin(ang * Deg) * len, std::cos(ang * Deg) * len, -0.4};
            toes.push_back({{r.P(foot), r.P(tip)}, 0.55, CrowLeg});
        }
        Camera k = s.cam;
        s.AddLimb(leg);
        s.Add(Depth(k, r.P(foot)), [k, toes](cairo_t* cr, int pass) {
            for (const Limb& t : toes) DrawLimb(cr, k, t, pass);
        });
    }
    // Tail: a fan of feathers sticking out behind.
    {
        Plate tail;
        M3 tp = Pitch(cp.tilt);
        // Drawn from a short fan, stretched back to a crow's long tail.
        auto T = [&](V3 v) { return r.P(tp * V3{v.x, -8 + (v.y + 8) * 1.3, v.z} + V3{0, 0, 17 + lift}); };
        tail.pts = {T({-3, -8, -1}), T({-5.8, -17, -4}), T({-3.8, -19.5, -4.6}), T({-1.6, -18.4, -4.4}), T({0, -20, -4.9}),
                    T({1.6, -18.4, -4.4}), T({3.8, -19.5, -4.6}), T({5.8, -17, -4}), T({3, -8, -1})};
        tail.col = Feather;
        tail.lines = {{T({0, -9, -1.3}), T({0, -19, -4.7})}, {T({-1.6, -9, -1.3}), T({-3.8, -18.6, -4.4})},
                      {T({1.6, -9, -1.3}), T({3.8, -18.6, -4.4})}};
        tail.lineCol = Alpha(Sheen, 0.9);
        s.AddPlate(tail, Depth(s.cam, T({0, -13, -2.5})));
    }
    // Body.
    V3 bc{0, -1, 17 + lift};
    Blob body = B(MakeEll(r, bc, 7.4, 11, 8, Pitch(cp.tilt + 18 * Deg)), Feather, {}, Sheen, 1.0);
    body.patches.push_back({{Below({0, 0, 1}, -0.5), Above({0, 1, 0}, -0.2)}, Rgb(66, 68, 84)});
    Gloss(body, s.cam, 0.42, 1.0);
    double bd = Depth(s.cam, body.e.c);
    s.AddBlob(body, bd);
    // Wings: folded over the upper sides of the back, where they show from
    // behind and stand out at the flanks from the front; spread and beating
    // during the hop.
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        double o = std::clamp(cp.wings, 0.0, 1.0);
        V3 root{sd * 6.2, 3.0, 22.6 + lift};
        V3 Lf = Norm({sd * 0.1, -1, -0.34}), Wf = Norm({-sd * 0.8, -0.1, 0.6});
        double beat = cp.flap * 0.5;
        V3 Lo = Norm({sd * std::cos(beat), -0.35, 0.25 + std::sin(beat)});
        V3 Wo = Norm({0, 1, 0.15});
        V3 L = Norm(Lerp(Lf, Lo, o));
        V3 W = Norm(Lerp(Wf, Wo, o));
        W = Norm(W - L * Dot(W, L));
        auto at = [&](double l, double w) { return r.P(root + L * l + W * w); };
        std::vector<std::pair<double, double>> shape = {
            {0, 2.4}, {5, 3.8}, {11, 3.2}, {17.5, 0.6}, {15.6, -1.3}, {13.7, -0.6}, {11.8, -2.6}, {9.9, -1.7},
            {8.0, -3.6}, {6.1, -2.7}, {4.2, -4.4}, {2.2, -3.5}, {0, -3.8}};
        Plate wing;
        for (auto& q : shape) wing.pts.push_back(at(q.first, q.second));
        wing.col = FeatherDark;
        // The leading edge catches the light; the long feathers show as
        // sheen lines.
        wing.lines = {{at(0.6, 2.0), at(5, 3.2), at(11, 2.6), at(16.6, 0.6)},
                      {at(2.4, 0.4), at(9.5, -0.2), at(14.6, -0.6)},
                      {at(2.0, -1.8), at(8.0, -2.6)}};
        wing.lineCol = Alpha(Sheen, 0.95);
        V3 mid = Lerp(at(0, 0), at(10, 0), 0.5);
        s.AddPlate(wing, ChildDepth(s.cam, body.e.c, mid, 0.1) + 0.5 * sd * r.D({1, 0, 0}).y);
    }
    // Head with a strong beak and pale, beady eyes set well forward.
    V3 hc{0, 8.6, 28.8 + lift};
    Blob head = B(MakeEll(r, hc, 6.4, 6.8, 6.3), Feather, {}, Sheen, 1.0);
    for (int side = -1; side <= 1; side += 2) {
        double sd = side;
        V3 eye = Norm({sd * 0.64, 0.62, 0.34});
        head.patches.push_back({{Disc(eye, 0.33)}, Rgb(236, 236, 222), true});
        head.patches.push_back({{Disc(Norm(eye + V3{0, 0.06, 0}), 0.14)}, Rgb(10, 10, 14)});
        V3 lidN = Norm(up + V3{0, 0.9, 0});
        head.patches.push_back({{Disc(eye, 0.37), Above(lidN, Dot(eye, lidN) + 0.2)}, Feather});
    }
    Gloss(head, s.cam, 0.36, 1.0);
    double hd = Depth(s.cam, head.e.c);
    s.AddBlob(head, hd);
    Plate beak;
    beak.hull = true;
    beak.pts = {r.P(hc + V3{0, 5.0, 2.4}), r.P(hc + V3{-2.8, 5.4, -0.4}), r.P(hc + V3{2.8, 5.4, -0.4}),
                r.P(hc + V3{0, 5.2, -3.1}), r.P(hc + V3{0, 15.0, -2.9})};
    beak.col = Beak;
    beak.lines = {{r.P(hc + V3{0, 5.5, -1.1}), r.P(hc + V3{0, 14.2, -2.8})}};
    beak.lineCol = Rgb(96, 84, 50, 0.9);
    s.AddPlate(beak, ChildDepth(s.cam, head.e.c, r.P(hc + V3{0, 8, -1}), 0.1));
}

}  // namespace figures
