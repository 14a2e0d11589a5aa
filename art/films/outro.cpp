// outro.cpp -- the outro: the crows give up at dawn, Sammy walks home to Teddy, the cats doze; shot by shot.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The dawn card: the title over the rising sun, three crows flying off.
static void DawnCard(cairo_t* cr, double t)
{
    // The card and sun are painted first so that both lines of text lie over them; the second line
    // starts to fade in at 0.9 s, just before the first is fully shown.
    Card(cr, Rgb(58, 70, 138), Rgb(250, 176, 112));
    Sun(cr, W / 2.0, 250, 40, 1);
    CentredText(cr, Say("Svítání", "Dawn"), W / 2.0, 118, 52, true, Rgb(255, 244, 226, Span(t, 0.2, 1.0)));
    CentredText(cr, Say("pět minut na půdě je za ním", "five minutes in the attic are over"), W / 2.0, 152, 20, true, Rgb(255, 236, 210, Span(t, 0.9, 1.6)));
    for (int i = 0; i < 3; ++i) FlyingCrow(cr, 80 + i * 60 + 30 * t, 60 + i * 14 - 4 * t, 0.5, 90, t, i);
}

// The attic at dawn: the crows take off round Sammy and leave.
static void CrowsLeaveTheAttic(cairo_t* cr, double t)
{
    // The zoom eases out until 6.0 s and then holds for the shot's last half second.
    double zoom = Lerp(1.5, 1.05, Span(t, 0, 6.0));
    // Map pixels, not film pixels: ViewMap() leaves the map's coordinates set, so the crows and
    // Sammy stay put on the attic floor as the camera moves.
    const double sx = 462, sy = 262;
    ViewMap(cr, attic, sx, Lerp(sy - 30, sy, Span(t, 0, 6)), zoom);
    Sunbeams(cr, Span(t, 0, 3));
    const double crows[][2] = {{-70, -30}, {70, -40}, {-100, 40}, {110, 30}, {-30, 80}, {50, 90}};
    for (int i = 0; i < 6; ++i) {
        double cx = sx + crows[i][0], cy = sy + crows[i][1];
        // In WalkPath()'s convention (0 up, 90 right, 180 down) this points away from Sammy: the
        // crow at (-70, -30) gets 113 + 180 = 293, left and a little up.
        double heading = std::atan2(-crows[i][0], crows[i][1]) * 180 / Pi + 180;
        // Seconds since this crow took off, negative while it still sits. Take-offs run from 1.0 s
        // to 3.75 s, 0.55 s apart; Outro() places its crow cries by the same numbers.
        double off = t - (1.0 + i * 0.55);
        if (off < 0) {
            // The sine's negative half is cut to 0, so a crow rests between hops of up to 2
            // pixels.
            double hop = std::max(0.0, std::sin(t * 5 + i)) * 2;
            DrawCrowFigure(cr, cx, cy, 0.8, heading, 0.1, 0, hop);
        } else {
            // away over the bottom edge, rising
            double x = cx + off * 40 * (i % 2 ? 1 : -1), y = cy + off * off * 90 + off * 60;
            FlyingCrow(cr, x, y, 0.8 + 0.25 * Clamp01(off), 180, t, i);
        }
    }
    // The sine starts from 0 at 4.5 s, so his head-turning begins without a jump.
    DrawSammyFigure(cr, sx, sy, 1.0, t < 4.5 ? 180 : 180 + 30 * std::sin((t - 4.5) * 2), -1);
}

// The barn outside: crows burst from the hay door, Sammy climbs down.
static void SammyClimbsDownTheBarn(cairo_t* cr, double t)
{
    const double groundY = 214;
    Sky(cr, 1);
    Sun(cr, 430, 178, 26, 1);
    Cloud(cr, 90 + 3 * t, 50, 0.8, 1);
    Ground(cr, groundY, 1);
    DawnBarn(cr, 140, groundY);
    // the hay door's middle and its sill, as DawnBarn() draws them
    const double hx = 140 + 120, hy = groundY - 150;
    // Drawn before the crows and Sammy, so they pass in front of it.
    Ladder(cr, hx, hy + 46, groundY);
    for (int i = 0; i < 5; ++i) {
        double off = t - (0.3 + i * 0.35);
        if (off < 0) continue;
        double x = hx + 20 + off * (64 + 14 * i), y = hy + 40 - off * (2 + 9 * i) + 8 * std::sin(off * 3 + i * 2);
        // Shrinks as the crow gets farther off; the floor of 0.3, reached after about 4.6 s, keeps
        // the scale from falling through zero.
        FlyingCrow(cr, x, y, std::max(0.3, 0.85 - off * 0.12), 90, t, i);
    }
    // Sammy: at the hay door, then down the ladder, then off to the right
    double down = Span(t, 3.2, 6.0);
    if (t > 2.4) {
        double appear = Span(t, 2.4, 3.0);
        double x = hx, y = Lerp(hy + 44, groundY + 8, down) + 10 * (1 - appear);
        // He has his back to us only while on the ladder; before it and for a moment after it he
        // faces out.
        double heading = down > 0 && down < 1 ? 0 : 180;
        if (t > 6.1) heading = 90;
        double walk = down > 0 && down < 1 ? t * 1.6 : t > 6.1 ? t * 2.4 : -1;
        x += t > 6.1 ? (t - 6.1) * 40 : 0;
        cairo_save(cr);
        // Until he starts down, whatever lies below the sill is clipped, so he seems to rise up
        // inside the hay door. The clip must go once he climbs, or the ladder part would hide him.
        if (down <= 0) {
            cairo_rectangle(cr, hx - 40, 0, 80, hy + 47);
            cairo_clip(cr);
        }
        DrawSammyFigure(cr, x, y, 1.1, heading, walk);
        cairo_restore(cr);
    }
}

