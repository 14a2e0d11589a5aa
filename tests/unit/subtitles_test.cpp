// subtitles_test.cpp -- the films' subtitles: reading the .srt file, the
// times of an entry, the split into two lines, and drawing them on the
// stripe at their times on the process clock.
#include "support.h"

#include "cutscene/subtitles.h"
#include "shell/clock.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/state.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

// A scratch folder, the font, the stripe and a test screen; the process
// clock fake.
class SubtitleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_EQ(SDL_InitSubSystem(SDL_INIT_VIDEO), 0);
        target = MakeTestScreen();
        SDL_FillRect(target, nullptr, 0);
        screen = target;   // the stripe goes where the game draws its pictures
        MapColours(target);
        fontSheet = LoadPicture(PicFont);
        PrepareFont(fontSheet);
        stripe = LoadPicture(PicFilmStripe);
        // The screen as the film leaves it, the stripe clean: the film
        // area black, as it stays in these tests.
        clean = MakeTestScreen();
        SDL_FillRect(clean, nullptr, 0);
        SDL_Rect at = {0, 400, 0, 0};
        SDL_BlitSurface(stripe, nullptr, clean, &at);
        SetFakeProcessClock(0);
    }
    void TearDown() override
    {
        SDL_FreeSurface(stripe);
        SDL_FreeSurface(fontSheet);
        SDL_FreeSurface(clean);
        SDL_FreeSurface(target);
        screen = nullptr;
    }

    // Loads a file of the given text as the subtitles, quietly.
    void Load(const std::string& text)
    {
        ScratchFolder().Write("data/test.srt", text);
        testing::internal::CaptureStdout();
        LoadSubtitles("data\\test.srt");
        echo = testing::internal::GetCapturedStdout();
    }
    void Start(long clockMs, const std::string& text)
    {
        ScratchFolder().Write("data/test.srt", text);
        SetFakeProcessClock(clockMs);
        testing::internal::CaptureStdout();
        StartSubtitles(target, stripe, "data\\test.srt", 0, 400);
        echo = testing::internal::GetCapturedStdout();
    }
    void TickAt(long clockMs)
    {
        SetFakeProcessClock(clockMs);
        SubtitleTick(target, stripe, 0, 400);
    }

    // The columns and rows where the screen differs from the clean stripe
    // inside a band of rows: the text drawn there.
    struct Ink {
        int pixels = 0, left = 800, right = -1;
    };
    Ink InkIn(int top, int bottom) const
    {
        Ink ink;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < 800; ++x) {
                Rgb8 a = PixelRgb(target, x, y), b = PixelRgb(clean, x, y);
                if (a.r == b.r && a.g == b.g && a.b == b.b) continue;
                ink.pixels += 1;
                ink.left = std::min(ink.left, x);
                ink.right = std::max(ink.right, x);
            }
        return ink;
    }
    Ink FirstLine() const { return InkIn(500, 530); }
    Ink SecondLine() const { return InkIn(530, 600); }
    Ink Anywhere() const { return InkIn(0, 600); }

    SDL_Surface* target = nullptr;
    SDL_Surface* clean = nullptr;
    SDL_Surface* stripe = nullptr;
    SDL_Surface* fontSheet = nullptr;
    std::string echo;
};

std::string Entry(int index, const char* times, const std::string& text)
{
    return std::to_string(index) + "\n" + times + "\n" + text + "\n";
}

// ---------------------------------------------------------------------------
// Times

struct TimeCase {
    const char* line;
    double start, end;
};

