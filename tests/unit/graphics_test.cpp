// graphics_test.cpp -- numbers, colour keys and picture loading.
#include "support.h"

#include "shell/clock.h"
#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

// A digit strip whose cell d is filled with a colour that names the digit:
// red = 25 d + 12, green and blue 0 (still apart after the 16-bit screen
// keeps 5 bits of red).
SDL_Surface* MakeDigitStrip()
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 300, 40, 32, 0xFF0000, 0xFF00, 0xFF, 0);
    // Cell d starts at x = 30 * d, so digit 4 fills columns 120 to 149 with red 112.
    for (int d = 0; d < 10; ++d) {
        SDL_Rect r = {Sint16(30 * d), 0, 30, 40};
        SDL_FillRect(s, &r, SDL_MapRGB(s->format, Uint8(25 * d + 12), 0, 0));
    }
    return s;
}

// Reads back the digits DrawNumber put at (x, y): one per 30 pixels until a
// black cell.
std::string DigitsAt(int x, int y)
{
    std::string out;
    // The bound keeps the right-hand probe at cx + 29 inside the 800-pixel screen.
    for (int cx = x; cx + 29 < 800; cx += 30) {
        // Probing opposite corners of the 30 x 40 cell exposes a digit that is shifted or cut
        // short, since the two reds would then differ.
        Rgb8 left = PixelRgb(screen, cx, y), right = PixelRgb(screen, cx + 29, y + 39);
        // Digit 0 has red 12, not 0, so that it still differs from the black that ends the number.
        if (left.r == 0) break;
        // Dropping to 5 bits moves red by less than 8, under half the step of 25, so rounding
        // recovers the digit: digit 0 may read back as 8, and (8 - 12) / 25 = -0.16 rounds to 0.
        int d = int(lround((left.r - 12) / 25.0));
        EXPECT_EQ(left.r, right.r) << "cell at x " << cx << " is not one digit wide";
        out += char('0' + d);
    }
    return out;
}

// Puts test surfaces into the globals screen and numbersPicture for the length of one test.
// TearDown frees both and nulls the pointers, so no later test finds a freed surface there.
class DrawNumberTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        screen = MakeTestScreen();
        numbersPicture = MakeDigitStrip();
    }
    void TearDown() override
    {
        SDL_FreeSurface(numbersPicture);
        SDL_FreeSurface(screen);
        numbersPicture = nullptr;
        screen = nullptr;
    }
};

TEST_F(DrawNumberTest, DrawsEveryDigitLeftAlignedThirtyPixelsApart)
{
    struct Case {
        int n;
        const char* shown;
    } cases[] = {
        {0, "0"}, {7, "7"}, {10, "10"}, {99, "99"}, {300, "300"}, {1000, "1000"}, {9999, "9999"}, {4051, "4051"},
        // Outside the strip's range the nearest end shows.
        {-1, "0"}, {-250, "0"}, {10000, "9999"}, {123456, "9999"},
    };
    for (const Case& c : cases) {
        // Without this wipe, digits of a longer number would survive: "0" drawn over 4051 would
        // read back as 0051.
        SDL_FillRect(screen, nullptr, 0);
        DrawNumber(100, 50, c.n);
        EXPECT_EQ(DigitsAt(100, 50), c.shown) << "n = " << c.n;
        // Nothing to the left, above, or beyond the last digit.
        int end = 100 + 30 * int(std::string(c.shown).size());
        EXPECT_EQ(PixelRgb(screen, 99, 50).r, 0);
        EXPECT_EQ(PixelRgb(screen, 100, 49).r, 0);
        EXPECT_EQ(PixelRgb(screen, end, 50).r, 0) << "n = " << c.n;
        // For "300" the end is 190: column 190 must be black, while column 189 in the bottom row,
        // 50 + 39 = 89, must belong to the last digit.
        EXPECT_NE(PixelRgb(screen, end - 1, 89).r, 0) << "n = " << c.n;
    }
}

TEST(KeyTopLeft, KeysTheTopLeftValueByBytesPerPixel)
{
    struct Case {
        int bits;
        bool keyed;
    } cases[] = {{8, true}, {16, true}, {24, false}, {32, true}};
    for (const Case& c : cases) {
        // 8-bit surfaces use a palette and take no masks; 16-bit ones are laid out 5-6-5.
        Uint32 r = c.bits == 8 ? 0 : c.bits == 16 ? 0xF800 : 0xFF0000;
        Uint32 g = c.bits == 8 ? 0 : c.bits == 16 ? 0x07E0 : 0xFF00;
        Uint32 b = c.bits == 8 ? 0 : c.bits == 16 ? 0x1F : 0xFF;
        SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 4, 4, c.bits, r, g, b, 0);
        ASSERT_NE(s, nullptr);
        // A colour key is a raw pixel value: a palette index at 8 bits, a mapped colour otherwise.
        // Only the corner pixel gets this value, so a key taken from elsewhere would not match.
        Uint32 value = c.bits == 8 ? 7 : SDL_MapRGB(s->format, 200, 40, 90);
        SDL_Rect corner = {0, 0, 1, 1};
        SDL_FillRect(s, &corner, value);
        SetTopLeftKey(s);
        EXPECT_EQ((s->flags & SDL_SRCCOLORKEY) != 0, c.keyed) << c.bits << " bits";
        if (c.keyed) {
            EXPECT_EQ(s->format->colorkey, value) << c.bits << " bits";
        }
        SDL_FreeSurface(s);
    }
}

