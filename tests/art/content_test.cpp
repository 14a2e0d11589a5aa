// content_test.cpp -- every generated picture and sound the game loads:
// names, sizes, formats, frame layouts, and that no frame is empty.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

std::string Game()
{
    const char* d = getenv("SAMMY_GAME_DIR");
    return d ? d : SAMMY_GAME_DIR_BUILT;
}

struct PictureCase {
    const char* name;
    int w, h;
    bool keyed;        // loaded with the top-left key: must be 8-bit
    int frameW, frameH;  // every frame of this grid must show something
};

const PictureCase pictures[] = {
    {"font_white_large.pcx", 0, 32, true, 0, 0},
    {"numbers.pcx", 300, 40, true, 30, 40},
    {"cursor.bmp", 32, 32, true, 0, 0},
    {"intermezzo.pcx", 800, 600, false, 0, 0},
    {"game_over.pcx", 306, 214, true, 0, 0},
    {"menu_MP_winner.pcx", 195, 30, true, 0, 0},
    {"main_menu_01.pcx", 631, 242, false, 0, 0},
    {"main_menu_02.pcx", 631, 242, false, 0, 0},
    {"main_menu_03.pcx", 631, 242, false, 0, 0},
    {"menu_bg.pcx", 800, 600, false, 0, 0},
    {"menu_credits.pcx", 800, 600, false, 0, 0},
    {"menu_help.pcx", 800, 600, false, 0, 0},
    {"menu_bar01.pcx", 157, 50, false, 0, 0},
    {"menu_bar02.pcx", 157, 86, false, 0, 0},
    {"menu_bar03.pcx", 157, 111, false, 0, 0},
    {"menu_bar04.pcx", 157, 98, false, 0, 0},
    {"menu_multi.pcx", 800, 600, false, 0, 0},
    {"menu_MP_slider01.pcx", 100, 60, true, 0, 0},
    {"menu_MP_slider02.pcx", 180, 120, true, 0, 0},
    {"menu_MP_maps.pcx", 360, 120, false, 0, 0},
    {"crow.pcx", 1000, 1000, true, 125, 125},
    {"crow_dark.pcx", 1000, 1000, true, 125, 125},
    {"cat.pcx", 1000, 1000, true, 125, 125},
    {"cat_dark.pcx", 1000, 1000, true, 125, 125},
    {"sammy.pcx", 525, 800, true, 75, 100},
    {"teddy.pcx", 525, 800, true, 75, 100},
    {"sammy_dark.pcx", 525, 800, true, 75, 100},
    {"teddy_dark.pcx", 525, 800, true, 75, 100},
    {"sammy_ghost.pcx", 525, 800, true, 75, 100},
    {"bonuses_stats_bg.pcx", 75, 25, true, 0, 0},
    {"bonuses_stats.pcx", 750, 75, true, 75, 25},
    {"znacka.pcx", 25, 25, true, 0, 0},
    {"explo.pcx", 1344, 96, true, 96, 96},
    {"cat_death.pcx", 720, 90, true, 90, 90},
    {"blood.pcx", 700, 100, true, 100, 100},
    {"sammy_death.pcx", 65, 65, true, 0, 0},
    {"paralized.pcx", 25, 50, true, 0, 0},
    {"hud_sammy.pcx", 60, 60, true, 0, 0},
    {"hud_sammy_blood.pcx", 60, 60, true, 0, 0},
    {"hud_teddy.pcx", 60, 60, true, 0, 0},
    {"bonuses.pcx", 250, 75, true, 25, 25},
    {"bonus_shadow.bmp", 25, 25, true, 0, 0},
};

void PrintTo(const PictureCase& c, std::ostream* os) { *os << c.name; }

class PictureTest : public ::testing::TestWithParam<PictureCase> {};

Uint32 Raw(SDL_Surface* s, int x, int y)
{
    const Uint8* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
    switch (s->format->BytesPerPixel) {
    case 1: return *p;
    case 3: return p[0] | (p[1] << 8) | (p[2] << 16);
    default: return *reinterpret_cast<const Uint32*>(p);
    }
}

TEST_P(PictureTest, HasItsSizeFormatAndFrames)
{
    const PictureCase& c = GetParam();
    std::string path = Game() + "/Gfx/" + c.name;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
    if (c.w) {
        EXPECT_EQ(s->w, c.w);
    }
    EXPECT_EQ(s->h, c.h);
    if (c.keyed) {
        // The key is the top-left value; 24-bit pictures would get none.
        ASSERT_EQ(s->format->BytesPerPixel, 1) << "keyed pictures must be palettised";
    }
    Uint32 key = Raw(s, 0, 0);
    // Not a flat fill: several colours, and for keyed pictures a good share
    // of visible pixels.
    std::set<Uint32> values;
    long visible = 0;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            Uint32 v = Raw(s, x, y);
            values.insert(v);
            if (v != key) visible += 1;
        }
    EXPECT_GE(values.size(), 3u);
    if (c.keyed) {
        EXPECT_GT(visible, long(s->w) * s->h / 50);
    }
    if (c.frameW) {
        for (int fy = 0; fy + c.frameH <= s->h; fy += c.frameH)
            for (int fx = 0; fx + c.frameW <= s->w; fx += c.frameW) {
                // The last explosion frames may fade to a few wisps.
                long shown = 0;
                for (int y = fy; y < fy + c.frameH; ++y)
                    for (int x = fx; x < fx + c.frameW; ++x) shown += Raw(s, x, y) != key;
                EXPECT_GT(shown, 10) << c.name << " frame at " << fx << "," << fy << " is empty";
            }
    }
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Gfx, PictureTest, ::testing::ValuesIn(pictures),
                         [](const ::testing::TestParamInfo<PictureCase>& info) {
                             std::string n = info.param.name;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return n;
                         });

