// attic_floor.cpp -- the attic's sunlit planks, the roof's shadow and the floor's details.
#include "maps/world.h"

#include <algorithm>
#include <cmath>

namespace world {

// The attic ("m02")

const Rgbf PlankA = RgbF(232, 198, 142), PlankB = RgbF(220, 182, 124);

// The floor: long boards running across, two to a row of tiles, their
// joints staggered, with grain, knots and nail heads over the joists.
// Where sun comes in through the roof: centre x, y on the floor and the
// patch's half length, in pixels.
const double RoofGaps[][3] = {{210, 290, 46}, {640, 190, 38}, {300, 470, 40}};

void AtticFloor(Canvas& c, const Grid& g, const std::vector<ObjectLine>& objects)
{
    // the sunbeam under the dust that dances in it: a warm patch of light
    // on the boards at the foot of the dust object's frame
    double beamX = -1000, beamY = -1000, beamW = 0;
    for (const ObjectLine& o : objects)
        if (o.picture == pictureFiles[PicAtticDust].name) {
            beamX = o.x + o.frameWidth * 0.5;
            beamY = o.y + o.frameHeight * 0.8;
            beamW = o.frameWidth * 0.55;
        }
    PaintPixels(c, [&](int x, int y) {
        int half = (y % Tile) < 12 ? 0 : 1;
        int board = (y / Tile) * 2 + half;
        double by = half ? (y % Tile) - 12 : (y % Tile);
        double bh = half ? 13 : 12;
        // boards of 100 to 250 pixels, the joints staggered by the board's row
        int offset = int(HashUnit(board, 0, 31) * 150);
        int len = 100 + int(HashUnit(board, 1, 31) * 4) * 50;
        int seg = (x + offset) / len;
        double sx = (x + offset) % len;
        double tone = HashUnit(board, seg, 32), hue = HashUnit(board, seg, 38);
        Rgbf base = Blend(PlankB, PlankA, tone);
        if (hue < 0.2) base = Blend(base, RgbF(222, 200, 168), 0.6);        // a weathered, greyer board
        else if (hue > 0.85) base = Blend(base, RgbF(224, 174, 112), 0.6);  // a newer, redder one
        double grain = Noise(x / 22.0 + seg * 7.3, by / 1.3 + board * 3.1, 33);
        double fine = Noise(x / 3.0, by * 1.6 + board * 9.0, 34);
        double streak = Noise(x / 60.0 + seg, by / 0.8 + board * 5.0, 39);
        Rgbf col = base * (0.9 + 0.1 * grain + 0.05 * fine + 0.06 * (streak - 0.5));
        // a knot now and then
        double kx = 20 + HashUnit(board, seg, 35) * (len - 40), ky = bh * 0.5;
        double kd = std::hypot((sx - kx) / 1.8, by - ky);
        if (HashUnit(board, seg, 36) < 0.3 && kd < 3.5) col = col * (kd < 1.4 ? 0.62 : (kd > 2.4 && kd < 3.2 ? 0.85 : 0.95));
        // a lit upper edge, a shaded lower edge, dark gaps between boards
        if (by < 1) col = col * 0.5;
        else if (by < 2) col = col * 1.06;
        else if (by > bh - 1.5) col = col * 0.9;
        if (sx < 1) col = col * 0.55;
        // two nails at each end of a board
        for (double nx : {4.0, double(len) - 4.0})
            if (std::hypot(sx - nx, by - bh * 0.5) < 1.1) col = RgbF(110, 92, 74);
        // the sunbeam's patch and a gentle warmth in the middle of the floor
        double sun = 0.03 * (Fbm(x / 160.0, y / 120.0, 37, 2) - 0.5);
        double bx = (x - beamX) / beamW, bY = (y - beamY) / (beamW * 0.55);
        double beam = 1.0 - SmoothStep(0.6, 1.0, std::hypot(bx, bY));
        // slanting patches of sun where tiles are missing from the roof; the
        // roof's shade and the stored things keep them off their tiles
        if (g.At(x / Tile, y / Tile) == ' ')
            for (const auto& gap : RoofGaps) {
                double dx = x - gap[0], dy = y - gap[1];
                double u = dx * 0.87 + dy * 0.5, v = -dx * 0.5 + dy * 0.87;
                double flicker = 0.85 + 0.3 * Noise(x / 5.0, y / 5.0, 40);
                beam = std::max(beam, (1.0 - SmoothStep(0.7, 1.0, std::hypot(u / gap[2], v / 15.0))) * flicker);
            }
        return col * (1.0 + sun) * Rgbf{1 + 0.2 * beam, 1 + 0.15 * beam, 1 + 0.05 * beam};
    });
}

// Loose straw on the boards near the hay.
void AtticFloorDetails(Canvas& c, const Grid& g)
{
    cairo_t* cr = c.cr;
    ArtRandom rnd(3202);
    for (int i = 0; i < 900; ++i) {
        double x = rnd.Range(0, ScreenW), y = rnd.Range(0, ScreenH);
        int col = int(x) / Tile, row = int(y) / Tile;
        if (g.Wall(col, row)) continue;
        double a = rnd.Range(0, Pi), l = rnd.Range(3, 8);
        Line(cr, x, y, x + std::cos(a) * l, y + std::sin(a) * l, Mix(Rgb(236, 200, 100), Rgb(190, 150, 70), rnd.Unit()), 0.9);
    }

}

}  // namespace world