// Home: Sammy walks up the street to the house, Teddy waits there.
static void HomeToTeddy(cairo_t* cr, double t)
{
    const double groundY = 212;
    double pan = Lerp(0, 260, Span(t, 0, 5.0));
    cairo_translate(cr, -pan, 0);
    Sky(cr, 0.55);
    // Adding back 0.85 of the pan leaves the sun only 15% of the street's movement, 39 of 260
    // pixels; the cloud keeps 40%. That gives the depth.
    Sun(cr, 200 + pan * 0.85, 110, 22, 0.6);
    Cloud(cr, 380 + pan * 0.6, 46, 0.7, 0.5);
    Ground(cr, groundY, 0.45);
    // Hedges and house stand where StreetMovingIn() has them, so it reads as the same street; move
    // them in both.
    SideHedge(cr, 280, 330, groundY - 44, groundY, 3, 0.4);
    SideHedge(cr, 680, 760, groundY - 44, groundY, 5, 0.4);
    House(cr, 340, groundY, 0, 0.45);
    double x = Lerp(20, 470, Clamp01(t / 5.4));
    bool walking = t < 5.4;
    // Teddy hops once Sammy stops at 5.4 s, about every 0.45 s, starting from the ground.
    double hop = t > 5.4 ? 6 * std::fabs(std::sin((t - 5.4) * 7)) : 0;
    DrawTeddyFigure(cr, 560, groundY + 26 - hop, 1.25, t > 5.4 ? 250 : 200, -1);
    DrawSammyFigure(cr, x, groundY + 26, 1.25, walking ? 90 : 110, walking ? t * 2.4 : -1);
}

// The garden: the cats doze round the treats; one comes to Sammy.
static void CatsDozeInTheGarden(cairo_t* cr, double t)
{
    double zoom = Lerp(1.5, 1.35, Span(t, 0, 5.5));
    ViewMap(cr, garden, 460, 262, zoom);
    // Same call as in the intro, so the treats lie round the same spot: 3.7 s at 36 pixels a
    // second is 133 pixels along the path, near (435, 241).
    Walker burst = WalkPath(sackPath, TripAt - SackWalkDelay, SackWalkSpeed);
    // Ten seconds is past the longest flight of 0.9 s, so the treats lie still.
    TreatsFrom(cr, burst.x, burst.y, 10, 24);
    const double cats[][3] = {{370, 262, 120}, {400, 318, 30}, {470, 322, 320}};
    for (int i = 0; i < 3; ++i) DrawCatFigure(cr, cats[i][0], cats[i][1], 1.0, cats[i][2], -1);
    // 64 pixels at 30 a second: he arrives at about 2.3 s, shortly before the cat sets off at 2.6
    // s.
    Walker s = WalkPath({{630, 250}, {566, 252}}, t - 0.2, 30);
    DrawSammyFigure(cr, s.x, s.y, 1.0, s.walking ? s.heading : 235, s.phase);
    double u = Clamp01((t - 2.6) / 1.6);
    double cx = Lerp(470, 520, u), cy = Lerp(276, 266, u);
    DrawCatFigure(cr, cx, cy, 1.0, u <= 0 ? 250 : u < 1 ? 60 : 80, u > 0 && u < 1 ? t * 2 : -1);
    // little hearts over the cat that found him
    if (t > 4.2) {
        double a = Clamp01((t - 4.2) / 0.4);
        for (int k = 0; k < 2; ++k) {
            double hx = 514 + k * 12, hy = 228 - (t - 4.2) * 10 - k * 6;
            // Two curves, up the left side to the notch and back down the right to the tip.
            cairo_move_to(cr, hx, hy + 3);
            cairo_curve_to(cr, hx - 6, hy - 2, hx - 3, hy - 7, hx, hy - 3);
            cairo_curve_to(cr, hx + 3, hy - 7, hx + 6, hy - 2, hx, hy + 3);
            Fill(cr, Rgb(230, 60, 80, a));
        }
    }
}

