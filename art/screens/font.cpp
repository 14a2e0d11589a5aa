// font.cpp -- the game's bitmap font sheet "font_white_large.pcx".
//
// Glyphs for '!' to '~' and then the 30 Czech letters stand side by side,
// each between two magenta marker runs in the top row. White letters with a
// dark rim, so they read on the dark subtitle stripe and over film pictures.
// Palette index 0 is black and becomes transparent in the game; index 1 is
// the marker magenta; the rest is a grey ramp from the rim to white.
#include "screens/screens.h"

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr int Height = 32;         // rows, the marker row included
constexpr int Baseline = 24;       // row of the baseline
constexpr double Size = 21.0;      // font size in pixels
constexpr int MarkerWidth = 2;     // columns of one magenta marker run
constexpr int Rim = 2;             // room for the dark rim on each side

}  // namespace

namespace screens {

void MakeFont()
{
    std::vector<std::string> glyphs;
    for (int c = 33; c <= 126; ++c) glyphs.push_back(std::string(1, char(c)));
    for (const CzechLetter& letter : czechLetters) glyphs.push_back(letter.utf8);   // in glyph order

    // Measure every glyph: its cell is the advance plus the rim on both sides.
    Canvas probe = NewCanvas(8, 8);
    SelectFont(probe.cr, Size, true);
    std::vector<int> cellWidth;
    for (const std::string& g : glyphs) {
        cairo_text_extents_t e;
        cairo_text_extents(probe.cr, g.c_str(), &e);
        cellWidth.push_back(int(std::ceil(e.x_advance)) + Rim);
    }
    FreeCanvas(probe);

    int width = 1 + MarkerWidth;
    for (int w : cellWidth) width += w + MarkerWidth;

    // Draw the glyphs in white with a dark rim onto a transparent canvas.
    Canvas c = NewCanvas(width, Height);
    SelectFont(c.cr, Size, true);
    std::vector<int> cellStart;
    int x = 1 + MarkerWidth;
    for (size_t i = 0; i < glyphs.size(); ++i) {
        cellStart.push_back(x);
        cairo_move_to(c.cr, x + Rim / 2.0, Baseline);
        cairo_text_path(c.cr, glyphs[i].c_str());
        cairo_set_source_rgb(c.cr, 0.12, 0.10, 0.08);
        cairo_set_line_width(c.cr, 2.6);
        cairo_set_line_join(c.cr, CAIRO_LINE_JOIN_ROUND);
        cairo_stroke_preserve(c.cr);
        cairo_set_source_rgb(c.cr, 1, 1, 1);
        cairo_fill(c.cr);
        x += cellWidth[i] + MarkerWidth;
    }
    Rgba px = CanvasPixels(c);
    FreeCanvas(c);

    Indexed pic;
    pic.w = width;
    pic.h = Height;
    pic.index.assign(size_t(width) * Height, 0);
    pic.palette[0][0] = pic.palette[0][1] = pic.palette[0][2] = 0;   // transparent black
    pic.palette[1][0] = 255;                                          // marker magenta
    pic.palette[1][1] = 0;
    pic.palette[1][2] = 255;
    // Indices 2..255: grey ramp, never pure black.
    for (int i = 2; i < 256; ++i) {
        int v = 8 + (i - 2) * (255 - 8) / 253;
        pic.palette[i][0] = pic.palette[i][1] = pic.palette[i][2] = uint8_t(v);
    }
    for (int y = 1; y < Height; ++y)
        for (int xx = 0; xx < width; ++xx) {
            const uint8_t* p = &px.px[(size_t(y) * width + xx) * 4];
            if (p[3] < 96) continue;   // faint fringe: leave it transparent
            int grey = (p[0] * 30 + p[1] * 59 + p[2] * 11) / 100;
            int idx = 2 + std::lround((std::max(grey, 8) - 8) * 253.0 / (255 - 8));
            pic.index[size_t(y) * width + xx] = uint8_t(std::min(idx, 255));
        }

    // Marker row: one magenta run before every glyph and one after the last.
    auto marker = [&](int at) {
        for (int k = 0; k < MarkerWidth; ++k) pic.index[size_t(at + k)] = 1;
    };
    marker(1);
    for (size_t i = 0; i < glyphs.size(); ++i) marker(cellStart[i] + cellWidth[i]);

    SavePicture(PicFont, pic);
}

}  // namespace screens
