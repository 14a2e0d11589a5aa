// language_test.cpp -- the game in English beside Czech: the resolver
// looking for a file's English twin first and falling back to the designed
// file (named in the log where a twin is missing), the pictures loaded
// from the language, the pause word, and both films' subtitles in both
// languages drawn on the stripe, each line inside the screen (written
// into the gallery side by side).
#include "support.h"

#include "cutscene/subtitles.h"
#include "game/pause.h"
#include "shell/clock.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/manifest.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/record.h"
#include "shell/state.h"

#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

std::string Resolved(const char* name)
{
    char out[1024];
    EXPECT_TRUE(ResolvePath(name, out, sizeof out)) << name;
    return out;
}

// Where each name is found, in each language; the scratch folder holds
// the built Gfx, whose en folder has the twins.
TEST(LanguageFiles, TheTwinIsLookedForFirstAndOnlyInThePictureFolder)
{
    struct Case {
        int lang;
        const char* name;    // as the game names it
        const char* found;   // the path on disk
    };
    const Case cases[] = {
        {LangEnglish, "Gfx\\menu_help.pcx", "Gfx/en/menu_help.pcx"},
        {LangEnglish, "gfx\\menu_help.pcx", "Gfx/en/menu_help.pcx"},   // the other spelling of the folder
        {LangEnglish, "Gfx\\menu_MP_winner.pcx", "Gfx/en/menu_MP_winner.pcx"},
        {LangEnglish, "Gfx\\intro.srt", "Gfx/en/intro.srt"},
        {LangEnglish, "gfx\\outro.mpg", "Gfx/en/outro.mpg"},
        {LangEnglish, "Gfx\\cat.pcx", "Gfx/cat.pcx"},                    // no words: no twin
        {LangEnglish, "Gfx\\font_white_large.pcx", "Gfx/font_white_large.pcx"},
        {LangEnglish, "data\\opt.txt", "data/opt.txt"},
        {LangEnglish, "zapis.txt", "zapis.txt"},
        {LangEnglish, "Gfx\\en\\menu_help.pcx", "Gfx/en/menu_help.pcx"},
        {LangCzech, "Gfx\\menu_help.pcx", "Gfx/menu_help.pcx"},
        {LangCzech, "gfx\\intro.mpg", "Gfx/intro.mpg"},
        {LangCzech, "Gfx\\intro.srt", "Gfx/intro.srt"},
    };
    for (const Case& c : cases) {
        launchOptions.lang = c.lang;
        EXPECT_EQ(Resolved(c.name), c.found) << languages[c.lang].code << " " << c.name;
    }
    EXPECT_EQ(ScratchFolder().Read("zapis.txt"), "") << "nothing missing, nothing said";
}

// A twin taken away: the designed file stands in, and the log names the
// missing twin once a run (the subtitles are read twice for a film); a
// file without words is never named.
TEST(LanguageFiles, AMissingTwinFallsBackToTheDesignedFileWithOneLogLine)
{
    ScratchFolder folder;
    folder.TakeAway("Gfx/en/menu_help.pcx");
    folder.TakeAway("Gfx/en/intro.srt");
    launchOptions.lang = LangEnglish;
    for (int k = 0; k < 2; ++k) {
        EXPECT_EQ(Resolved("Gfx\\menu_help.pcx"), "Gfx/menu_help.pcx");
        EXPECT_EQ(Resolved("Gfx\\intro.srt"), "Gfx/intro.srt");
        EXPECT_EQ(Resolved("Gfx\\cat.pcx"), "Gfx/cat.pcx");
        EXPECT_EQ(Resolved("Gfx\\credits.pcx"), "Gfx/credits.pcx");   // not the game's: no twin to miss
    }
    EXPECT_EQ(Resolved("Gfx\\menu_credits.pcx"), "Gfx/en/menu_credits.pcx");
    const std::string said = "Soubor Gfx\\en\\menu_help.pcx chybi, plati Gfx\\menu_help.pcx\n"
                             "Soubor Gfx\\en\\intro.srt chybi, plati Gfx\\intro.srt\n";
    EXPECT_EQ(folder.Read("zapis.txt"), said);
    // A new run names them again.
    ResetRunState();
    EXPECT_EQ(Resolved("gfx\\menu_help.pcx"), "Gfx/menu_help.pcx");
    EXPECT_EQ(folder.Read("zapis.txt"), said + "Soubor gfx\\en\\menu_help.pcx chybi, plati gfx\\menu_help.pcx\n");
    // The picture itself loads, the designed one.
    SDL_Surface* help = LoadPicture(PicHelp);
    ASSERT_NE(help, nullptr);
    SDL_FreeSurface(help);
}

