// font_test.cpp -- the marker scan, glyph codes, drawing and measuring text.
#include "support.h"

#include "shell/font.h"
#include "shell/graphics.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr Uint8 Magenta = 1;   // palette index of the marker colour in the test sheets

// An 8-bit sheet, `height` rows, with magenta runs at the given [start, end)
// columns of row 0 and glyph pixels (index 2) in every column between runs.
SDL_Surface* MakeSheet(int width, int height, const std::vector<std::pair<int, int>>& runs)
{
    SDL_Surface* s = SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    SDL_Color colours[3] = {{0, 0, 0, 0}, {255, 0, 255, 0}, {255, 255, 255, 0}};
    SDL_SetColors(s, colours, 0, 3);
    SDL_FillRect(s, nullptr, 0);
    Uint8* p = static_cast<Uint8*>(s->pixels);
    for (auto [a, b] : runs)
        for (int x = a; x < b; ++x) p[x] = Magenta;
    for (int y = 1; y < height; ++y)
        for (int x = 0; x < width; ++x)
            if (p[x] != Magenta) p[y * s->pitch + x] = 2;
    return s;
}

TEST(PrepareFont, ScansTheMarkerRuns)
{
    SDL_Surface* s = MakeSheet(20, 5, {{0, 2}, {5, 6}, {9, 12}, {17, 20}});
    PrepareFont(s);
    std::vector<int> edges(font.edges, font.edges + 10);
    // The run that touches the right edge ends at width - 1.
    EXPECT_EQ(edges, (std::vector<int>{0, 2, 5, 6, 9, 12, 17, 19, 0, 0}));
    EXPECT_EQ(font.height, 5);
    EXPECT_TRUE(s->flags & SDL_SRCCOLORKEY);
    EXPECT_EQ(s->format->colorkey, 0u);
    SDL_FreeSurface(s);
}

TEST(PrepareFont, MoreThan256RunsKeepTheFirst256)
{
    std::vector<std::pair<int, int>> runs;
    for (int i = 0; i < 300; ++i) runs.push_back({3 * i, 3 * i + 1});
    SDL_Surface* s = MakeSheet(900, 4, runs);
    testing::internal::CaptureStdout();
    PrepareFont(s);
    std::string out = testing::internal::GetCapturedStdout();
    EXPECT_NE(out.find("more than 256 markers"), std::string::npos) << out;
    EXPECT_EQ(font.edges[2 * 255], 3 * 255);
    EXPECT_EQ(font.edges[2 * 255 + 1], 3 * 255 + 1);
    SDL_FreeSurface(s);
}

TEST(GlyphCode, CzechLettersTakeCodes127To156)
{
    struct Case {
        unsigned char byte;
        int code;
    } cases[] = {
        {236, 127},  // ě
        {154, 128},  // š
        {157, 139},  // ť
        {249, 141},  // ů
        {204, 142},  // Ě
        {217, 156},  // Ů
        {'A', 'A'},  {'!', 33}, {'~', 126},
        {132, 132},  // not a letter of the table: its own code, the glyph of ý
        {159, 159},  {255, 255}, {200, 144},  // Č
    };
    for (const Case& c : cases) EXPECT_EQ(GlyphCode(c.byte), c.code) << int(c.byte);
}

// The game's own font sheet.
class GameFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        sheet = LoadPicture(PicFont);
        PrepareFont(sheet);
        target = MakeTestScreen();
    }
    void TearDown() override
    {
        SDL_FreeSurface(target);
        SDL_FreeSurface(sheet);
    }
    // Columns with a drawn (non-black) pixel, as a string of '#' and '.'.
    std::string Columns(int y0, int y1)
    {
        std::string out(800, '.');
        for (int x = 0; x < 800; ++x)
            for (int y = y0; y < y1; ++y) {
                Rgb8 c = PixelRgb(target, x, y);
                if (c.r || c.g || c.b) {
                    out[x] = '#';
                    break;
                }
            }
        return out;
    }
    SDL_Surface* sheet = nullptr;
    SDL_Surface* target = nullptr;
};

TEST_F(GameFontTest, HasAllGlyphsAndNoMore)
{
    int runs = 0;
    while (runs < FontMaxMarkers && (font.edges[2 * runs] || font.edges[2 * runs + 1])) ++runs;
    EXPECT_EQ(runs, 125);   // 124 glyphs between 125 markers
    for (int g = 0; g < 124; ++g) EXPECT_GT(font.edges[2 * g + 2] - font.edges[2 * g + 1], 2) << "glyph " << g;
}

TEST_F(GameFontTest, SpacesOnlyAdvance)
{
    int bang = font.edges[2] - font.edges[1];
    EXPECT_EQ(StringWidth("    "), 4 * bang);
    SDL_FillRect(target, nullptr, 0);
    DrawString(target, 10, 10, "    ");
    EXPECT_EQ(Columns(0, 600).find('#'), std::string::npos);
}

