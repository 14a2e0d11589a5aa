// unwritable_test.cpp -- the game in a folder it cannot write to: a log on a
// full device or one that cannot be created, screenshots that cannot be
// saved or that a filling disk cuts short, a progress marker that cannot be
// made. In each the game plays on through its real loop on the fake clock:
// the garden's whole day with F9 pressed on the way, the marker and the
// intermezzo as the day ends, Enter, and the attic after it.
#include "support.h"

#include "actors/actor.h"
#include "game/game.h"
#include "shell/config.h"
#include "shell/log.h"
#include "shell/state.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <ostream>
#include <signal.h>
#include <string>
#include <sys/fsuid.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Passes of the loop 200 ms apart, as on a very slow machine, so that the
// whole day goes by in few passes: everything looked at here is on the
// level clock, none of it on the pace of the frames.
constexpr Uint32 PassMs = 200;
constexpr Uint32 DayMs = 300000;
constexpr int TakenSnaps = 10;          // snap0.bmp .. snap9.bmp are put in the way
constexpr long PictureBytes = 1440054;  // an 800 x 600 screen saved as a 24-bit BMP
constexpr rlim_t DiskLeft = 300000;     // bytes a file may grow to on the filling disk

// How the folder is made unwritable.
enum class Way {
    Writable,           // nothing in the way: what the other rows differ from
    LogOnFullDevice,    // zapis.txt a link to /dev/full: opened, every write fails
    AllOnFullDevice,    // the log, the screenshots and the marker all on /dev/full
    NamesTaken,         // folders where the log, the screenshots and the marker go
    ReadOnlyFolder,     // the folder and its data folder without the right to write
    DiskFillsUp,        // a screenshot is cut short as the disk fills up under it
};

struct Case {
    const char* name;
    Way way;
    const char* message;   // what the game prints on standard output, all of it
    bool logKept;          // zapis.txt holds the game's lines
    bool pictures;         // F9 leaves a picture of the screen
    bool marker;           // surviving the garden leaves the empty marker file
};

const Case Cases[] = {
    {"Writable", Way::Writable, "", true, true, true},
    {"LogOnFullDevice", Way::LogOnFullDevice, "", false, true, true},
    {"AllOnFullDevice", Way::AllOnFullDevice, "", false, false, false},
    {"NamesTaken", Way::NamesTaken, "Log zapis.txt nelze vytvorit\n", false, false, false},
    {"ReadOnlyFolder", Way::ReadOnlyFolder, "Log zapis.txt nelze vytvorit\n", false, false, false},
    {"DiskFillsUp", Way::DiskFillsUp, "", true, false, true},
};

// The row's name, where the test's name is printed.
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

std::string Snap(int k) { return "snap" + std::to_string(k) + ".bmp"; }

// What lies at a name of the folder: 'f' a plain file, 'd' a folder, 'l' a
// link, '-' nothing.
char KindAt(const std::string& relative)
{
    struct stat st;
    if (lstat((ScratchFolder().path() + "/" + relative).c_str(), &st) != 0) return '-';
    return S_ISREG(st.st_mode) ? 'f' : S_ISDIR(st.st_mode) ? 'd' : S_ISLNK(st.st_mode) ? 'l' : '?';
}

long SizeOf(const std::string& relative)
{
    struct stat st;
    return lstat((ScratchFolder().path() + "/" + relative).c_str(), &st) == 0 ? long(st.st_size) : -1;
}

// A screenshot that SDL reads back as a picture of the whole screen.
bool IsScreenPicture(const std::string& relative)
{
    if (KindAt(relative) != 'f') return false;
    SDL_Surface* s = SDL_LoadBMP((ScratchFolder().path() + "/" + relative).c_str());
    const bool whole = s && s->w == 800 && s->h == 600;
    if (s) SDL_FreeSurface(s);
    return whole;
}

// A file can be made in the folder now.
bool CanWriteIn(const std::string& folder)
{
    const std::string probe = folder + "/probe";
    FILE* f = fopen(probe.c_str(), "w");
    if (!f) return false;
    fclose(f);
    remove(probe.c_str());
    return true;
}

// The folder and its data folder made read-only. For root the modes do not
// bind, so the test gives up its file-system identity for one that is not
// root (the file-system uid: the process stays root for everything else)
// until it is done; the folder's modes are given back then, so that it can
// be removed.
class ReadOnly {
public:
    ReadOnly()
    {
        chmod((folder + "/data").c_str(), 0555);
        chmod(folder.c_str(), 0555);
        if (CanWriteIn(folder) && geteuid() == 0) {
            setfsuid(65534);
            dropped = true;
        }
        binds = !CanWriteIn(folder) && !CanWriteIn(folder + "/data");
    }
    ~ReadOnly()
    {
        if (dropped) setfsuid(0);
        chmod(folder.c_str(), 0755);
        chmod((folder + "/data").c_str(), 0755);
    }
    bool binds = false;

private:
    std::string folder = ScratchFolder().path();
    bool dropped = false;
};