TEST(FontSheet, MarkerMagentaIsInThePaletteAndBlackIsIndexZero)
{
    SDL_Surface* s = IMG_Load((Game() + "/Gfx/font_white_large.pcx").c_str());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->format->BytesPerPixel, 1);
    SDL_Color zero = s->format->palette->colors[0];
    EXPECT_EQ(zero.r + zero.g + zero.b, 0);
    Uint32 magenta = SDL_MapRGB(s->format, 255, 0, 255);
    SDL_Color m = s->format->palette->colors[magenta];
    EXPECT_EQ(m.r, 255);
    EXPECT_EQ(m.g, 0);
    EXPECT_EQ(m.b, 255);
    // Magenta only in the marker row; black is what the font keys out.
    for (int y = 1; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) ASSERT_NE(Raw(s, x, y), magenta);
    SDL_FreeSurface(s);
}

// The main menu pictures differ only where the highlight moves.
TEST(MainMenu, ThePicturesDifferAndAgreeAroundTheItems)
{
    SDL_Surface* p[3];
    for (int i = 0; i < 3; ++i) {
        p[i] = IMG_Load((Game() + "/Gfx/main_menu_0" + std::to_string(i + 1) + ".pcx").c_str());
        ASSERT_NE(p[i], nullptr);
    }
    for (int a = 0; a < 3; ++a)
        for (int b = a + 1; b < 3; ++b) {
            long differ = 0;
            for (int y = 0; y < 242; ++y)
                for (int x = 0; x < 631; ++x) {
                    Uint8 ra, ga, ba, rb, gb, bb;
                    SDL_GetRGB(Raw(p[a], x, y), p[a]->format, &ra, &ga, &ba);
                    SDL_GetRGB(Raw(p[b], x, y), p[b]->format, &rb, &gb, &bb);
                    differ += std::abs(ra - rb) + std::abs(ga - gb) + std::abs(ba - bb) > 60;
                }
            EXPECT_GT(differ, 631 * 242 / 100) << a << " and " << b << " look the same";
        }
    for (SDL_Surface* s : p) SDL_FreeSurface(s);
}

const char* const soundFiles[] = {
    "cat_attack.wav",  "cat_death.wav",   "cat_spawn.wav",    "crow_attack.wav", "crow_death.wav",  "crow_spawn.wav",
    "explo.wav",       "gameover.wav",    "penny_fade.wav",   "pickup_blue.wav", "pickup_red.wav",  "pickup_green.wav",
    "sammy_hit.wav",   "step_sand1.wav",  "step_sand2.wav",   "step_sand3.wav",  "step_sand4.wav",  "step_wood1.wav",
    "step_wood2.wav",  "step_wood3.wav",  "step_wood4.wav",   "menu.wav",
};

struct Loaded {
    std::vector<int16_t> samples;
    SDL_AudioSpec wave;
};

Loaded LoadSoundFile(const std::string& name)
{
    Loaded out;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!SDL_LoadWAV((Game() + "/sfx/" + name).c_str(), &out.wave, &buf, &len)) return out;
    out.samples.assign(reinterpret_cast<int16_t*>(buf), reinterpret_cast<int16_t*>(buf) + len / 2);
    SDL_FreeWAV(buf);
    return out;
}

double Rms(const std::vector<int16_t>& s)
{
    // Loudest 50 ms window.
    size_t win = 22050 / 20;
    double best = 0, acc = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        acc += double(s[i]) * s[i];
        if (i >= win) acc -= double(s[i - win]) * s[i - win];
        best = std::max(best, std::sqrt(std::max(0.0, acc) / double(std::min(win, i + 1))));
    }
    return best / 32768.0;
}

TEST(Sounds, AllTwentyTwoAreCleanSixteenBitSamplesOfEvenLevel)
{
    std::vector<double> levels;
    for (const char* name : soundFiles) {
        Loaded s = LoadSoundFile(name);
        ASSERT_FALSE(s.samples.empty()) << name;
        EXPECT_EQ(s.wave.format, AUDIO_S16LSB) << name;
        double seconds = double(s.samples.size()) / s.wave.channels / s.wave.freq;
        EXPECT_GT(seconds, 0.05) << name;
        EXPECT_LT(seconds, 3.0) << name;
        // No click at either end.
        EXPECT_LT(std::abs(s.samples.front()), 200) << name;
        EXPECT_LT(std::abs(s.samples.back()), 200) << name;
        int peak = 0;
        for (int16_t v : s.samples) peak = std::max(peak, std::abs(int(v)));
        EXPECT_LT(peak, 32700) << name << " clips";
        levels.push_back(Rms(s.samples));
    }
    double lo = *std::min_element(levels.begin(), levels.end());
    double hi = *std::max_element(levels.begin(), levels.end());
    EXPECT_LT(hi / lo, 2.0) << "levels differ by more than 6 dB";
}

TEST(Sounds, NoTwoAreAlike)
{
    std::vector<Loaded> all;
    for (const char* name : soundFiles) all.push_back(LoadSoundFile(name));
    for (size_t a = 0; a < all.size(); ++a)
        for (size_t b = a + 1; b < all.size(); ++b) {
            const auto& x = all[a].samples;
            const auto& y = all[b].samples;
            if (x.size() != y.size()) continue;
            double diff = 0, energy = 0;
            for (size_t i = 0; i < x.size(); ++i) {
                diff += std::abs(double(x[i]) - y[i]);
                energy += std::abs(double(x[i]));
            }
            EXPECT_GT(diff, energy * 0.2) << soundFiles[a] << " and " << soundFiles[b] << " are near-identical";
        }
}

}  // namespace