TEST(KeyTopLeft, EveryPixelEqualToTheCornerIsTransparent)
{
    SDL_Surface* target = MakeTestScreen();
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, 3, 1, 8, 0, 0, 0, 0);
    SDL_Color colours[3] = {{255, 0, 0, 0}, {0, 255, 0, 0}, {0, 0, 255, 0}};
    SDL_SetColors(s, colours, 0, 3);
    Uint8* p = static_cast<Uint8*>(s->pixels);
    p[0] = 1;   // corner: green
    p[1] = 2;   // blue
    p[2] = 1;   // green again
    SetTopLeftKey(s);
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 255, 255, 255));
    // Null rectangles blit the whole source to (0, 0), so p[x] lands on column x of the target.
    SDL_UpperBlit(s, nullptr, target, nullptr);
    // Green is 255 for a white pixel and a green one alike; the red check that follows tells them
    // apart.
    EXPECT_EQ(PixelRgb(target, 0, 0).g, 255);
    EXPECT_EQ(PixelRgb(target, 0, 0).r, 255);   // still white
    EXPECT_EQ(PixelRgb(target, 1, 0).r, 0);     // blue drawn
    EXPECT_EQ(PixelRgb(target, 2, 0).r, 255);   // white
    SDL_FreeSurface(s);
    SDL_FreeSurface(target);
}

TEST(LoadPicture, LoadsAGeneratedPictureWithItsOwnFormat)
{
    ScratchFolder folder;
    SDL_Surface* p = LoadPicture("numbers.pcx", "Gfx\\", KeyTopLeft);
    EXPECT_EQ(p->w, 300);
    EXPECT_EQ(p->h, 40);
    // One byte per pixel shows that the picture keeps its palette format and is not converted to
    // the screen's.
    EXPECT_EQ(p->format->BytesPerPixel, 1);
    EXPECT_TRUE(p->flags & SDL_SRCCOLORKEY);
    SDL_Surface* q = LoadPicture("menu_bg.pcx", "gfx\\", KeyNone);   // the other spelling
    EXPECT_FALSE(q->flags & SDL_SRCCOLORKEY);
    SDL_FreeSurface(p);
    SDL_FreeSurface(q);
}

TEST(LoadPictureDeathTest, PathLongerThanTheBufferIsNotTruncated)
{
    ScratchFolder folder;
    // 99 characters fit the buffer; a 100-character path is reported whole.
    std::string name = "numbers.pcx" + std::string(100 - 4 - 11, 'x');
    ASSERT_EQ(std::string("Gfx\\").size() + name.size(), 100u);
    // EXPECT_EXIT runs the call in a child process, so the exit does not end the test run. The
    // pattern is matched against stderr, with x+ covering the 85 padding letters; the code is
    // masked because an exit status keeps only its low 8 bits.
    EXPECT_EXIT(
        {
            LoadPicture(name.c_str(), "Gfx\\", KeyNone);
        },
        ::testing::ExitedWithCode(ExitPictureMissing & 0xFF), "Obrazek \"Gfx\\\\numbers.pcxx+\" nebyl nalezen");
}

TEST(MakeRect, KeepsTheLowSixteenBits)
{
    SDL_Rect r;
    // 70000 - 65536 leaves 4464 and 65537 wraps to 1, while -5 fits the signed field and is
    // unchanged. The returned rectangle must agree with the one written through the pointer.
    SDL_Rect out = MakeRect(&r, 70000, -5, 65537, 30);
    EXPECT_EQ(r.x, Sint16(70000 & 0xFFFF));
    EXPECT_EQ(r.y, -5);
    EXPECT_EQ(r.w, 1);
    EXPECT_EQ(r.h, 30);
    EXPECT_EQ(out.x, r.x);
}

}  // namespace