// Every file the process writes may grow to DiskLeft bytes and no more, as
// on a disk with that much room left: a write past it fails (the signal
// that would end the program is ignored while it lasts, as a full disk
// sends none).
class FillingDisk {
public:
    explicit FillingDisk(bool on) : on(on)
    {
        if (!on) return;
        oldSignal = signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = DiskLeft;
        setrlimit(RLIMIT_FSIZE, &small);
    }
    ~FillingDisk()
    {
        if (!on) return;
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldSignal);
    }

private:
    bool on;
    rlimit old{};
    void (*oldSignal)(int) = SIG_DFL;
};

// Standard output captured while it lasts, and given back however the test
// ends (a failed assertion included).
class CapturedOutput {
public:
    CapturedOutput() { testing::internal::CaptureStdout(); }
    ~CapturedOutput()
    {
        if (!taken) testing::internal::GetCapturedStdout();
    }
    std::string Take()
    {
        taken = true;
        return testing::internal::GetCapturedStdout();
    }

private:
    bool taken = false;
};

class UnwritableTest : public InProcessGameTest, public ::testing::WithParamInterface<Case> {
protected:
    static void SetUpTestSuite() { StartUp(); }
    void SetUp() override
    {
        StartFresh(100000);
        // Sammy lives through the day as a ghost: each new life starts as
        // one for the blue time, ten minutes in this folder's tuning.
        ScratchFolder().Write("data/SetSin.txt",
                              "Cervena premie, stopa bomb (ms): 10000\nModra premie, duch (ms): 600000\n"
                              "Zelena premie, smrtici dotek (ms): 8000\nKrok hrace (ms mezi posuny o pixel): 14\n"
                              "Krok nepritele (ms mezi posuny o pixel): 15\nOchromeni (ms): 2500\n");
        LoadTuning();
        remove((ScratchFolder().path() + "/data/file.txt").c_str());
    }
    // One pass of the real loop, PassMs after the last.
    void Pass()
    {
        now += PassMs;
        Tick();
        LoopPass();
    }
    // A key held for one pass, as the loop takes it.
    void PressFor(SDLKey key, bool diskFillsUp = false)
    {
        PressKey(key);
        {
            FillingDisk disk(diskFillsUp);
            Pass();
        }
        LetGoKey(key);
    }
    // What the case puts in the way of the game's writes.
    void Block(Way way)
    {
        const std::string folder = ScratchFolder().path();
        const std::string names[] = {"zapis.txt", "data/file.txt"};
        remove((folder + "/zapis.txt").c_str());   // the log of the fresh start
        switch (way) {
        case Way::Writable:
        case Way::DiskFillsUp:
        case Way::ReadOnlyFolder:
            break;
        case Way::LogOnFullDevice:
            ASSERT_EQ(symlink("/dev/full", (folder + "/zapis.txt").c_str()), 0);
            break;
        case Way::AllOnFullDevice:
            for (const std::string& n : names) ASSERT_EQ(symlink("/dev/full", (folder + "/" + n).c_str()), 0);
            for (int k = 0; k < TakenSnaps; ++k) ASSERT_EQ(symlink("/dev/full", (folder + "/" + Snap(k)).c_str()), 0);
            break;
        case Way::NamesTaken:
            for (const std::string& n : names) ASSERT_EQ(mkdir((folder + "/" + n).c_str(), 0755), 0);
            for (int k = 0; k < TakenSnaps; ++k) ASSERT_EQ(mkdir((folder + "/" + Snap(k)).c_str(), 0755), 0);
            break;
        }
    }
    // What the case put in the way is still there, as it was.
    static void ExpectStillInTheWay(Way way)
    {
        const char kind = way == Way::AllOnFullDevice ? 'l' : way == Way::NamesTaken ? 'd' : 0;
        if (!kind) return;
        EXPECT_EQ(KindAt("zapis.txt"), kind);
        EXPECT_EQ(KindAt("data/file.txt"), kind);
        for (int k = 0; k < TakenSnaps; ++k) EXPECT_EQ(KindAt(Snap(k)), kind) << Snap(k);
    }
};

