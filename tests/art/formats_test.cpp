// formats_test.cpp -- our PCX, BMP and WAV writers and the palette reduction,
// read back by SDL_image and SDL itself.
#include "kit/asset.h"
#include "kit/formats.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <unistd.h>

namespace {

// The process id keeps test programs running side by side apart, and the counter keeps the names
// of one process apart. Nothing is created here; each test removes the file it wrote once it has
// read it back.
std::string TempName(const char* ext)
{
    static int n = 0;
    return "/tmp/sammy-art-test-" + std::to_string(getpid()) + "-" + std::to_string(n++) + ext;
}

// A picture with long runs, values of 192 and above (which PCX must escape),
// and an odd width (which pads each line).
Indexed Pattern(int w, int h)
{
    Indexed p;
    p.w = w;
    p.h = h;
    p.index.resize(size_t(w) * h);
    // The left half of a row is one value from 200 to 249, so it forms a single run: at width 300
    // that is 150 equal bytes, more than the 63 one PCX run can count. The right half changes with
    // every pixel. At width 1 the left half is empty.
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) p.index[size_t(y) * w + x] = uint8_t(x < w / 2 ? 200 + y % 50 : (x * 7 + y) & 255);
    for (int i = 0; i < 256; ++i) {
        p.palette[i][0] = uint8_t(i);
        p.palette[i][1] = uint8_t(255 - i);
        p.palette[i][2] = uint8_t(i * 3);
    }
    return p;
}

TEST(Writers, Pcx8ReadsBackAsOneBytePerPixelWithItsPalette)
{
    // The widths cover a single pixel, short odd rows, and rows whose left half needs several PCX
    // runs.
    for (auto [w, h] : {std::pair{1, 1}, {3, 2}, {157, 50}, {300, 40}, {631, 7}}) {
        Indexed p = Pattern(w, h);
        std::string name = TempName(".pcx");
        ASSERT_TRUE(WritePcx8(name, p));
        SDL_Surface* s = IMG_Load(name.c_str());
        ASSERT_NE(s, nullptr) << IMG_GetError();
        EXPECT_EQ(s->w, w);
        EXPECT_EQ(s->h, h);
        ASSERT_EQ(s->format->BytesPerPixel, 1);
        // Rows are stepped by the surface's pitch, which may be larger than its width.
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x)
                ASSERT_EQ(static_cast<Uint8*>(s->pixels)[y * s->pitch + x], p.index[size_t(y) * w + x]) << x << "," << y;
        // Entry 201 by Pattern's formula: red 201, green 255 - 201 = 54, blue 603 cut to a byte,
        // 91. Three different values show up swapped channels.
        SDL_Color c = s->format->palette->colors[201];
        EXPECT_EQ(c.r, 201);
        EXPECT_EQ(c.g, 54);
        EXPECT_EQ(c.b, uint8_t(201 * 3));
        SDL_FreeSurface(s);
        remove(name.c_str());
    }
}

TEST(Writers, Pcx24ReadsBackAsThreeBytesPerPixel)
{
    int w = 13, h = 5;
    std::vector<uint8_t> rgb(size_t(w) * h * 3);
    // 37 is odd, so the 195 bytes all differ, and a shifted pixel or swapped channel cannot pass
    // unnoticed.
    for (size_t i = 0; i < rgb.size(); ++i) rgb[i] = uint8_t((i * 37) & 255);
    std::string name = TempName(".pcx");
    ASSERT_TRUE(WritePcx24(name, w, h, rgb));
    SDL_Surface* s = IMG_Load(name.c_str());
    ASSERT_NE(s, nullptr) << IMG_GetError();
    ASSERT_EQ(s->format->BytesPerPixel, 3);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Uint8* px = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * 3;
            // The bytes are joined lowest first, as a little-endian machine reads a pixel;
            // SDL_GetRGB then applies the surface's own masks, so the channel order in memory does
            // not matter.
            Uint32 v = px[0] | (px[1] << 8) | (px[2] << 16);
            Uint8 r, g, b;
            SDL_GetRGB(v, s->format, &r, &g, &b);
            const uint8_t* want = &rgb[(size_t(y) * w + x) * 3];
            ASSERT_EQ(r, want[0]);
            ASSERT_EQ(g, want[1]);
            ASSERT_EQ(b, want[2]);
        }
    SDL_FreeSurface(s);
    remove(name.c_str());
}