TEST_F(SubtitleTest, TimesCountMinutesSecondsAndMillisecondsButNotHours)
{
    const TimeCase cases[] = {
        {"00:00:01,500 --> 00:00:04,000", 1500, 4000},
        {"01:00:05,000 --> 01:00:06,000", 5000, 6000},     // hours do not count
        {"00:02:03,250 --> 00:02:04,001", 123250, 124001},
        {"0:0:0,1 --> 0:0:0,2", 1, 2},
        {"00:00:00,000 --> 00:00:00,000", 0, 0},
        {"garbage", 0, 0},                                 // not parsed: the entry's times stay 0
        {"00:00:07,000", 7000, 0},                         // a start alone
        // Fields far out of range stay in floating point, with no overflow.
        {"0:2000000000:0,0 --> 0:0:2000000000,0", 2000000000.0 * 60000, 2000000000.0 * 1000},
    };
    for (const TimeCase& c : cases) {
        Load(Entry(1, c.line, "text"));
        ASSERT_EQ(subtitleCount, 1) << c.line;
        EXPECT_DOUBLE_EQ(SubtitleStart(subtitles[0]), c.start) << c.line;
        EXPECT_DOUBLE_EQ(SubtitleEnd(subtitles[0]), c.end) << c.line;
    }
}

// ---------------------------------------------------------------------------
// The split

struct SplitCase {
    const char* text;      // as read, with its line feed
    const char* first;     // what stays of the text
    const char* second;    // the second display line, "" when not split
};

TEST(SplitSubtitle, SplitsAtTheFirstSpaceFromByte20To79)
{
    const SplitCase cases[] = {
        {"twenty bytes exactly\n", "twenty bytes exactly\n", ""},       // 20 bytes and the line feed
        {"short\n", "short\n", ""},
        // Spaces at 10 and 24: split at 24, the second line keeps its space.
        {"abcdefghij klmnopqrstuvw xyzA\n", "abcdefghij klmnopqrstuvw", " xyzA"},
        {"abcdefghijklmnopqrst uvw\n", "abcdefghijklmnopqrst", " uvw"},    // a space right at 20
        {"abcdefghijklmnopqrs tuvw\n", "abcdefghijklmnopqrs tuvw\n", ""},  // at 19 only
        // No space from 20 to 79: not split, even with one at 80.
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bb\n",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bb\n", ""},
        {"aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa bb\n",
         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa", " bb"},   // at 79
        // A text without its line feed (the file's last line) splits the same.
        {"abcdefghijklmnopqrstu vw", "abcdefghijklmnopqrstu", " vw"},
        // A second line longer than 51 bytes is cut to 51.
        {"abcdefghijklmnopqrstu 123456789 123456789 123456789 123456789 123456789 123456789\n",
         "abcdefghijklmnopqrstu", " 123456789 123456789 123456789 123456789 123456789 "},
    };
    for (const SplitCase& c : cases) {
        char text[SubtitleTextSize];
        snprintf(text, sizeof text, "%s", c.text);
        char second[SubtitleSecondLineSize];
        memset(second, 'x', sizeof second);
        const bool split = SplitSubtitle(text, second);
        EXPECT_STREQ(text, c.first) << c.text;
        EXPECT_STREQ(second, c.second) << c.text;
        EXPECT_EQ(split, c.second[0] != 0) << c.text;
    }
}

// ---------------------------------------------------------------------------
// The reader

TEST_F(SubtitleTest, ReadsEntriesOfThreeLinesAndSkipsBlankAndSpaceLedLines)
{
    Load("\n  a note led by spaces\n" + Entry(1, "00:00:01,000 --> 00:00:02,000", "Ahoj") + "\n\n" +
         Entry(7, "00:00:03,000 --> 00:00:04,500", "druhy") + "\n");
    ASSERT_EQ(subtitleCount, 2);
    EXPECT_STREQ(subtitles[0].text, "Ahoj\n");
    EXPECT_STREQ(subtitles[1].text, "druhy\n");
    EXPECT_DOUBLE_EQ(SubtitleEnd(subtitles[1]), 4500);
    // Each index and time line echoed, the count last without a line end.
    EXPECT_EQ(echo, "1\n0:0:1,0 --> 0:0:2,0 \n7\n0:0:3,0 --> 0:0:4,500 \n2");
}