// The bytes of two pictures as SDL_image gives them, row by row.
bool SamePixels(SDL_Surface* a, SDL_Surface* b)
{
    if (a->w != b->w || a->h != b->h || a->format->BytesPerPixel != b->format->BytesPerPixel) return false;
    const int row = a->w * a->format->BytesPerPixel;
    for (int y = 0; y < a->h; ++y)
        if (memcmp(static_cast<Uint8*>(a->pixels) + y * a->pitch, static_cast<Uint8*>(b->pixels) + y * b->pitch,
                   size_t(row)) != 0)
            return false;
    return true;
}

// Each picture the game loads is the language's twin where it has words,
// the designed one elsewhere and in Czech.
TEST(LanguageFiles, PicturesLoadInTheLanguage)
{
    for (int lang : {LangCzech, LangEnglish})
        for (int id = 0; id < PictureCount; ++id) {
            const PictureFile& p = pictureFiles[id];
            if (std::strcmp(p.folder, "Gfx\\") != 0) continue;
            launchOptions.lang = lang;
            SDL_Surface* loaded = LoadPicture(PictureId(id));
            const bool twin = lang == LangEnglish && HasWords(id);
            const std::string file = std::string("Gfx/") + (twin ? "en/" : "") + p.name;
            SDL_Surface* want = IMG_Load(file.c_str());
            ASSERT_NE(want, nullptr) << file;
            EXPECT_TRUE(SamePixels(loaded, want)) << languages[lang].code << ": " << p.name << " is not " << file;
            SDL_FreeSurface(loaded);
            SDL_FreeSurface(want);
        }
    EXPECT_EQ(ScratchFolder().Read("zapis.txt"), "");
}

// The video, the screen and the font, once for the tests that draw.
class LanguageDrawing : public GameTest {
protected:
    static void SetUpTestSuite()
    {
        SDL_InitSubSystem(SDL_INIT_VIDEO);
        if (!screen) screen = SDL_SetVideoMode(800, 600, 16, SDL_SWSURFACE);
        sheet = LoadPicture(PicFont);
        PrepareFont(sheet);
    }
    static void TearDownTestSuite() { SDL_FreeSurface(sheet); }
    static SDL_Surface* sheet;
};
SDL_Surface* LanguageDrawing::sheet = nullptr;

// The paused game's word is the language's, centred over the band.
TEST_F(LanguageDrawing, ThePauseWordIsTheLanguages)
{
    const struct {
        int lang;
        const char* word;
    } cases[] = {{LangCzech, "PAUZA"}, {LangEnglish, "PAUSED"}};
    for (const auto& c : cases) {
        launchOptions.lang = c.lang;
        ResetPause();
        RecordStart();
        EnterPause();
        RecordStop();
        ASSERT_EQ(gamePaused, 1);
        int words = 0;
        for (int i = 0; i < recordCount; ++i) {
            const RecordEntry& e = recordTable[i];
            if (e.kind != RecordText) continue;
            words += 1;
            EXPECT_STREQ(recordTexts[e.text], c.word);
            EXPECT_EQ(e.x, (ScreenWidth - StringWidth(c.word)) / 2) << c.word;
            EXPECT_EQ(e.y, PauseWordY);
        }
        EXPECT_EQ(words, 1) << languages[c.lang].code;
        EXPECT_GT(StringWidth(c.word), 0);
        EXPECT_LT(StringWidth(c.word), PauseBandRect.w);
    }
}

