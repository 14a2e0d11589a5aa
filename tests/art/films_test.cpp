// films_test.cpp -- the two films as the game's player and outside tools
// see them: the stream ffprobe reads, smpeg playing them (with sound and
// without) into a screen surface, their soundtracks' level beside the
// game's effects; the stripe under them; and the converted subtitles,
// held to what the game's subtitle reader and font can show.
#include "generated.h"
#include "shell/font.h"
#include "shell/manifest.h"

#include <SDL.h>
#include <gtest/gtest.h>
#include <smpeg.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

// How a film of the manifest shows in a test's name and messages.
void PrintTo(const FilmFile& f, std::ostream* os) { *os << f.source; }

namespace {

std::string OnDisk(const char* gameName)
{
    // The game names them "gfx\intro.mpg" and "Gfx\intro.srt"; on disk
    // the folder is Gfx.
    std::string name = gameName;
    return Game() + "/Gfx/" + name.substr(name.find('\\') + 1);
}

std::string Run(const std::string& cmd)
{
    std::string out;
    FILE* p = popen(cmd.c_str(), "r");
    if (!p) return out;
    char buf[4096];
    size_t n;
    while ((n = fread(buf, 1, sizeof buf, p)) > 0) out.append(buf, n);
    pclose(p);
    return out;
}

// ffprobe's answer as key=value pairs, each stream's under its type.
std::map<std::string, std::string> Probe(const std::string& path)
{
    std::string out = Run("ffprobe -v error -show_entries format=format_name,duration:stream=codec_type,codec_name,width,"
                          "height,r_frame_rate,sample_rate,channels -of default=nw=1 '" + path + "' 2>&1");
    std::map<std::string, std::string> kv;
    std::istringstream in(out);
    std::string line, type;
    while (std::getline(in, line)) {
        size_t eq = line.find('=');
        if (eq == std::string::npos) continue;
        std::string k = line.substr(0, eq), v = line.substr(eq + 1);
        if (k == "codec_name") {
            // codec_name comes before codec_type in a stream's block
            kv["pending_codec"] = v;
            continue;
        }
        if (k == "codec_type") {
            type = v;
            kv[type + ".codec_name"] = kv["pending_codec"];
            continue;
        }
        kv[(type.empty() || k == "format_name" || k == "duration" ? "" : type + ".") + k] = v;
    }
    return kv;
}

// Loudness figures of 16-bit samples (any number of channels, mixed to
// one): overall RMS, the loudest 50 ms window's RMS, the peak; 1 = full scale.
struct Level {
    double rms = 0, loudest = 0, peak = 0;
};

Level Measure(const std::vector<int16_t>& s, int channels, int rate)
{
    Level l;
    size_t frames = s.size() / size_t(channels), win = size_t(rate / 20);
    std::vector<double> mono(frames);
    for (size_t i = 0; i < frames; ++i) {
        double v = 0;
        for (int c = 0; c < channels; ++c) {
            double x = s[i * channels + c] / 32768.0;
            v += x / channels;
            l.peak = std::max(l.peak, std::fabs(x));
        }
        mono[i] = v;
    }
    double sum = 0, acc = 0;
    for (size_t i = 0; i < frames; ++i) {
        sum += mono[i] * mono[i];
        acc += mono[i] * mono[i];
        if (i >= win) acc -= mono[i - win] * mono[i - win];
        if (i + 1 >= win) l.loudest = std::max(l.loudest, std::sqrt(std::max(0.0, acc) / double(win)));
    }
    l.rms = frames ? std::sqrt(sum / double(frames)) : 0;
    return l;
}

// The film's sound as the player hears it, decoded from the file.
std::vector<int16_t> DecodedSound(const std::string& path)
{
    std::string raw = Run("ffmpeg -nostdin -v error -i '" + path + "' -f s16le -acodec pcm_s16le -ar 44100 -ac 2 - 2>/dev/null");
    std::vector<int16_t> s(raw.size() / 2);
    std::copy(raw.data(), raw.data() + s.size() * 2, reinterpret_cast<char*>(s.data()));
    return s;
}

// The game's effects: the median of their loudest windows.
double EffectsLoudest()
{
    std::vector<double> all;
    for (const SoundFile& f : soundFiles) {
        std::string path = Game() + "/sfx/" + f.name;
        SDL_AudioSpec format;
        Uint8* buf = nullptr;
        Uint32 len = 0;
        if (!SDL_LoadWAV(path.c_str(), &format, &buf, &len)) continue;
        std::vector<int16_t> s(len / 2);
        std::copy(buf, buf + s.size() * 2, reinterpret_cast<Uint8*>(s.data()));
        SDL_FreeWAV(buf);
        all.push_back(Measure(s, format.channels, format.freq).loudest);
    }
    if (all.empty()) return 0;
    std::sort(all.begin(), all.end());
    return all[all.size() / 2];
}

class FilmTest : public ::testing::TestWithParam<FilmFile> {};

TEST_P(FilmTest, IsAnMpegOneSystemStreamOfTheFilmSizeAndLength)
{
    const FilmFile& f = GetParam();
    std::map<std::string, std::string> p = Probe(OnDisk(f.film));
    EXPECT_EQ(p["format_name"], "mpeg");
    EXPECT_EQ(p["video.codec_name"], "mpeg1video");
    EXPECT_EQ(p["video.width"], std::to_string(FilmWidth));
    EXPECT_EQ(p["video.height"], std::to_string(FilmHeight));
    EXPECT_EQ(p["video.r_frame_rate"], std::to_string(FilmFramesPerSecond) + "/1");
    EXPECT_EQ(p["audio.codec_name"], "mp2");
    EXPECT_EQ(p["audio.sample_rate"], "44100");
    EXPECT_EQ(p["audio.channels"], "2");
    double duration = std::atof(p["duration"].c_str());
    EXPECT_GE(duration, f.minSeconds);
    EXPECT_LE(duration, f.maxSeconds);
}

TEST_P(FilmTest, SoundtrackIsAboutAsLoudAsTheGameEffects)
{
    const FilmFile& f = GetParam();
    Level film = Measure(DecodedSound(OnDisk(f.film)), 2, 44100);
    double effects = EffectsLoudest();
    ASSERT_GT(effects, 0) << "no effects read";
    std::printf("%s: RMS %.3f, loudest 50 ms %.3f, peak %.3f; effects' loudest 50 ms (median) %.3f\n", f.film, film.rms,
                film.loudest, film.peak, effects);
    // Its loudest moments as loud as an effect in the game, give or take
    // 4 dB; the whole clearly audible under them; no clipping.
    EXPECT_GT(film.loudest, effects * 0.63);
    EXPECT_LT(film.loudest, effects * 1.6);
    EXPECT_GT(film.rms, effects * 0.2);
    EXPECT_LT(film.peak, 0.99);
}

// Plays the film through smpeg into an 800 x 600 screen of the dummy video
// driver, as the game does, and watches the film's corner of the screen
// until a frame with a picture lands there. Whatever smpeg prints on the
// way must hold no warning.
void PlayAndWatch(const std::string& path, bool sound)
{
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO | (sound ? SDL_INIT_AUDIO : 0)), 0) << SDL_GetError();
    SDL_Surface* screen = SDL_SetVideoMode(800, 600, 16, SDL_SWSURFACE);
    ASSERT_NE(screen, nullptr) << SDL_GetError();

    // smpeg's messages go to the process's stdout and stderr: catch both.
    fflush(stdout);
    fflush(stderr);
    char logName[] = "/tmp/sammy-smpeg-XXXXXX";
    int log = mkstemp(logName);
    ASSERT_GE(log, 0);
    int savedOut = dup(1), savedErr = dup(2);
    dup2(log, 1);
    dup2(log, 2);

    SMPEG_Info info;
    SMPEG* mpeg = SMPEG_new(path.c_str(), &info, sound ? 1 : 0);
    bool opened = mpeg && !SMPEG_error(mpeg);
    int colourful = 0;
    if (opened) {
        SMPEG_enableaudio(mpeg, sound ? 1 : 0);
        SMPEG_enablevideo(mpeg, 1);
        SMPEG_setdisplay(mpeg, screen, nullptr, nullptr);
        SMPEG_play(mpeg);
        // A frame has a picture when many pixels of the film's area are
        // neither black nor all one colour; the first ones come within a
        // second or so, as the film plays in real time.
        for (int tries = 0; tries < 60 && colourful < 2000; ++tries) {
            SDL_Delay(100);
            SDL_LockSurface(screen);
            colourful = 0;
            Uint32 first = Raw(screen, 10, 10);
            for (int y = 0; y < info.height; y += 4)
                for (int x = 0; x < info.width; x += 4) {
                    Uint32 v = Raw(screen, x, y) & 0xFFFF;
                    if (v != 0 && v != (first & 0xFFFF)) ++colourful;
                }
            SDL_UnlockSurface(screen);
        }
        SMPEG_stop(mpeg);
    }
    if (mpeg) SMPEG_delete(mpeg);
    fflush(stdout);
    fflush(stderr);
    dup2(savedOut, 1);
    dup2(savedErr, 2);
    close(savedOut);
    close(savedErr);
    std::ifstream in(logName);
    std::string said((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    close(log);
    unlink(logName);
    SDL_Quit();

    ASSERT_TRUE(opened) << path;
    EXPECT_EQ(info.width, FilmWidth);
    EXPECT_EQ(info.height, FilmHeight);
    EXPECT_EQ(info.has_audio, 1);
    EXPECT_GE(colourful, 2000) << "no picture of the film on the screen";
    EXPECT_EQ(said.find("Warning"), std::string::npos) << said.substr(0, 400);
}

TEST_P(FilmTest, SmpegPlaysItWithoutWarningsAndDrawsFrames)
{
    for (bool sound : {false, true}) {
        SCOPED_TRACE(sound ? "with sound" : "without sound");
        PlayAndWatch(OnDisk(GetParam().film), sound);
    }
}

// ---------------------------------------------------------------- subtitles

bool FontHas(unsigned char c)
{
    if (c == ' ' || (c >= '!' && c <= '~')) return true;
    for (const CzechLetter& l : czechLetters)
        if (l.cp1250 == c) return true;
    return false;
}

int Millis(const std::smatch& m, int at)
{
    return ((std::stoi(m[at]) * 60 + std::stoi(m[at + 1])) * 60 + std::stoi(m[at + 2])) * 1000 + std::stoi(m[at + 3]);
}

TEST_P(FilmTest, SubtitlesFitTheReaderTheSplitAndTheFont)
{
    const FilmFile& f = GetParam();
    std::ifstream in(OnDisk(f.subtitles), std::ios::binary);
    ASSERT_TRUE(in.good()) << OnDisk(f.subtitles);
    std::string all((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(all.find('\r'), std::string::npos) << "line ends must be LF only";
    double duration = std::atof(Probe(OnDisk(f.film))["duration"].c_str());

    std::vector<std::string> lines;
    std::istringstream ls(all);
    for (std::string l; std::getline(ls, l);) lines.push_back(l);
    const std::regex times(R"((\d\d):(\d\d):(\d\d),(\d\d\d) --> (\d\d):(\d\d):(\d\d),(\d\d\d))");
    int entries = 0, split = 0, czech = 0, lastEnd = 0;
    for (size_t i = 0; i < lines.size(); i += 4) {
        ++entries;
        SCOPED_TRACE("entry " + std::to_string(entries));
        ASSERT_LE(i + 3, lines.size()) << "an entry is three lines";
        EXPECT_EQ(lines[i], std::to_string(entries));
        std::smatch m;
        ASSERT_TRUE(std::regex_match(lines[i + 1], m, times)) << lines[i + 1];
        int start = Millis(m, 1), end = Millis(m, 5);
        EXPECT_LT(start, end);
        EXPECT_GE(start, lastEnd) << "entries in order, not overlapping";
        EXPECT_LE(end, duration * 1000);
        lastEnd = end;
        const std::string& text = lines[i + 2];
        EXPECT_FALSE(text.empty());
        EXPECT_LT(text.size() + 1, size_t(SubtitleTextSize)) << text;
        std::string missing;
        for (unsigned char c : text) {
            if (!FontHas(c)) missing += std::to_string(int(c)) + " ";
            if (c >= 128) ++czech;
        }
        EXPECT_EQ(missing, "") << "bytes the font has no letter for, in: " << text;
        // The game splits a longer text at its first space from byte 20
        // on; the second display line starts at that space.
        if (text.size() > size_t(SubtitleSplitFrom)) {
            size_t cut = text.find(' ', SubtitleSplitFrom);
            if (cut != std::string::npos && cut <= size_t(SubtitleSplitTo)) {
                ++split;
                EXPECT_LT(text.size() - cut + 1, size_t(SubtitleSecondLineSize)) << text;
            }
        }
        if (i + 3 < lines.size()) {
            EXPECT_EQ(lines[i + 3], "") << "entries are parted by one blank line";
        }
    }
    EXPECT_GE(entries, 3);
    EXPECT_LE(entries, SubtitleMax);
    EXPECT_GE(split, 1) << "no text long enough to be split";
    EXPECT_GE(czech, 1) << "no Czech letter: not converted to Windows-1250?";
}

INSTANTIATE_TEST_SUITE_P(Films, FilmTest, ::testing::ValuesIn(filmFiles),
                         [](const ::testing::TestParamInfo<FilmFile>& i) { return std::string(i.param.source).substr(0, 5); });

// ---------------------------------------------------------------- stripe

TEST(FilmStripe, IsUnkeyedAndDarkAndPlainWhereTheSubtitlesStand)
{
    const PictureFile& p = pictureFiles[PicFilmStripe];
    SDL_Surface* s = SDL_LoadBMP((Game() + "/Gfx/" + p.name).c_str());
    ASSERT_NE(s, nullptr) << SDL_GetError();
    EXPECT_EQ(s->w, StripeRect.w);
    EXPECT_EQ(s->h, StripeRect.h);
    EXPECT_TRUE(s->format->BitsPerPixel == 24 || s->format->BitsPerPixel == 8);
    // The white font, 32 pixels high, on its first line at the middle and
    // on the second one SubtitleLineGap lower.
    const int top = StripeRect.h / 2 - 8, bottom = StripeRect.h / 2 + SubtitleLineGap + FontHeight + 4;
    double sum = 0, sum2 = 0, brightest = 0;
    int n = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 16; x < s->w - 16; ++x) {
            Uint8 r, g, b;
            SDL_GetRGB(Raw(s, x, y), s->format, &r, &g, &b);
            double l = 0.2126 * r + 0.7152 * g + 0.0722 * b;
            sum += l;
            sum2 += l * l;
            brightest = std::max(brightest, l);
            ++n;
        }
    double mean = sum / n, spread = std::sqrt(std::max(0.0, sum2 / n - mean * mean));
    std::printf("stripe text band: mean luminance %.1f, brightest %.1f, spread %.1f\n", mean, brightest, spread);
    EXPECT_LT(mean, 40);
    EXPECT_LT(brightest, 90);
    EXPECT_LT(spread, 8) << "busy where the text goes";
    SDL_FreeSurface(s);
}

}  // namespace
