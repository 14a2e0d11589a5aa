// teddy.cpp -- Teddy, the dog.
#include "figures/figures.h"

#include <algorithm>
#include <cmath>

namespace figures {

// Teddy

const Colour Fur = Rgb(170, 108, 56);
const Colour Tan = Rgb(232, 192, 136);
const Colour Scarf = Rgb(46, 156, 72);

// Parts are placed in Teddy's own frame, x sideways, y forwards and z up, and the rig carries them
// into the scene. The bob goes into the heights from the hips up but not into the ankles, so the
// body rises and sinks over its feet.
void AddTeddy(Scene& s, V3 origin, double heading, const Stride& st)
{
    Rig r{origin, Heading(heading), {}};
    double bob = st.bob;
    Colour furCol = Fur;
    // Stubby legs with big feet.
    for (int i = 0; i < 2; ++i) {
        double sd = i == 0 ? -1 : 1;
        V3 hip{sd * 5.2, 0, 20 + bob};
        V3 ankle{sd * 5.3, st.swing[i] * 6.0, 5.5 + st.lift[i] * 3.0};
        // The knee sits midway between hip and ankle, pushed forwards to bend the leg: by 1.0 at
        // rest, by 2.5 when lift is 1.
        V3 knee = Lerp(hip, ankle, 0.5) + V3{0, 1.0 + st.lift[i] * 1.5, 0};
        s.AddLimb({{r.P(hip), r.P(knee), r.P(ankle)}, 5.0, furCol});
        Blob foot = B(MakeEll(r, ankle + V3{0, 1.8, -2.4}, 4.4, 6.2, 3.6), furCol);
        foot.patches.push_back({{Disc({0, 1, -0.3}, 0.62)}, Tan, true});
        s.AddBlob(foot);
    }
    // Round tummy with a light belly.
    V3 tc{0, 0, 32 + bob};
    Blob torso = B(MakeEll(r, tc, 11, 9.6, 12.8), furCol);
    torso.patches.push_back({{Disc({0, 1, -0.2}, 0.62)}, Tan, true});
    double td = Depth(s.cam, torso.e.c);
    s.AddBlob(torso, td);
    Blob tail = B(MakeEll(r, tc + V3{0, -9.4, -7}, 3.2, 3.2, 3.2), furCol);
    s.AddBlob(tail, ChildDepth(s.cam, torso.e.c, tail.e.c));
    // Green scarf round the neck with one end hanging down.
    Blob collar = B(MakeEll(r, {0, 0.6, 43.8 + bob}, 10.6, 10.0, 3.6), Scarf);
    collar.patches.push_back({{Above({0, 0, 1}, -0.18), Below({0, 0, 1}, 0.18)}, Shade(Scarf, 1.35)});
    s.AddBlob(collar, Depth(s.cam, collar.e.c) + 0.5);
    // Standing still gives 0, so the scarf end hangs quietly. In a walk its top stays at the
    // collar while the tip moves 1.5 times as far as the middle: 1.8 against 1.2 at the peak.
    double flap = st.walking ? std::sin(st.phase) * 1.2 : 0;
    Limb end{{r.P({-4.5, 7.8, 42.5 + bob}), r.P({-6.4, 9.6 - flap, 37 + bob}), r.P({-6.0, 9.2 - flap * 1.5, 31.5 + bob})},
             2.4, Scarf, Shade(Scarf, 1.35), 2.2};
    s.AddLimb(end, 0.6);
    // Arms.
    for (int i = 0; i < 2; ++i) {
        double sd = i == 0 ? -1 : 1;
        // Each arm takes the swing of the opposite leg, as in a natural walk.
        double sw = st.swing[1 - i];
        V3 sh{sd * 9.6, 0, 40 + bob};
        // The absolute value lifts the hand at both ends of the swing: sw of 1 or -1 raises it by
        // 1.
        V3 hand{sd * 13.2, sw * 5.5, 29 + bob + std::fabs(sw)};
        Limb arm{{r.P(sh), r.P(Lerp(sh, hand, 0.5) + V3{sd * 0.8, 0.6, 0}), r.P(hand)}, 3.8, furCol};
        Blob paw = B(MakeEll(r, hand, 4.0, 4.0, 4.0), furCol);
        paw.patches.push_back({{Disc({0, 0.4, -1}, 0.7)}, Tan});
        Camera k = s.cam;
        // Arm and paw share one depth, taken at the arm's middle, so they sort as a single item.
        double d = Depth(k, r.P(Lerp(sh, hand, 0.5))) + 0.8;
        // Captured by value, so the callback does not lean on this loop's locals.
        s.Add(d, [k, arm, paw](cairo_t* cr, int pass) {
            DrawLimb(cr, k, arm, pass);
            DrawBlob(cr, k, paw, pass);
        });
    }
    // Head: round ears, light muzzle with a dark nose, beady eyes.
    V3 hc{0, 0.6, 55 + bob};
    Blob head = B(MakeEll(r, hc, 13.2, 12.4, 12.6), furCol);
    M3 inv = Inverse(head.e.m);
    // Eye directions are in the head's own space, so the light is brought there before the two are
    // blended for the glint.
    V3 light = Norm(inv * s.cam.light);
    for (int side = -1; side <= 1; side += 2) {
        V3 eye = Norm({side * 0.42, 0.8, 0.42});
        head.patches.push_back({{Disc(eye, 0.12)}, Rgb(26, 16, 14)});
        head.patches.push_back({{Disc(Norm(eye + (light - eye) * 0.1), 0.045)}, Rgb(255, 255, 255)});
        V3 brow = Norm(eye + V3{0, 0, 0.2});
        // Cutting out an equal disc shifted slightly down leaves a thin arc along the top: the
        // brow.
        head.patches.push_back({{Disc(brow, 0.1), NotDisc(Norm(brow - V3{0, 0, 0.04}), 0.1)}, Shade(Fur, 0.55)});
    }
    s.AddBlob(head);
    for (int side = -1; side <= 1; side += 2) {
        // Plump, nearly round ears, so they stay round from the side too;
        // the light inside is a cup facing forwards.
        Blob ear = B(MakeEll(r, hc + V3{side * 7.9, -0.6, 11.4}, 4.6, 4.1, 4.6, Roll(side * -35 * Deg)), furCol);
        ear.patches.push_back({{Disc({0, 1, 0.1}, 0.62)}, Tan, true});
        s.AddBlob(ear, ChildDepth(s.cam, head.e.c, ear.e.c, 0.3));
    }
    Blob muzzle = B(MakeEll(r, hc + V3{0, 10.0, -4.9}, 6.0, 4.8, 4.0), Tan);
    muzzle.patches.push_back(
        {{Above({0, 1, 0}, 0.5), Below({1, 0, 0}, 0.07), Above({1, 0, 0}, -0.07), Below({0, 0, 1}, 0.1), Above({0, 0, 1}, -0.5)},
         Rgb(60, 34, 24)});
    V3 m0 = Norm({0, 0.8, -0.45});
    // Here the cut-out disc is shifted up, so the lower rim remains as a smile.
    muzzle.patches.push_back({{Disc(m0, 0.4), NotDisc(Norm(m0 + V3{0, 0, 0.1}), 0.4)}, Rgb(60, 34, 24)});
    // Kept because the nose's depth builds on the muzzle's, which builds on the head's.
    double md = ChildDepth(s.cam, head.e.c, muzzle.e.c);
    s.AddBlob(muzzle, md);
    Blob nose = B(MakeEll(r, hc + V3{0, 14.0, -2.9}, 2.9, 1.8, 1.9), Rgb(52, 30, 24));
    s.AddBlob(nose, GrandchildDepth(md, muzzle.e.c, nose.e.c));
}

}  // namespace figures