// The end card: the thanks over paw prints, Sammy and Teddy below.
static void EndCard(cairo_t* cr, double t)
{
    Card(cr, Rgb(40, 30, 24), Rgb(90, 60, 36));
    for (int i = 0; i < 6; ++i) PawPrint(cr, 60 + i * 80, 226 - (i % 2) * 10, 1.0, Rgb(255, 230, 180, 0.18));
    CentredText(cr, Say("Konec", "The End"), W / 2.0, 130, 60, true, Rgb(255, 240, 210, Span(t, 0.2, 1.0)));
    CentredText(cr, Say("Děkujeme, že jste hráli!", "Thank you for playing!"), W / 2.0, 170, 20, true, Rgb(255, 230, 190, Span(t, 1.0, 1.8)));
    DrawSammyFigure(cr, 90, 236, 1.0, 150, -1);
    DrawTeddyFigure(cr, 420, 236, 1.0, 210, -1);
}

// Shots count time from their own start, but cues and notes are in film seconds, so moving a shot
// means moving its sounds too. Each shot starts where the one before ends; a gap would show black.
Film Outro()
{
    Film f;
    f.name = "outro";
    f.shots = {
        {0.0, 3.5, DawnCard},
        {3.5, 10.0, CrowsLeaveTheAttic},
        {10.0, 17.0, SammyClimbsDownTheBarn},
        {17.0, 24.0, HomeToTeddy},
        {24.0, 29.5, CatsDozeInTheGarden},
        {29.5, 33.5, EndCard},
    };
    // Must match the last shot's end: Soundtrack() sizes its buffer and times its closing fade by
    // it.
    f.length = 33.5;

    f.cues.push_back({SfxCrowSpawn, 4.4, 0.7, -0.5});
    // Take-offs in CrowsLeaveTheAttic(), shifted by the shot's start: 3.5 + 1.0 = 4.5. Even crows
    // fly left and odd ones right, and the pan follows.
    for (int i = 0; i < 6; ++i) f.cues.push_back({i % 2 ? SfxCrowSpawn : SfxCrowDeath, 4.5 + i * 0.55, 0.65, (i % 2) ? 0.5 : -0.5});
    for (int i = 0; i < 3; ++i) f.cues.push_back({SfxCrowSpawn, 10.3 + i * 0.6, 0.8 - 0.15 * i, 0.2 + 0.25 * i});
    // The tenths of a second pick one of four consecutive step sounds: 13.75 gives 137 % 4 = 1.
    // The steps fall within the climb, 13.2 to 16.0 s.
    for (double s = 13.3; s < 15.9; s += 0.45) f.cues.push_back({SfxStepWood + int(s * 10) % 4, s, 0.55, -0.1});
    for (double s = 16.2; s < 17.0; s += 0.42) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.4, 0.3});
    for (double s = 17.3; s < 22.3; s += 0.42) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.45, Lerp(-0.5, 0.2, (s - 17) / 5)});
    f.cues.push_back({SfxPickupGreen, 22.5, 0.4, 0.3});
    for (double s = 24.3; s < 26.2; s += 0.47) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.4, 0});
    f.cues.push_back({SfxCatSpawn, 26.9, 0.6, 0.2});
    f.cues.push_back({SfxPickupBlue, 30.0, 0.45, 0});

    // a quiet morning tune in G, slower
    const double beat = 0.7;
    const int chords[][3] = {{55, 59, 62}, {62, 66, 69}, {52, 55, 59}, {60, 64, 67}};
    // Four notes to a bar, one per beat; -1 is a rest.
    const int tune[] = {74, 71, 74, 79, 78, 74, 76, 78, 79, 76, 71, 76, 76, 72, 74, -1};
    for (int bar = 0; bar < 12; ++bar) {
        double t0 = 0.2 + bar * 4 * beat;
        // True only for bar 11, at 31.0 s: it takes the first chord and no melody, to agree with
        // the closing chord held from 29.8 s.
        bool last = t0 > 29;
        const int* chord = last ? chords[0] : chords[bar % 4];
        for (int k = 0; k < 3; ++k) f.tune.push_back({t0, 4 * beat, chord[k], 0.05, 1});
        // Bass on the chord's lowest note, then on its highest: 55 - 12 = 43, then 62 - 24 = 38.
        f.tune.push_back({t0, beat * 2, chord[0] - 12, 0.15, 2});
        f.tune.push_back({t0 + 2 * beat, beat * 2, chord[2] - 24, 0.12, 2});
        // The first bar is accompaniment alone, so the melody enters at 3.0 s with the tune's
        // second bar.
        if (bar >= 1 && !last)
            for (int n = 0; n < 4; ++n) {
                int midi = tune[(bar % 4) * 4 + n];
                if (midi >= 0) f.tune.push_back({t0 + n * beat, beat * 1.1, midi, 0.1, 0});
            }
    }
    f.tune.push_back({29.8, 3.5, 55, 0.06, 1});
    f.tune.push_back({29.8, 3.5, 59, 0.06, 1});
    f.tune.push_back({29.8, 3.5, 62, 0.06, 1});
    f.tune.push_back({29.8, 3.5, 79, 0.08, 0});
    f.tune.push_back({29.8, 3.5, 43, 0.14, 2});
    return f;
}

}  // namespace films