TEST_P(UnwritableTest, TheGamePlaysOnThroughTheDayAndIntoTheNext)
{
    const Case& c = GetParam();
    std::optional<ReadOnly> readOnly;
    Block(c.way);
    if (c.way == Way::ReadOnlyFolder) {
        readOnly.emplace();
        if (!readOnly->binds) {
            readOnly.reset();
            GTEST_SKIP() << "the folder's modes do not bind here and the right to write cannot be given up; "
                            "the names taken stand for a folder the game cannot write to";
        }
    }

    CapturedOutput output;
    OpenLog();
    LogLine("LoadOpt();");
    Play(0, "m01");
    const Uint32 start = now;

    // The garden's day, F9 three times on the way: after one second, in the
    // middle and near the end, each a pass of the loop that goes on.
    const Uint32 shots[] = {1000, 150000, 290000};
    int taken = 0;
    while (!intermezzoPending && now - start < DayMs + 1000) {
        if (taken < 3 && now - start >= shots[taken]) {
            PressFor(SDLK_F9, c.way == Way::DiskFillsUp);
            EXPECT_EQ(snapCount, taken + 1) << "each F9 uses up a number";
            EXPECT_EQ(IsScreenPicture(Snap(taken)), c.pictures) << Snap(taken);
            if (KindAt(Snap(taken)) == 'f') {
                EXPECT_EQ(SizeOf(Snap(taken)), PictureBytes) << Snap(taken) << " left cut short";
            }
            taken += 1;
        } else {
            Pass();
        }
        ASSERT_FALSE(gameOver) << "Sammy died: the day cannot be seen to its end";
        ASSERT_EQ(menuActive, 0) << "the game left the garden";
    }
    EXPECT_EQ(taken, 3);

    // The day ends as designed: the intermezzo, and the marker where it can be made.
    ASSERT_EQ(intermezzoPending, 1) << "the garden's day did not end";
    EXPECT_GE(now - start, DayMs - 1000);
    EXPECT_EQ(KindAt("data/file.txt") == 'f' && SizeOf("data/file.txt") == 0, c.marker);
    Pass();
    Pass();
    EXPECT_EQ(intermezzoPending, 1) << "the intermezzo waits for a key";

    // Enter: the attic, played on for ten seconds, with one more F9.
    PressFor(SDLK_RETURN);
    EXPECT_EQ(intermezzoPending, 0);
    EXPECT_STREQ(mapName, "m02");
    const Uint32 attic = now;
    while (now - attic < 10000) Pass();
    PressFor(SDLK_F9, c.way == Way::DiskFillsUp);
    EXPECT_EQ(snapCount, 4);
    EXPECT_EQ(IsScreenPicture(Snap(3)), c.pictures);
    Pass();
    EXPECT_EQ(menuActive, 0);
    EXPECT_EQ(gameOver, 0);
    EXPECT_TRUE(actors[0].inUse) << "Sammy in the attic";

    readOnly.reset();   // the folder writable again, so that it can be looked at and removed

    // The designed message first where the case has one, and no other word
    // about a file (the level's own lines follow).
    const std::string out = output.Take();
    const size_t said = strlen(c.message);
    EXPECT_EQ(out.substr(0, said), c.message) << out;
    EXPECT_EQ(out.find("zapis", said), std::string::npos) << out;
    EXPECT_EQ(out.find("snap"), std::string::npos) << out;
    EXPECT_EQ(out.find("file.txt"), std::string::npos) << out;
    // A link to the full device is not read: it never ends.
    const std::string log = KindAt("zapis.txt") == 'f' ? ScratchFolder().Read("zapis.txt") : "";
    const bool kept = log.find("LoadOpt();\n") == 0 && log.find("m01.pcx\npo loadu\n") != std::string::npos &&
                      log.find("m02.pcx\npo loadu\n") != std::string::npos;
    EXPECT_EQ(kept, c.logKept) << log;
    // No picture cut short is left anywhere, and nothing put in the way was
    // taken away or written over.
    for (int k = 0; k < TakenSnaps; ++k) {
        if (KindAt(Snap(k)) == 'f') {
            EXPECT_TRUE(IsScreenPicture(Snap(k))) << Snap(k) << " is not a whole picture";
        }
    }
    ExpectStillInTheWay(c.way);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableTest, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

// A log whose disk fills up loses the lines that found no room, without a
// word, and takes the lines again once there is room.
TEST(UnwritableLog, ALogWhoseDiskFilledUpGoesOnOnceThereIsRoom)
{
    ScratchFolder folder;
    CapturedOutput output;
    OpenLog();
    {
        FillingDisk disk(true);
        for (int i = 0; i < 40000; ++i) LogLine("ClearPole();");   // 520000 bytes
    }
    LogLine("konec");
    EXPECT_EQ(output.Take(), "");
    const std::string log = folder.Read("zapis.txt");
    EXPECT_LE(log.size(), DiskLeft + 6);
    EXPECT_EQ(log.compare(0, 13, "ClearPole();\n"), 0);
    ASSERT_GE(log.size(), 6u);
    EXPECT_EQ(log.substr(log.size() - 6), "konec\n");
}

}  // namespace