namespace {

// A half-transparent palettised picture of w x h, as the bonus shadow is
// drawn: index 0 (its top-left) keyed, SDL_SRCALPHA at 128, every index in
// turn with colours of every level.
SDL_Surface* MakeHalfTransparent(int w, int h, const SDL_Color* colours, int count)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 8, 0, 0, 0, 0);
    SDL_SetColors(s, const_cast<SDL_Color*>(colours), 0, count);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) static_cast<Uint8*>(s->pixels)[y * s->pitch + x] = Uint8((x + y * w) % count);
    SDL_SetColorKey(s, SDL_SRCCOLORKEY | SDL_RLEACCEL, 0);
    SDL_SetAlpha(s, SDL_SRCALPHA, 128);
    return s;
}

// Every 16-bit value, several times over, in a scrambled order.
void FillWithEveryValue(SDL_Surface* s)
{
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x)
            reinterpret_cast<Uint16*>(static_cast<Uint8*>(s->pixels) + y * s->pitch)[x] = Uint16((x + y * s->w) * 7919u);
}

Uint16 Pixel16(SDL_Surface* s, int x, int y)
{
    return reinterpret_cast<const Uint16*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch)[x];
}

// The classic runtime's blend, whichever runtime runs the game: values SDL
// 1.2.15 gives, where SDL2 under sdl12-compat gives another (in the
// comment).
TEST(HalfTransparent, BlendsAsTheClassicRuntimeOnEither)
{
    struct Case {
        SDL_Color colour;
        Uint16 under, blended;
    } cases[] = {
        {{16, 15, 12, 0}, 0xBB7A, 0x61ED},   // compat 0x61EE
        {{16, 14, 12, 0}, 0xF958, 0x80CC},   // compat 0x88CD
        {{16, 15, 12, 0}, 0x2EAE, 0x1B87},   // compat 0x1B88
        {{16, 14, 12, 0}, 0xDFC0, 0x7400},   // compat 0x7420
        {{255, 255, 255, 0}, 0x0000, 0x8410},
        {{0, 0, 0, 0}, 0xFFFF, 0x7BEF},
    };
    SDL_Surface* saved = screen;
    screen = MakeTestScreen();
    for (const Case& c : cases) {
        const SDL_Color colours[2] = {{1, 2, 3, 0}, c.colour};
        SDL_Surface* picture = MakeHalfTransparent(2, 1, colours, 2);
        SDL_FillRect(screen, nullptr, c.under);
        DrawPicture(picture, 10, 20);
        EXPECT_EQ(Pixel16(screen, 10, 20), c.under) << "the key is left out";
        EXPECT_EQ(Pixel16(screen, 11, 20), c.blended)
            << "colour " << int(c.colour.r) << "," << int(c.colour.g) << "," << int(c.colour.b) << " over 0x"
            << std::hex << c.under;
        SDL_FreeSurface(picture);
    }
    SDL_FreeSurface(screen);
    screen = saved;
}

// Over every 16-bit value, whole, cut by the screen's edges and as a frame:
// on the classic runtime the same pixels as SDL's own blit.
TEST(HalfTransparent, IsClassicSdlsBlitOverEveryValue)
{
    const SDL_version* linked = SDL_Linked_Version();
    if (SDL_VERSIONNUM(linked->major, linked->minor, linked->patch) >= SDL_VERSIONNUM(1, 2, 50))
        GTEST_SKIP() << "sdl12-compat blends otherwise; the classic runtime is the reference";
    SDL_Color colours[256];
    for (int i = 0; i < 256; ++i) colours[i] = {Uint8(i * 37), Uint8(i * 91 + 7), Uint8(i * 53 + 3), 0};
    SDL_Surface* picture = MakeHalfTransparent(25, 25, colours, 256);
    SDL_Surface* ours = MakeTestScreen();
    SDL_Surface* sdls = MakeTestScreen();
    FillWithEveryValue(ours);
    FillWithEveryValue(sdls);
    SDL_Surface* saved = screen;
    screen = ours;
    for (int y = -12; y < 600; y += 25)
        for (int x = -12; x < 800; x += 25) {
            DrawPicture(picture, x, y);
            SDL_Rect at = {Sint16(x), Sint16(y), 0, 0};
            SDL_BlitSurface(picture, nullptr, sdls, &at);
        }
    // A frame of it, as DrawPictureFrame draws one.
    DrawPictureFrame(picture, 3, 5, 10, 7, 4, 6);
    SDL_Rect source = {4, 6, 10, 7}, at = {3, 5, 0, 0};
    SDL_BlitSurface(picture, &source, sdls, &at);
    screen = saved;
    int differ = 0;
    for (int y = 0; y < 600; ++y)
        for (int x = 0; x < 800; ++x) differ += Pixel16(ours, x, y) != Pixel16(sdls, x, y);
    EXPECT_EQ(differ, 0) << "pixels unlike SDL's blit";
    SDL_FreeSurface(ours);
    SDL_FreeSurface(sdls);
    SDL_FreeSurface(picture);
}

}  // namespace
