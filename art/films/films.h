// films.h -- what the films' files share. A film is a list of shots, each a
// drawing of its own time; its soundtrack is mixed from a little tune and the
// game's own effects placed on the shots' action.
#pragma once

#include "kit/asset.h"
#include "kit/paint.h"
#include "kit/scenery.h"
#include "families.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace films {

[[noreturn]] inline void Fail(const std::string& what)
{
    std::fprintf(stderr, "art: %s\n", what.c_str());
    std::exit(1);
}

// frame.cpp: eased timing, titles, shots and films, and one frame of a film

constexpr double Pi = 3.14159265358979323846;

constexpr int W = FilmWidth, H = FilmHeight;

constexpr int Fps = FilmFramesPerSecond;

constexpr int AudioRate = 44100;
double Ease(double x);
double Span(double t, double a, double b);

const Colour Ink = Rgb(38, 24, 20);
void CentredText(cairo_t* cr, const char* text, double x, double y, double size, bool bold, Colour fill,
                 double shadow = 0.6);

// street.cpp: the open air seen from the side: sky, sun, clouds, ground, the house and the van
void Sky(cairo_t* cr, double dawn);
void Sun(cairo_t* cr, double x, double y, double r, double dawn);
void Cloud(cairo_t* cr, double x, double y, double s, double dawn);
void Ground(cairo_t* cr, double groundY, double dawn);
void House(cairo_t* cr, double x0, double groundY, double doorOpen, double dawn);
void Van(cairo_t* cr, double x, double groundY);

// barn.cpp: the barn at dawn, its ladder and the flying crows
void DawnBarn(cairo_t* cr, double x0, double groundY);
void Ladder(cairo_t* cr, double x, double top, double groundY);
void FlyingCrow(cairo_t* cr, double x, double y, double scale, double heading, double t, double seed);

// props.cpp: the maps seen from above, the treats, the sack, the smell, sunbeams and the title cards

// A map's background, painted in as a film camera sees it: centre (cx, cy)
// of the map at the middle of the film, `zoom` film pixels per map pixel.
// The map lies on a larger field of its own edges, so a camera near an
// edge never shows emptiness. Leaves the map's coordinates set.
struct MapPlate {
    cairo_surface_t* surface = nullptr;
    Colour below;         // what lies below the map's bottom edge
};
MapPlate LoadMap(const char* name, Colour below);
void ViewMap(cairo_t* cr, const MapPlate& m, double cx, double cy, double zoom);
void Treat(cairo_t* cr, double x, double y, double s, double angle);
void Sack(cairo_t* cr, double x, double y, double s, bool torn);
void Smell(cairo_t* cr, double x0, double y0, double x1, double y1, double t, double alpha, double seed);
void Sunbeams(cairo_t* cr, double strength);
void Card(cairo_t* cr, Colour top, Colour bottom);
void PawPrint(cairo_t* cr, double x, double y, double s, Colour c);

// frame.cpp: eased timing, titles, shots and films, and one frame of a film

struct Shot {
    double start, end;                                  // seconds in the film
    std::function<void(cairo_t*, double)> draw;         // gets the time since the shot's start
};

// A sound placed on the soundtrack.
struct Cue {
    int sound;          // sound number of the game's effects
    double at;          // seconds
    double gain;        // 1 = the game's level
    double pan;         // -1 left .. 1 right
};

// One note of the tune.
struct Note {
    double at, length;  // seconds
    int midi;           // pitch
    double level;
    int voice;          // 0 melody, 1 pad, 2 bass
};

struct Film {
    const char* name;
    std::vector<Shot> shots;
    std::vector<Cue> cues;
    std::vector<Note> tune;
    double length;      // seconds
};
void DrawFrame(cairo_t* cr, const Film& f, double t);

// places.cpp: the two maps and the burst sack the shots of both films share

// The two maps as the films show them, loaded before the frames are drawn.
extern MapPlate garden;
extern MapPlate attic;

// Where the sack bursts, and how each treat flies from there: made once
// before the frames are drawn, read by every shot that shows the treats.
struct TreatFlight {
    double angle, reach, flight, height, spin;
};

extern std::vector<TreatFlight> treats;

const std::vector<std::pair<double, double>> sackPath = {{410, 110}, {416, 160}, {426, 206}, {438, 250}};

constexpr double SackWalkDelay = 0.3, SackWalkSpeed = 36, TripAt = 4.0;
void MakeTreats();

// Sammy walks along a list of points at `speed` pixels a second; returns
// where he is at time t and his heading, and the walk phase.
struct Walker {
    double x, y, heading, phase;
    bool walking;
};
Walker WalkPath(const std::vector<std::pair<double, double>>& pts, double t, double speed, double stepsPerPixel = 1 / 34.0);
void TreatsFrom(cairo_t* cr, double x, double y, double since, int count = 60);

// intro.cpp: the intro, shot by shot
Film Intro();

// outro.cpp: the outro, shot by shot
Film Outro();

// soundtrack.cpp: the films' soundtracks
std::vector<int16_t> Soundtrack(const Film& f, const std::vector<std::vector<float>>& effects);

// encode.cpp: encoding a film with ffmpeg and its contact sheet
void Encode(const Film& f, const std::vector<std::vector<float>>& effects);
void ContactSheet(const Film& f);

// stripe.cpp: the stripe under the films
void MakeFilmStripe();

}  // namespace films
