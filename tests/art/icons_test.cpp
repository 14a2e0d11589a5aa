// icons_test.cpp -- the desktop icon at every size of the manifest: a PNG
// of that size with its alpha, round on a transparent ground, and Sammy in
// it: his red cap above his face.
#include "generated.h"
#include "shell/manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <string>

namespace {

class IconTest : public ::testing::TestWithParam<int> {};

TEST_P(IconTest, IsSammysHeadInARoundFrame)
{
    const int side = GetParam();
    const std::string path = Icons() + "/" + std::to_string(side) + "x" + std::to_string(side) + "/apps/" + IconFile;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
    EXPECT_EQ(s->w, side);
    EXPECT_EQ(s->h, side);
    ASSERT_EQ(s->format->BytesPerPixel, 4);
    ASSERT_NE(s->format->Amask, 0u) << "an icon keeps its alpha";
    const double centre = side / 2.0;
    long outsideShown = 0, capRed = 0, skin = 0;
    double capY = 0, skinY = 0;
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x) {
            Uint8 r, g, b, a;
            SDL_GetRGBA(Raw(s, x, y), s->format, &r, &g, &b, &a);
            const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
            // Past the frame's edge (and its anti-aliased pixel) nothing shows.
            if (dx * dx + dy * dy > (centre + 0.75) * (centre + 0.75)) outsideShown += a != 0;
            if (a < 255) continue;
            if (r > 150 && g < 80 && b < 80) {
                capRed += 1;
                capY += y;
            } else if (r > 200 && g > 140 && g < 225 && b > 100 && b < 200) {
                skin += 1;
                skinY += y;
            }
        }
    Uint8 r, g, b, a;
    SDL_GetRGBA(Raw(s, side / 2, side / 2), s->format, &r, &g, &b, &a);
    EXPECT_EQ(a, 255) << "the middle is opaque";
    EXPECT_EQ(outsideShown, 0) << "pixels shown outside the round frame";
    const long area = long(side) * side;
    EXPECT_GT(capRed, area / 50) << "Sammy's red cap";
    EXPECT_GT(skin, area / 20) << "Sammy's face";
    if (capRed && skin) {
        EXPECT_LT(capY / capRed, skinY / skin) << "the cap sits above the face";
    }
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Hicolor, IconTest, ::testing::ValuesIn(iconSizes),
                         [](const ::testing::TestParamInfo<int>& info) { return std::to_string(info.param) + "px"; });

}  // namespace
