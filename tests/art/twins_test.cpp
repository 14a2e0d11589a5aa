// twins_test.cpp -- the English twins in the game folder, against the
// designed files they stand in for: every picture with words (the
// manifest's wordedPictures) drawn again at the same size, in the same
// format, frame grid and key, with other words; every film and its
// subtitles again with the same shape and times; and nothing else in the
// language's folder.
#include "generated.h"
#include "shell/manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

// How a film shows in a test's name and messages (films_test.cpp).
void PrintTo(const FilmFile& f, std::ostream* os);

namespace {

const char* const Folder = languages[LangEnglish].folder;

std::string Designed(const char* name) { return Game() + "/Gfx/" + name; }
std::string Twin(const char* name) { return Game() + "/Gfx/" + Folder + "/" + name; }
// A film's or subtitle file's name inside the picture folder ("gfx\intro.mpg": "intro.mpg").
const char* Inside(const char* gameName) { return strchr(gameName, '\\') + 1; }

class WordedPicture : public ::testing::TestWithParam<PictureId> {};

// Same size, bytes a pixel, frame grid (the manifest's, which the size
// fixes) and key colour: the game's layout reads the twin as the designed
// picture. Other pixels: the words are others.
TEST_P(WordedPicture, HasATwinOfTheSameShapeWithOtherWords)
{
    const PictureFile& p = pictureFiles[GetParam()];
    SDL_Surface* cs = IMG_Load(Designed(p.name).c_str());
    SDL_Surface* en = IMG_Load(Twin(p.name).c_str());
    ASSERT_NE(cs, nullptr) << p.name;
    ASSERT_NE(en, nullptr) << Twin(p.name) << ": " << IMG_GetError();
    EXPECT_EQ(en->w, cs->w);
    EXPECT_EQ(en->h, cs->h);
    EXPECT_EQ(en->w, p.width);
    EXPECT_EQ(en->h, p.height);
    if (p.frameCount > 1) {
        EXPECT_EQ((en->w / p.frameWidth) * (en->h / p.frameHeight), p.frameCount);
    }
    ASSERT_EQ(en->format->BytesPerPixel, cs->format->BytesPerPixel) << "8-bit palettised where the designed one is";
    if (p.keyMode == KeyTopLeft) {
        // The key is the top-left pixel's value, in the same colour.
        ASSERT_EQ(en->format->BytesPerPixel, 1);
        const SDL_Color kc = cs->format->palette->colors[Raw(cs, 0, 0)];
        const SDL_Color ke = en->format->palette->colors[Raw(en, 0, 0)];
        EXPECT_EQ(ke.r, kc.r);
        EXPECT_EQ(ke.g, kc.g);
        EXPECT_EQ(ke.b, kc.b);
    }
    long differ = 0;
    for (int y = 0; y < std::min(cs->h, en->h); ++y)
        for (int x = 0; x < std::min(cs->w, en->w); ++x) {
            Uint8 r1, g1, b1, r2, g2, b2;
            SDL_GetRGB(Raw(cs, x, y), cs->format, &r1, &g1, &b1);
            SDL_GetRGB(Raw(en, x, y), en->format, &r2, &g2, &b2);
            differ += abs(r1 - r2) + abs(g1 - g2) + abs(b1 - b2) > 24;
        }
    EXPECT_GT(differ, 100) << Twin(p.name) << " shows the designed picture's words";
    SDL_FreeSurface(cs);
    SDL_FreeSurface(en);
}

INSTANTIATE_TEST_SUITE_P(English, WordedPicture, ::testing::ValuesIn(wordedPictures),
                         [](const ::testing::TestParamInfo<PictureId>& info) {
                             std::string n = pictureFiles[info.param].name;
                             for (char& ch : n)
                                 if (!isalnum((unsigned char)ch)) ch = '_';
                             return n;
                         });

// One subtitle entry as the file holds it.
struct Entry {
    std::string times;   // the time line
    std::string text;    // the text line
};

std::vector<Entry> ReadEntries(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<Entry> entries;
    std::string line;
    while (std::getline(in, line)) {
        if (line.empty() || line[0] == ' ') continue;   // between entries
        Entry e;
        std::getline(in, e.times);
        std::getline(in, e.text);
        entries.push_back(e);
    }
    return entries;
}

std::string Output(const std::string& command)
{
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return out;
    char buffer[256];
    while (fgets(buffer, sizeof buffer, p)) out += buffer;
    pclose(p);
    return out;
}

class FilmTwin : public ::testing::TestWithParam<FilmFile> {};

// The same count of entries at the same times, each text another; only
// bytes the font has a glyph for; the file the Windows-1250 conversion of
// its UTF-8 source in data/en/.
TEST_P(FilmTwin, SubtitlesHaveTheSameEntriesAndTimes)
{
    const FilmFile& f = GetParam();
    const std::vector<Entry> cs = ReadEntries(Designed(Inside(f.subtitles)));
    const std::vector<Entry> en = ReadEntries(Twin(Inside(f.subtitles)));
    ASSERT_FALSE(cs.empty());
    ASSERT_EQ(en.size(), cs.size()) << Twin(Inside(f.subtitles));
    for (size_t i = 0; i < en.size(); ++i) {
        EXPECT_EQ(en[i].times, cs[i].times) << "entry " << i + 1;
        EXPECT_NE(en[i].text, cs[i].text) << "entry " << i + 1 << " is not translated";
        for (unsigned char c : en[i].text) {
            bool letter = c >= 32 && c <= 126;
            for (const CzechLetter& l : czechLetters) letter = letter || c == l.cp1250;
            EXPECT_TRUE(letter) << "entry " << i + 1 << ": byte " << int(c) << " has no glyph";
        }
    }
    const std::string source = std::string(SAMMY_SOURCE_DIR) + "/data/" + Folder + "/" + f.source;
    const std::string converted = Output("iconv -f UTF-8 -t CP1250 '" + source + "'");
    std::ifstream built(Twin(Inside(f.subtitles)), std::ios::binary);
    std::stringstream bytes;
    bytes << built.rdbuf();
    EXPECT_FALSE(converted.empty()) << source;
    EXPECT_EQ(bytes.str(), converted) << "the built file is not its source in Windows-1250";
}

// The film twin: the same picture size, frame rate and length as ffprobe
// reads them, and another file (its title cards say other words).
TEST_P(FilmTwin, FilmHasTheSameShape)
{
    const FilmFile& f = GetParam();
    const std::string ask = "ffprobe -v error -select_streams v:0 -count_frames -show_entries "
                            "stream=width,height,r_frame_rate,nb_read_frames -of csv=p=0 '";
    const std::string cs = Output(ask + Designed(Inside(f.film)) + "'");
    const std::string en = Output(ask + Twin(Inside(f.film)) + "'");
    EXPECT_FALSE(cs.empty());
    EXPECT_EQ(en, cs);
    std::ifstream a(Designed(Inside(f.film)), std::ios::binary), b(Twin(Inside(f.film)), std::ios::binary);
    std::stringstream sa, sb;
    sa << a.rdbuf();
    sb << b.rdbuf();
    EXPECT_NE(sa.str(), sb.str());
}

INSTANTIATE_TEST_SUITE_P(English, FilmTwin, ::testing::ValuesIn(filmFiles),
                         [](const ::testing::TestParamInfo<FilmFile>& i) { return std::string(i.param.source).substr(0, 5); });

// The language's folder holds the twins and nothing else: a picture
// without words has none, and every twin is one of the manifest's.
TEST(EnglishFolder, HoldsExactlyTheTwins)
{
    std::set<std::string> want, got;
    for (PictureId id : wordedPictures) want.insert(pictureFiles[id].name);
    for (const FilmFile& f : filmFiles) {
        want.insert(Inside(f.film));
        want.insert(Inside(f.subtitles));
    }
    EXPECT_EQ(int(want.size()), TwinCount);
    DIR* d = opendir((Game() + "/Gfx/" + Folder).c_str());
    ASSERT_NE(d, nullptr);
    while (dirent* e = readdir(d))
        if (e->d_name[0] != '.') got.insert(e->d_name);
    closedir(d);
    EXPECT_EQ(got, want);
    for (const std::string& name : want) EXPECT_GE(TwinNumber(name.c_str()), 0) << name;
    EXPECT_EQ(TwinNumber("cat.pcx"), -1);
}

}  // namespace