TEST_F(SubtitleTest, AnEmptyFileHasNoEntriesAndNothingIsEverDrawn)
{
    Start(1000, "");
    EXPECT_EQ(subtitleCount, 0);
    EXPECT_EQ(echo, "0");
    for (long t : {1000L, 5000L, 100000L}) TickAt(t);
    EXPECT_EQ(Anywhere().pixels, 0);
}

TEST_F(SubtitleTest, AnEntryCutOffByTheEndOfTheFileIsEmpty)
{
    // A first file fills the table; a second, shorter one ends in its
    // second entry's time line: that entry has no text of the first file.
    Load(Entry(1, "00:00:01,000 --> 00:00:02,000", "one") + Entry(2, "00:00:03,000 --> 00:00:04,000", "two"));
    Load(Entry(1, "00:00:05,000 --> 00:00:06,000", "new") + "2\n00:00:07,000 --> 00:00:08,000\n");
    ASSERT_EQ(subtitleCount, 2);
    EXPECT_STREQ(subtitles[0].text, "new\n");
    EXPECT_STREQ(subtitles[1].text, "");
    EXPECT_DOUBLE_EQ(SubtitleStart(subtitles[1]), 7000);
    Load(Entry(1, "00:00:05,000 --> 00:00:06,000", "new") + "2\n");
    ASSERT_EQ(subtitleCount, 2);
    EXPECT_DOUBLE_EQ(SubtitleStart(subtitles[1]), 0);
    EXPECT_STREQ(subtitles[1].text, "");
}

TEST_F(SubtitleTest, MoreThanAHundredEntriesKeepTheFirstHundred)
{
    std::string text;
    for (int i = 1; i <= 130; ++i) text += Entry(i, "00:00:01,000 --> 00:00:02,000", "entry " + std::to_string(i)) + "\n";
    Load(text);
    EXPECT_EQ(subtitleCount, SubtitleMax);
    EXPECT_STREQ(subtitles[SubtitleMax - 1].text, "entry 100\n");
}

TEST_F(SubtitleTest, ALineOfMoreThan99BytesIsReadInPiecesWithinItsBuffer)
{
    // The reader takes at most 99 bytes a read: the text keeps 99, and the
    // rest of the line is read where the next index is expected.
    const std::string longText(150, 'x');
    Load(Entry(1, "00:00:01,000 --> 00:00:02,000", longText) + "\n" +
         Entry(2, "00:00:03,000 --> 00:00:04,000", "after"));
    ASSERT_GE(subtitleCount, 1);
    EXPECT_EQ(std::string(subtitles[0].text), std::string(99, 'x'));
    // Shown, the long text is not split (no space) and fits its buffer.
    Start(0, Entry(1, "00:00:00,000 --> 00:00:02,000", longText));
    TickAt(1);
    EXPECT_GT(FirstLine().pixels, 0);
}

TEST_F(SubtitleTest, AReadOnlyFileIsRead)
{
    ScratchFolder().Write("data/test.srt", Entry(1, "00:00:01,000 --> 00:00:02,000", "Ahoj"));
    chmod((ScratchFolder().path() + "/data/test.srt").c_str(), 0444);
    if (geteuid() != 0) {
        testing::internal::CaptureStdout();
        LoadSubtitles("data\\test.srt");
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(subtitleCount, 1);
        return;
    }
    // Root may write anything: the reading is done by a child that has
    // given up root, in a folder it may enter.
    chmod(ScratchFolder().path().c_str(), 0755);
    chmod((ScratchFolder().path() + "/data").c_str(), 0755);
    const pid_t child = fork();
    if (child == 0) {
        if (setgid(65534) != 0 || setuid(65534) != 0) _exit(200);
        if (freopen("/dev/null", "w", stdout) == nullptr) _exit(201);
        LoadSubtitles("data\\test.srt");
        _exit(subtitleCount);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1) << "569 % 256 = " << 569 % 256 << " means the file was not opened";
}

// ---------------------------------------------------------------------------
// Drawing at their times