TEST(Writers, Bmp8ReadsBackTopRowFirst)
{
    // BMP pads rows to four bytes, so a width of 7 needs one byte more. The rows begin with 200,
    // 201 and 202, which tells a flipped picture from an upright one.
    Indexed p = Pattern(7, 3);
    std::string name = TempName(".bmp");
    ASSERT_TRUE(WriteBmp8(name, p));
    SDL_Surface* s = SDL_LoadBMP(name.c_str());
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->format->BytesPerPixel, 1);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 7; ++x) EXPECT_EQ(static_cast<Uint8*>(s->pixels)[y * s->pitch + x], p.index[size_t(y) * 7 + x]);
    SDL_FreeSurface(s);
    remove(name.c_str());
}

TEST(Writers, WavIsSixteenBitPcm)
{
    std::vector<int16_t> samples = {0, 1000, -1000, 32000, -32000, 0};
    std::string name = TempName(".wav");
    ASSERT_TRUE(WriteWav16(name, samples, 22050, 1));
    SDL_AudioSpec wave;
    Uint8* buf = nullptr;
    Uint32 len = 0;
    ASSERT_NE(SDL_LoadWAV(name.c_str(), &wave, &buf, &len), nullptr) << SDL_GetError();
    EXPECT_EQ(wave.freq, 22050);
    EXPECT_EQ(wave.format, AUDIO_S16LSB);
    EXPECT_EQ(wave.channels, 1);
    // The length is in bytes: six samples of two bytes each.
    ASSERT_EQ(len, 12u);
    EXPECT_EQ(reinterpret_cast<int16_t*>(buf)[3], 32000);
    SDL_FreeWAV(buf);
    remove(name.c_str());
}

TEST(Quantise, KeepsFewColoursExactAndTransparentPixelsOnTheKey)
{
    Rgba pic;
    pic.w = 4;
    pic.h = 1;
    // Four RGBA pixels: the second is fully transparent, and the last has the first one's colour
    // at alpha 200, so both must share an index.
    pic.px = {10, 20, 30, 255, 0, 0, 0, 0, 200, 100, 50, 255, 10, 20, 30, 200};
    Indexed q = Quantise(pic, 255, 1, 0);
    EXPECT_EQ(q.index[1], 0);
    EXPECT_NE(q.index[0], 0);
    EXPECT_EQ(q.index[0], q.index[3]);
    EXPECT_EQ(q.palette[q.index[2]][0], 200);
    EXPECT_EQ(q.palette[q.index[2]][2], 50);
}

TEST(Quantise, ManyColoursStayCloseAndAreDeterministic)
{
    Rgba pic;
    pic.w = 256;
    pic.h = 64;
    // This gives 256 x 64 = 16384 different colours, far more than a 256-entry palette holds, so
    // colours have to be merged.
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) pic.px.insert(pic.px.end(), {uint8_t(x), uint8_t(y * 4), uint8_t(255 - x), 255});
    Indexed a = Quantise(pic, 255, 1, 0), b = Quantise(pic, 255, 1, 0);
    EXPECT_EQ(a.index, b.index);
    double err = 0;
    for (size_t i = 0; i < a.index.size(); ++i) {
        // Index 0 stays reserved for the key even though no pixel here is transparent.
        EXPECT_GE(a.index[i], 1);
        for (int c = 0; c < 3; ++c) err += std::abs(int(a.palette[a.index[i]][c]) - int(pic.px[i * 4 + c]));
    }
    // The mean error per channel, in steps of 0 to 255.
    EXPECT_LT(err / double(a.index.size() * 3), 6.0);
}

}  // namespace
