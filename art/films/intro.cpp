// intro.cpp -- the intro: Sammy moves in, drops the sack of fish treats, and the cats smell them; shot by shot.
#include "films/films.h"

#include <algorithm>
#include <cmath>

namespace films {

// The title card: the name rising over the lawn, paw prints across it,
// Sammy and a cat at its ends.
static void IntroTitleCard(cairo_t* cr, double t)
{
    Card(cr, Rgb(120, 190, 240), Rgb(250, 230, 170));
    Sun(cr, 430, 70, 22, 0);
    Cloud(cr, 80 + 8 * t, 60, 1.0, 0);
    Cloud(cr, 330 - 6 * t, 44, 0.7, 0);
    FillVerticalGradient(cr, 0, 196, W, 60, Rgb(132, 196, 74), Rgb(96, 160, 56));
    for (int i = 0; i < 7; ++i) {
        double appear = Clamp01((t - 0.8 - i * 0.25) / 0.2);
        PawPrint(cr, 40 + i * 70, 232 - (i % 2) * 12, 1.1, Rgb(70, 110, 40, 0.7 * appear));
    }
    double rise = Span(t, 0.2, 1.2);
    CentredText(cr, "SAMMY", W / 2.0, 128 + 14 * (1 - rise), 64, true, Rgb(255, 250, 236, rise));
    CentredText(cr, Say("a kočky ze sousedství", "and the neighbourhood cats"), W / 2.0, 166, 22, true, Rgb(96, 62, 30, Span(t, 1.0, 1.8)), 0);
    DrawSammyFigure(cr, 70, 228, 1.1, 160, -1);
    DrawCatFigure(cr, 452, 226, 0.9, 200, -1);
}

// The street; Sammy walks from the van to the door, which opens.
static void StreetMovingIn(cairo_t* cr, double t)
{
    const double groundY = 212;
    double pan = Lerp(0, 250, Span(t, 0.3, 4.6));
    cairo_translate(cr, -pan, 0);
    Sky(cr, 0);
    Sun(cr, 560 + pan * 0.8, 46, 18, 0);
    Cloud(cr, 120 + pan * 0.6 + 6 * t, 52, 0.9, 0);
    Cloud(cr, 520 + pan * 0.6 + 4 * t, 34, 0.6, 0);
    Ground(cr, groundY, 0);
    SideHedge(cr, 280, 330, groundY - 44, groundY, 3, 0);
    SideHedge(cr, 680, 760, groundY - 44, groundY, 5, 0);
    double door = Span(t, 4.6, 5.2);
    House(cr, 340, groundY, door, 0);
    Van(cr, -60, groundY + 8);
    // Sammy: from the van to the door (x 505), then turns to it and goes in
    double x = Lerp(110, 505, Clamp01((t - 0.2) / 4.2));
    bool walking = t > 0.2 && t < 4.4;
    double heading = t < 4.4 ? 90 : 0;
    double inside = Span(t, 5.2, 5.9);
    if (inside < 1) {
        cairo_push_group(cr);
        DrawSammyFigure(cr, x, groundY + 26 - 12 * inside, 1.25 - 0.2 * inside, heading, walking ? (t - 0.2) * 2.4 : -1);
        cairo_pop_group_to_source(cr);
        cairo_paint_with_alpha(cr, 1 - inside);
    }
}

// The garden; he carries the sack down the path, trips, it bursts.
static void SackBurstsOnTheLawn(cairo_t* cr, double t)
{
    double zoom = Lerp(1.9, 1.45, Span(t, 0, 6.5));
    Walker w = WalkPath(sackPath, std::min(t, TripAt) - SackWalkDelay, SackWalkSpeed);
    ViewMap(cr, garden, 420, w.y - 25, zoom);
    double trip = t - TripAt;
    // the treats: spread from the sack in arcs and settle on the lawn
    if (trip > 0) TreatsFrom(cr, w.x, w.y, trip);
    double tilt = trip > 0 ? 0.45 * std::sin(Clamp01(trip / 0.9) * Pi) : 0;
    cairo_save(cr);
    cairo_translate(cr, w.x, w.y);
    cairo_rotate(cr, tilt);
    cairo_translate(cr, -w.x, -w.y);
    bool walking = w.walking && trip < 0;
    DrawSammyFigure(cr, w.x, w.y, 1.0, trip > 1.2 ? 200 : 180, walking ? w.phase : -1);
    if (trip < 0) Sack(cr, w.x + 1, w.y - 24, 0.9, false);
    cairo_restore(cr);
    if (trip > 0) {
        double u = Clamp01(trip / 0.5);
        Sack(cr, w.x + 8 + 14 * u, w.y + 4 - 16 * std::sin(u * Pi) + 10 * u, 0.9, true);
    }
    // a bump of stars over his head
    if (trip > 0.2 && trip < 2.2) {
        for (int i = 0; i < 3; ++i) {
            double a = trip * 5 + i * 2 * Pi / 3;
            double sx = w.x + 12 * std::cos(a), sy = w.y - 58 + 4 * std::sin(a);
            cairo_save(cr);
            cairo_translate(cr, sx, sy);
            for (int k = 0; k < 5; ++k) {
                double b = k * 2 * Pi / 5 - Pi / 2;
                cairo_line_to(cr, 3.4 * std::cos(b), 3.4 * std::sin(b));
                cairo_line_to(cr, 1.4 * std::cos(b + Pi / 5), 1.4 * std::sin(b + Pi / 5));
            }
            cairo_close_path(cr);
            Fill(cr, Rgb(255, 230, 60));
            cairo_restore(cr);
        }
    }
}

// The smell drifts through the hedge gaps; cats come along the lane.
static void SmellReachesTheCats(cairo_t* cr, double t)
{
    double cy = Lerp(300, 565, Span(t, 0.8, 4.0));
    ViewMap(cr, garden, 400, cy, 1.28);
    Walker burst = WalkPath(sackPath, TripAt - SackWalkDelay, SackWalkSpeed);
    TreatsFrom(cr, burst.x, burst.y, 10);
    for (int g = 0; g < 3; ++g) {
        double gx = EnemyOnlyCellsM01[g].column * TILE + TILE / 2.0, gy = EnemyOnlyCellsM01[g].row * TILE + TILE / 2.0;
        Smell(cr, burst.x, burst.y, gx, gy + 70, t, 1.0, g * 0.37);
    }
    // cats trot in along the lane below the hedge, each to its gap
    const double lane = 640;
    for (int i = 0; i < 5; ++i) {
        double start = 1.6 + i * 0.6;
        double from = i % 2 ? 860 : -60;
        double to = EnemyOnlyCellsM01[i % 3].column * TILE + TILE / 2.0 + (i / 3) * 40 * (i % 2 ? 1 : -1);
        double u = Clamp01((t - start) / 2.6);
        double x = Lerp(from, to, Ease(u));
        bool walking = u > 0 && u < 1;
        double heading = walking ? (to > from ? 90 : 270) : 0;
        DrawCatFigure(cr, x, lane - (i % 2) * 8, 1.0, heading, walking ? t * 2.2 : -1);
    }
}

// The hedge from the garden side: cats' faces peek through the gaps.
static void CatsPeekThroughTheHedge(cairo_t* cr, double t)
{
    double pan = Lerp(0, 40, Span(t, 0, 5.5));
    double zoom = Lerp(1.0, 1.12, Span(t, 0, 5.5));
    cairo_translate(cr, W / 2.0, H / 2.0);
    cairo_scale(cr, zoom, zoom);
    cairo_translate(cr, -W / 2.0 - pan, -H / 2.0);
    Sky(cr, 0.1);
    Ground(cr, 150, 0);
    cairo_rectangle(cr, -100, 200, 800, 70);
    Fill(cr, Rgb(204, 180, 128));
    const double gaps[3] = {90, 290, 470};
    for (int i = 0; i < 3; ++i) {
        double appear = Span(t, 0.6 + i * 1.1, 1.3 + i * 1.1);
        // each one bobs and leans a little as it sniffs
        double sniff = appear * std::sin(t * 3.1 + i * 2.0);
        double x = gaps[i] + 24 + 1.5 * sniff, y = 240 + 44 * (1 - appear) + 2 * sniff;
        DrawCatFigure(cr, x, y, 1.9, 180 + 12 * sniff, -1);
        // eyes glinting
        if (appear > 0.9 && std::fmod(t + i * 0.7, 2.0) < 0.25) {
            cairo_arc(cr, x - 6, y - 60, 2.2, 0, 2 * Pi);
            Fill(cr, Rgb(255, 255, 255, 0.8));
        }
    }
    double edges[] = {-60, gaps[0], gaps[0] + 48, gaps[1], gaps[1] + 48, gaps[2], gaps[2] + 48, 700};
    for (int i = 0; i < 4; ++i) SideHedge(cr, edges[i * 2], edges[i * 2 + 1], 120, 236, 20 + i, 0.05);
    FillVerticalGradient(cr, -100, 226, 800, 40, Rgb(130, 190, 74), Rgb(110, 170, 60));
}

// The whole garden: Sammy in the middle, cats at all three gaps.
static void WholeGardenFirstDay(cairo_t* cr, double t)
{
    double u = Span(t, 0, 3.4);
    double zoom = Lerp(1.8, 0.68, u);
    double sx = SammyStart.column * TILE + TILE / 2.0, sy = SammyStart.row * TILE + 20;
    ViewMap(cr, garden, Lerp(sx, 400, u), Lerp(sy - 20, 412, u), zoom);
    Walker burst = WalkPath(sackPath, TripAt - SackWalkDelay, SackWalkSpeed);
    TreatsFrom(cr, burst.x, burst.y, 10);
    DrawSammyFigure(cr, sx, sy, 1.0, 180, -1);
    for (int g = 0; g < 3; ++g) {
        double gx = EnemyOnlyCellsM01[g].column * TILE + TILE / 2.0, gy = EnemyOnlyCellsM01[g].row * TILE + 30;
        DrawCatFigure(cr, gx, gy, 1.0, 0, -1);
    }
    cairo_identity_matrix(cr);
    double a = Span(t, 1.6, 2.4);
    // the plate widens for longer words than the designed ones
    const char* title = Say("1. den: zahrada", "Day 1: the garden");
    SelectFont(cr, 24, true);
    cairo_text_extents_t e;
    cairo_text_extents(cr, title, &e);
    const double plate = std::max(220.0, e.x_advance + 10);
    RoundedRect(cr, W / 2.0 - plate / 2, 18, plate, 40, 8);
    Fill(cr, Rgb(30, 20, 14, 0.55 * a));
    CentredText(cr, title, W / 2.0, 46, 24, true, Rgb(255, 244, 210, a));
}

Film Intro()
{
    Film f;
    f.name = "intro";
    f.shots = {
        {0.0, 4.0, IntroTitleCard},
        {4.0, 10.0, StreetMovingIn},
        {10.0, 17.0, SackBurstsOnTheLawn},
        {17.0, 23.0, SmellReachesTheCats},
        {23.0, 28.5, CatsPeekThroughTheHedge},
        {28.5, 32.5, WholeGardenFirstDay},
    };
    f.length = 32.5;

    // steps to the door, the door, steps in the garden, the fall, the cats
    for (double s = 4.5; s < 8.4; s += 0.42) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.45, Lerp(-0.6, 0.3, (s - 4.5) / 4)});
    f.cues.push_back({SfxStepWood + 1, 8.65, 0.7, 0.2});
    f.cues.push_back({SfxStepWood + 3, 8.95, 0.5, 0.2});
    for (double s = 10.4; s < 14.0; s += 0.47) f.cues.push_back({SfxStepSand + int(s * 10) % 4, s, 0.45, 0});
    f.cues.push_back({SfxSammyHit, 14.02, 0.9, 0});
    f.cues.push_back({SfxPickupRed, 14.2, 0.45, 0.1});
    f.cues.push_back({SfxCatSpawn, 18.4, 0.7, -0.7});
    f.cues.push_back({SfxCatSpawn, 19.5, 0.6, 0.7});
    f.cues.push_back({SfxCatDeath, 20.6, 0.55, -0.4});
    f.cues.push_back({SfxCatSpawn, 21.5, 0.6, 0.5});
    f.cues.push_back({SfxCatSpawn, 23.8, 0.75, -0.6});
    f.cues.push_back({SfxCatSpawn, 24.9, 0.75, 0.1});
    f.cues.push_back({SfxCatSpawn, 26.0, 0.75, 0.6});
    f.cues.push_back({SfxCatAttack, 30.3, 0.55, 0});

    // the tune: C major while he moves in, A minor once the cats smell
    // the fish, back to C for the day to begin
    const double beat = 0.6;
    const int happyChords[][3] = {{60, 64, 67}, {65, 69, 72}, {67, 71, 74}, {60, 64, 67}};
    const int happyTune[] = {72, 76, 79, 76, 77, 76, 74, 72, 74, 77, 79, 77, 76, 74, 72, -1};
    const int sneakChords[][3] = {{57, 60, 64}, {62, 65, 69}, {64, 68, 71}, {57, 60, 64}};
    const int sneakTune[] = {69, -1, 72, 69, 74, -1, 72, 71, 68, -1, 71, 68, 69, -1, -1, -1};
    for (int bar = 0; bar < 14; ++bar) {
        double t0 = 0.2 + bar * 4 * beat;
        bool sneak = t0 >= 16.6 && t0 < 28.0;
        bool last = t0 >= 28.0;
        const int* chord = sneak ? sneakChords[bar % 4] : last ? happyChords[0] : happyChords[bar % 4];
        for (int k = 0; k < 3; ++k) f.tune.push_back({t0, 4 * beat, chord[k], 0.05, 1});
        f.tune.push_back({t0, beat * 1.5, chord[0] - 24, 0.16, 2});
        f.tune.push_back({t0 + 2 * beat, beat * 1.5, chord[sneak ? 0 : 2] - 24, 0.13, 2});
        const int* tune = sneak ? sneakTune : happyTune;
        for (int n = 0; n < 4; ++n) {
            int midi = tune[(bar % 4) * 4 + n];
            if (midi < 0 || last) continue;
            f.tune.push_back({t0 + n * beat, beat * (sneak ? 0.5 : 0.9), midi, sneak ? 0.09 : 0.11, 0});
        }
    }
    f.tune.push_back({29.0, 3.2, 72, 0.09, 0});
    f.tune.push_back({29.0, 3.2, 76, 0.07, 0});
    return f;
}

}  // namespace films