TEST_F(GameFontTest, BytesWithoutAGlyphDrawNothingAndTakeNoWidth)
{
    for (const char* text : {"\n", "\t", "\x9f", "\xa0", "\xff", "\x01"}) {
        EXPECT_EQ(StringWidth(text), 0) << int((unsigned char)text[0]);
        SDL_FillRect(target, nullptr, 0);
        DrawString(target, 10, 10, text);
        EXPECT_EQ(Columns(0, 600).find('#'), std::string::npos);
    }
}

TEST_F(GameFontTest, Byte132DrawsTheGlyphOfYAcute)
{
    SDL_FillRect(target, nullptr, 0);
    DrawString(target, 10, 10, "\x84");
    std::string a = Columns(0, 600);
    SDL_FillRect(target, nullptr, 0);
    DrawString(target, 10, 10, "\xfd");   // ý
    EXPECT_EQ(Columns(0, 600), a);
    EXPECT_NE(a.find('#'), std::string::npos);
    EXPECT_EQ(StringWidth("\x84"), StringWidth("\xfd"));
}

// Drawing a text in one go must give the same picture as drawing its first
// part and then the rest at x + StringWidth(first part): StringWidth is the
// pen advance, Czech letters included.
TEST_F(GameFontTest, StringWidthIsThePenAdvance)
{
    const char* texts[][2] = {
        {"Přežil jsi ", "první den!"},
        {"ČERNÁ ", "VRÁNA"},
        {"Ůůťšč", "|||"},
        {"a b  c", "Ě"},
        {"ďáblové ", "Ó Ý"},
    };
    for (auto& t : texts) {
        std::string first = Cp1250(t[0]), rest = Cp1250(t[1]);
        std::string whole = first + rest;
        SDL_FillRect(target, nullptr, 0);
        DrawString(target, 20, 100, whole.c_str());
        std::string joined = Columns(90, 160);
        SDL_FillRect(target, nullptr, 0);
        DrawString(target, 20, 100, first.c_str());
        DrawString(target, 20 + StringWidth(first.c_str()), 100, rest.c_str());
        EXPECT_EQ(Columns(90, 160), joined) << t[0] << t[1];
        EXPECT_NE(joined.find('#'), std::string::npos);
    }
}

TEST_F(GameFontTest, GlyphTopLandsAtYAndRowZeroIsNotDrawn)
{
    SDL_FillRect(target, nullptr, 0);
    DrawString(target, 10, 200, Cp1250("ÉÝ|").c_str());
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 800; ++x) ASSERT_EQ(PixelRgb(target, x, y).r, 0) << x << "," << y;
    EXPECT_NE(Columns(200, 200 + font.height).find('#'), std::string::npos);
    // Nothing magenta is ever drawn.
    for (int y = 200; y < 200 + font.height; ++y)
        for (int x = 0; x < 200; ++x) {
            Rgb8 c = PixelRgb(target, x, y);
            ASSERT_FALSE(c.r > 200 && c.g < 60 && c.b > 200) << x << "," << y;
        }
}

// Writes a Czech sentence drawn with the game's font into the gallery, for
// people to look at.
TEST_F(GameFontTest, DrawsACzechSentenceForTheGallery)
{
    SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 24, 20, 40));
    const char* lines[] = {
        "Příliš žluťoučký kůň úpěl ďábelské ódy.",
        "PŘÍLIŠ ŽLUŤOUČKÝ KŮŇ ÚPĚL ĎÁBELSKÉ ÓDY.",
        "Sammy musí přežít pět minut! 0123456789",
        "(?!) [a-z] {~} #$%&*+,-./:;<=>@ \"'`^_|\\",
    };
    int y = 40;
    for (const char* line : lines) {
        std::string text = Cp1250(line);
        int w = StringWidth(text.c_str());
        EXPECT_LT(w, 800) << line;
        const int x = (800 - w) / 2;
        DrawString(target, x, y, text.c_str());
        // Every letter but the space leaves ink in its own advance, and
        // nothing is drawn beyond the line's width.
        std::string ink(800, '.');
        for (int cx = 0; cx < 800; ++cx)
            for (int cy = y; cy < y + font.height; ++cy) {
                const Rgb8 c = PixelRgb(target, cx, cy), b = PixelRgb(target, 0, 0);
                if (c.r != b.r || c.g != b.g || c.b != b.b) {
                    ink[cx] = '#';
                    break;
                }
            }
        for (size_t i = 0; i < text.size(); ++i) {
            if (text[i] == ' ') continue;
            const int from = x + StringWidth(text.substr(0, i).c_str());
            const int to = x + StringWidth(text.substr(0, i + 1).c_str());
            EXPECT_NE(ink.substr(from, to - from).find('#'), std::string::npos)
                << "no ink for byte " << i << " of " << line;
        }
        EXPECT_EQ(ink.substr(0, x).find('#'), std::string::npos) << line;
        EXPECT_EQ(ink.substr(x + w).find('#'), std::string::npos) << line;
        y += font.height + 8;
    }
    SDL_SaveBMP(target, (std::string(SAMMY_GALLERY_DIR_BUILT) + "/font_sentence.bmp").c_str());
}

}  // namespace
