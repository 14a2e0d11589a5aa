// screens.h -- what the menus and screens share: their palette, text, shapes,
// silhouettes, textures and the garden scene behind the menus.
#pragma once

#include "kit/asset.h"
#include "kit/paint.h"
#include "kit/scenery.h"
#include "families.h"

#include <cstdint>
#include <string>
#include <vector>

namespace screens {

// Palette of the screens: warm sand, wood and a dark brown ink.

const Colour Ink = Rgb(38, 24, 16);          // outlines
const Colour Cream = Rgb(255, 244, 214);     // light text
const Colour Gold = Rgb(255, 204, 92);       // titles, highlights
const Colour GoldDeep = Rgb(226, 138, 40);
const Colour SandLight = Rgb(242, 214, 156);
const Colour SandDark = Rgb(214, 168, 104);

// The kit's outline, in ink unless told otherwise.
inline void Outline(cairo_t* cr, double width) { ::Outline(cr, width, Ink); }
using ::Outline;

// text.cpp: text styles and drawing text

struct TextStyle {
    double size = 20;
    bool bold = true;
    bool condensed = false;
    Colour top = Cream;          // fill at the cap line
    Colour bottom = Cream;       // fill at the baseline
    double outline = 0;          // dark rim width
    Colour rim = Ink;
    double shadow = 0;           // drop shadow offset (down-right, away from the light)
    double shadowAlpha = 0.5;
};
double Advance(cairo_t* cr, const char* t, const TextStyle& s);
TextStyle Fit(cairo_t* cr, const char* t, TextStyle s, double maxWidth);
void Text(cairo_t* cr, const char* t, double x, double y, const TextStyle& s);
void TextCentred(cairo_t* cr, const char* t, double cx, double y, const TextStyle& s);
TextStyle Body(double size, Colour c = Cream, bool bold = false);
TextStyle Title(double size);

// shapes.cpp: glows, balls, key caps and markers
void Glow(cairo_t* cr, double cx, double cy, double r, Colour c);
void Ball(cairo_t* cr, double cx, double cy, double r, Colour c);
double KeyCap(cairo_t* cr, const char* label, double x, double cy, double size);
void Marker(cairo_t* cr, double x, double cy, double size, int dir, Colour c);

// silhouettes.cpp: cats and crows in silhouette
void CatSilhouette(cairo_t* cr, double x, double y, double s, Colour c);
void CrowFlying(cairo_t* cr, double x, double y, double s, Colour c, double flap = 1.0);
void CrowSitting(cairo_t* cr, double x, double y, double s, Colour c);

// textures.cpp: sand, wood grain, boards and nails
void Sand(cairo_t* cr, double x, double y, double w, double h, Colour top, Colour bottom, uint64_t seed,
          double grainScale = 1.0);
void Board(cairo_t* cr, double x, double y, double w, double h, double r, Colour base, uint64_t seed);
void Nail(cairo_t* cr, double x, double y);

// garden_scene.cpp: the garden behind the house as the menus show it

constexpr double WallTop = 212, WallBottom = 292;   // the top and the foot of the fence
void PathPoint(double t, double& x, double& y);
void GardenScene(cairo_t* cr);

// main_menu.cpp: the main menu
void MainMenu(int highlighted, PictureId id);
void MakeMainMenu1();
void MakeMainMenu2();
void MakeMainMenu3();

// numbers.cpp: the digit strip
void MakeNumbers();

// cursor.cpp: the mouse arrow
void MakeCursor();

// intermezzo.cpp: the screen between the two days
void MakeIntermezzo();

// game_over.cpp: the game-over panel and the winner banner
void MakeGameOver();
void MakeWinner();

// game_menu.cpp: the game menu and its signpost
void MakeMenuBackground();
void MakeMenuBar1();
void MakeMenuBar2();
void MakeMenuBar3();
void MakeMenuBar4();

// credits_help.cpp: the panel screens: credits and help
void PanelScreen(Canvas& c, const char* title, double x, double y, double w, double h);
void MakeCredits();
void MakeHelp();

// settings.cpp: the two-player settings screen
void MakeSettings();

// frames.cpp: the settings screen's selection frames
void SliderFrame(PictureId id);
void MakeSmallFrame();
void MakeLargeFrame();

// thumbnails.cpp: the maps' thumbnails
void MakeMapThumbnails();

// font.cpp: the bitmap font
void MakeFont();

}  // namespace screens