TEST_F(SubtitleTest, AnEntryShowsAfterItsStartAndIsLeftAfterItsEndStrictly)
{
    // The film starts at process time 10000; the entry runs 1500 to 4000.
    Start(10000, Entry(1, "00:00:01,500 --> 00:00:04,000", "Ahoj") +
                     Entry(2, "00:00:05,000 --> 00:00:06,000", "Sbohem"));
    EXPECT_EQ(Anywhere().pixels, 0) << "the stripe drawn clean at the start";
    TickAt(11500);
    EXPECT_EQ(subtitleShown, 0);
    EXPECT_EQ(FirstLine().pixels, 0);
    TickAt(11501);
    EXPECT_EQ(subtitleShown, 1);
    const Ink first = FirstLine();
    EXPECT_GT(first.pixels, 20);
    // Centred on the screen's width.
    EXPECT_NEAR((first.left + first.right) / 2.0, 400, 4);
    EXPECT_EQ(SecondLine().pixels, 0);
    TickAt(14000);
    EXPECT_EQ(currentSubtitle, 0);
    TickAt(14001);
    EXPECT_EQ(currentSubtitle, 1);
    EXPECT_EQ(subtitleShown, 0);
    // Nothing erases it when it ends.
    EXPECT_EQ(FirstLine().pixels, first.pixels);
    TickAt(15001);
    EXPECT_EQ(subtitleShown, 1);
    EXPECT_NE(FirstLine().pixels, first.pixels) << "the next one is drawn over a clean stripe";
    TickAt(16001);
    EXPECT_EQ(subtitlesOver, 1);
    const int last = FirstLine().pixels;
    TickAt(20000);
    EXPECT_EQ(FirstLine().pixels, last) << "the last stays until the film ends";
    EXPECT_EQ(InkIn(0, 400).pixels, 0) << "nothing drawn over the film";
}

TEST_F(SubtitleTest, ShowingAndMovingOnCanHappenInOneTick)
{
    Start(0, Entry(1, "00:00:01,000 --> 00:00:02,000", "jedna") + Entry(2, "00:00:03,000 --> 00:00:04,000", "dva"));
    TickAt(2500);   // past the first one's end at once
    EXPECT_GT(FirstLine().pixels, 0);
    EXPECT_EQ(currentSubtitle, 1);
    EXPECT_EQ(subtitleShown, 0);
    TickAt(3001);
    EXPECT_EQ(subtitleShown, 1);
}

TEST_F(SubtitleTest, ALongTextIsDrawnOnTwoCentredLines)
{
    const std::string czech = Cp1250("Sammy se právě nastěhoval do domu se zahradou.");
    Start(0, Entry(1, "00:00:00,000 --> 00:00:09,000", czech) + Entry(2, "00:00:10,000 --> 00:00:11,000", "kratky"));
    TickAt(1);
    const Ink first = FirstLine(), second = SecondLine();
    EXPECT_GT(first.pixels, 20);
    EXPECT_GT(second.pixels, 20);
    EXPECT_NEAR((first.left + first.right) / 2.0, 400, 4);
    EXPECT_NEAR((second.left + second.right) / 2.0, 400, 8);
    EXPECT_STREQ(secondLine, Cp1250(" do domu se zahradou.").c_str());
    // The next, short one has no second line of the one before.
    TickAt(9001);
    TickAt(10001);
    EXPECT_EQ(SecondLine().pixels, 0);
    EXPECT_GT(FirstLine().pixels, 0);
}

TEST_F(SubtitleTest, StartingAgainBeginsAfresh)
{
    Start(0, Entry(1, "00:00:00,000 --> 00:00:01,000", "jedna"));
    TickAt(5000);
    EXPECT_EQ(subtitlesOver, 1);
    Start(8000, Entry(1, "00:00:00,500 --> 00:00:01,000", "znovu"));
    EXPECT_EQ(subtitlesOver, 0);
    EXPECT_EQ(Anywhere().pixels, 0) << "a clean stripe";
    TickAt(8400);
    EXPECT_EQ(FirstLine().pixels, 0);
    TickAt(8501);
    EXPECT_GT(FirstLine().pixels, 0);
}

}  // namespace