// Each film's subtitles in each language, played through on the process
// clock as the film plays them: every entry of the language's file is
// drawn, each line inside the screen's width, and the stripes go into the
// gallery, Czech beside English (<gallery>/en/<film>_subtitles.bmp).
TEST_F(LanguageDrawing, SubtitlesOfBothLanguagesFitTheStripe)
{
    SDL_Surface* stripe = LoadPicture(PicFilmStripe);
    ASSERT_NE(stripe, nullptr);
    for (const FilmFile& film : filmFiles) {
        SDL_Surface* sheets[LanguageCount] = {};
        for (int lang : {LangCzech, LangEnglish}) {
            launchOptions.lang = lang;
            const std::string what = std::string(languages[lang].code) + " " + film.subtitles;
            // What the file holds, entry by entry.
            testing::internal::CaptureStdout();
            LoadSubtitles(film.subtitles);
            testing::internal::GetCapturedStdout();
            std::vector<std::string> texts;
            for (int i = 0; i < subtitleCount; ++i) texts.push_back(subtitles[i].text);
            ASSERT_GT(texts.size(), 0u) << what;
            sheets[lang] = SDL_CreateRGBSurface(SDL_SWSURFACE, StripeRect.w, StripeRect.h * int(texts.size()), 16,
                                                screen->format->Rmask, screen->format->Gmask, screen->format->Bmask, 0);
            SetFakeProcessClock(0);
            RecordStart();
            testing::internal::CaptureStdout();
            StartSubtitles(screen, stripe, film.subtitles, StripeRect.x, StripeRect.y);
            testing::internal::GetCapturedStdout();
            size_t shown = 0;
            for (long ms = 0; ms < 120000 && !subtitlesOver; ms += 50) {
                SetFakeProcessClock(ms);
                const int before = recordCount;
                SubtitleTick(screen, stripe, StripeRect.x, StripeRect.y);
                std::string lines;
                for (int i = before; i < recordCount; ++i) {
                    const RecordEntry& e = recordTable[i];
                    if (e.kind != RecordText) continue;
                    const char* line = recordTexts[e.text];
                    EXPECT_GE(e.x, 0) << what << ": " << line;
                    EXPECT_LE(e.x + StringWidth(line), ScreenWidth) << what << ": " << line;
                    lines += line;
                }
                if (lines.empty()) continue;
                ASSERT_LT(shown, texts.size()) << what;
                std::string want = texts[shown];
                if (!want.empty() && want.back() == '\n') want.pop_back();
                if (!lines.empty() && lines.back() == '\n') lines.pop_back();
                EXPECT_EQ(lines, want) << what << ", entry " << shown + 1;
                SDL_Rect from = {Sint16(StripeRect.x), Sint16(StripeRect.y), Uint16(StripeRect.w), Uint16(StripeRect.h)};
                SDL_Rect to = {0, Sint16(StripeRect.h * int(shown)), 0, 0};
                SDL_BlitSurface(screen, &from, sheets[lang], &to);
                shown += 1;
            }
            RecordStop();
            EXPECT_EQ(shown, texts.size()) << what << ": entries drawn";
        }
        // Czech beside English.
        SDL_Surface* both = SDL_CreateRGBSurface(SDL_SWSURFACE, 2 * StripeRect.w + 10, sheets[0]->h, 16,
                                                 screen->format->Rmask, screen->format->Gmask, screen->format->Bmask, 0);
        SDL_FillRect(both, nullptr, 0);
        SDL_Rect right = {Sint16(StripeRect.w + 10), 0, 0, 0};
        SDL_BlitSurface(sheets[0], nullptr, both, nullptr);
        SDL_BlitSurface(sheets[1], nullptr, both, &right);
        const std::string name = std::string(film.source).substr(0, std::string(film.source).find('.'));
        const std::string gallery = std::string(SAMMY_GALLERY_DIR_BUILT) + "/" + languages[LangEnglish].folder;
        SDL_SaveBMP(both, (gallery + "/" + name + "_subtitles.bmp").c_str());
        SDL_FreeSurface(both);
        for (SDL_Surface* s : sheets) SDL_FreeSurface(s);
    }
    SDL_FreeSurface(stripe);
}

}  // namespace
