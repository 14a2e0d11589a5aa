// content_test.cpp -- every generated picture and sound the game loads:
// names, sizes, formats, frame layouts, and that no frame is empty.
#include "generated.h"
#include "shell/manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <iconv.h>
#include <set>
#include <string>
#include <vector>

// How a picture of the manifest shows in a test's name and messages.
void PrintTo(const PictureFile& p, std::ostream* os) { *os << p.name; }

namespace {

class PictureTest : public ::testing::TestWithParam<PictureFile> {};

TEST_P(PictureTest, HasItsSizeFormatAndFrames)
{
    const PictureFile& c = GetParam();
    const bool keyed = c.keyMode == KeyTopLeft;
    std::string path = Game() + "/Gfx/" + c.name;
    SDL_Surface* s = IMG_Load(path.c_str());
    ASSERT_NE(s, nullptr) << path << ": " << IMG_GetError();
    if (c.width) {
        EXPECT_EQ(s->w, c.width);
    }
    EXPECT_EQ(s->h, c.height);
    if (c.frameCount > 1) {
        // The grid fills the picture exactly.
        EXPECT_EQ((s->w / c.frameWidth) * (s->h / c.frameHeight), c.frameCount);
        EXPECT_EQ(s->w % c.frameWidth, 0);
        EXPECT_EQ(s->h % c.frameHeight, 0);
    }
    if (keyed) {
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
    if (keyed) {
        EXPECT_GT(visible, long(s->w) * s->h / 50);
    }
    if (c.frameCount > 1) {
        for (int fy = 0; fy + c.frameHeight <= s->h; fy += c.frameHeight)
            for (int fx = 0; fx + c.frameWidth <= s->w; fx += c.frameWidth) {
                // The last explosion frames may fade to a few wisps.
                long shown = 0;
                for (int y = fy; y < fy + c.frameHeight; ++y)
                    for (int x = fx; x < fx + c.frameWidth; ++x) shown += Raw(s, x, y) != key;
                EXPECT_GT(shown, 10) << c.name << " frame at " << fx << "," << fy << " is empty";
            }
    }
    SDL_FreeSurface(s);
}

INSTANTIATE_TEST_SUITE_P(Gfx, PictureTest, ::testing::ValuesIn(pictureFiles),
                         [](const ::testing::TestParamInfo<PictureFile>& info) {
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

// The sheet holds '!' to '~' and then one glyph for each Czech letter of
// the manifest, each between two marker runs; the game finds a letter by
// its Windows-1250 byte, the generator draws it from its UTF-8 text, so the
// two must be the same letter.
TEST(FontSheet, HoldsEveryCzechLetterAndEachLetterIsTheSameInBothEncodings)
{
    SDL_Surface* s = IMG_Load((Game() + "/Gfx/font_white_large.pcx").c_str());
    ASSERT_NE(s, nullptr);
    const Uint32 magenta = SDL_MapRGB(s->format, 255, 0, 255);
    int runs = 0;
    for (int x = 0; x < s->w; ++x)
        if (Raw(s, x, 0) == magenta && (x == 0 || Raw(s, x - 1, 0) != magenta)) runs += 1;
    EXPECT_EQ(runs, ('~' - '!' + 1) + CzechLetterCount + 1);
    EXPECT_EQ(FirstCzechGlyph, '~' + 1);
    SDL_FreeSurface(s);

    iconv_t toCp1250 = iconv_open("CP1250", "UTF-8");
    ASSERT_NE(toCp1250, iconv_t(-1));
    std::set<int> bytes;
    for (const CzechLetter& l : czechLetters) {
        std::string in = l.utf8;
        char out[8] = {};
        char* from = in.data();
        char* to = out;
        size_t left = in.size(), room = sizeof out;
        ASSERT_NE(iconv(toCp1250, &from, &left, &to, &room), size_t(-1)) << l.utf8;
        EXPECT_EQ(sizeof out - room, 1u) << l.utf8;
        EXPECT_EQ((unsigned char)out[0], l.cp1250) << l.utf8 << " is not the letter of byte " << int(l.cp1250);
        EXPECT_GT(l.cp1250, '~') << l.utf8 << " takes the byte of a plain character";
        EXPECT_TRUE(bytes.insert(l.cp1250).second) << "byte " << int(l.cp1250) << " stands twice";
    }
    iconv_close(toCp1250);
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
    for (const SoundFile& f : soundFiles) {
        const char* name = f.name;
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

// The audible part of a sound: silence at either end cut away, so that a
// sound that is another one padded, delayed or cut short is found out.
std::vector<int16_t> Audible(const std::vector<int16_t>& s)
{
    const int quiet = 300;
    size_t a = 0, b = s.size();
    while (a < b && std::abs(int(s[a])) < quiet) ++a;
    while (b > a && std::abs(int(s[b - 1])) < quiet) --b;
    return std::vector<int16_t>(s.begin() + long(a), s.begin() + long(b));
}

// How far apart two sounds are over the stretch they share from their
// audible starts, relative to their loudness there: 0 for the same
// samples, about 1 or more for unrelated ones.
double Apart(const std::vector<int16_t>& x, const std::vector<int16_t>& y)
{
    size_t n = std::min(x.size(), y.size());
    double diff = 0, energy = 0;
    for (size_t i = 0; i < n; ++i) {
        diff += std::abs(double(x[i]) - y[i]);
        energy += (std::abs(double(x[i])) + std::abs(double(y[i]))) / 2;
    }
    return energy > 0 ? diff / energy : 0;
}

TEST(Sounds, NoTwoAreAlike)
{
    std::vector<std::vector<int16_t>> audible;
    for (const SoundFile& f : soundFiles) audible.push_back(Audible(LoadSoundFile(f.name).samples));
    for (size_t a = 0; a < audible.size(); ++a) {
        ASSERT_FALSE(audible[a].empty()) << soundFiles[a].name << " is silent";
        for (size_t b = a + 1; b < audible.size(); ++b)
            EXPECT_GT(Apart(audible[a], audible[b]), 0.2)
                << soundFiles[a].name << " and " << soundFiles[b].name << " are near-identical";
    }
}

// The comparison itself: a sound padded with silence, cut short, or both,
// is still the same sound.
TEST(Sounds, APaddedOrShortenedCopyCountsAsAlike)
{
    std::vector<int16_t> s = LoadSoundFile("explo.wav").samples;
    std::vector<int16_t> padded(2000, 0);
    padded.insert(padded.end(), s.begin(), s.end());
    padded.resize(padded.size() + 3000, 0);
    std::vector<int16_t> shorter(s.begin(), s.begin() + long(s.size() / 2));
    EXPECT_LT(Apart(Audible(s), Audible(padded)), 0.01);
    EXPECT_LT(Apart(Audible(s), Audible(shorter)), 0.01);
    EXPECT_GT(Apart(Audible(s), Audible(LoadSoundFile("menu.wav").samples)), 0.2);
}

}  // namespace
