// config_test.cpp -- the label:value reader, the options and the tuning sets.
#include "support.h"

#include "shell/config.h"
#include "shell/state.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include <cstdio>
#include <vector>

namespace {

// Reads `count` values from a file holding `text`.
std::vector<int> ReadAll(const std::string& text, int count)
{
    FILE* f = tmpfile();
    fputs(text.c_str(), f);
    // Writing left the position at the end of the file; reading must begin at the start.
    rewind(f);
    SetConfigFile(f);
    std::vector<int> values;
    for (int i = 0; i < count; ++i) values.push_back(ReadValue());
    // The reader is detached before the file is closed, or it would keep a pointer to a closed
    // stream.
    SetConfigFile(nullptr);
    fclose(f);
    return values;
}

// The length of expected also decides how many values are read, so extra -1 entries ask for values
// past the end of the text.
struct ReadCase {
    const char* what;
    const char* text;
    std::vector<int> expected;
};

// Reading skips to the next colon and takes the number after it; whatever follows counts as part
// of the next label. In "time: 10:30 ms" the first read gives 10, the second stops at the colon
// before 30, and " ms" with the next line's label leads to 7. A failed read gives -1 and does not
// hold up the one after it.
const ReadCase readCases[] = {
    {"one value a line", "a: 1\nb: 2\nc: 3\n", {1, 2, 3}},
    {"colon in a label ends the label", "time: 10:30 ms\nnext: 7\n", {10, 30, 7}},
    {"negative values", "x: -5\ny:-12\n", {-5, -12}},
    {"missing values read -1", "only: 4\n", {4, -1, -1}},
    {"line breaks before the number", "label:\n\n  42\n", {42}},
    {"text after the number is skipped", "a: 5 ms (five)\nb: 6\n", {5, 6}},
    {"no colon at all", "no values here\n", {-1}},
    {"empty file", "", {-1, -1}},
    {"text that is not a number reads -1, the next value still reads", "a: abc\nb: 9\n", {-1, 9}},
    {"a sign without digits reads -1", "a: - x\nb: 3\n", {-1, 3}},
};

class ReadValueTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ReadValueTest, ReadsValuesInFileOrder)
{
    const ReadCase& c = GetParam();
    EXPECT_EQ(ReadAll(c.text, int(c.expected.size())), c.expected) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Texts, ReadValueTest, ::testing::ValuesIn(readCases));

TEST(ReadValue, WithoutAnOpenFileReadsMinusOne)
{
    // Other tests may have left a file set, so the reader is explicitly given none.
    SetConfigFile(nullptr);
    EXPECT_EQ(ReadValue(), -1);
}

TEST(Tuning, ExtraLinesAfterTheSixthValueAreNotRead)
{
    ScratchFolder folder;
    // Values are taken by position, not by label: the names here are single letters, while other
    // tests use whole words for the same places. The seventh line must neither replace the sixth
    // value nor shift any other.
    folder.Write("data/SetSin.txt", "r: 1\nb: 2\ng: 3\np: 4\ne: 5\nz: 6\nextra: 99\n");
    LoadTuning();
    EXPECT_EQ(soloSet.redMs, 1);
    EXPECT_EQ(soloSet.paralysisMs, 6);
}

// StartGameMode copies one of the two loaded sets into the live globals, mode 0 the solo set and
// mode 1 the two-player set. The files hold different numbers, so a copy from the wrong set would
// show.
TEST(Tuning, ApplyTuningCopiesTheSetOfTheMode)
{
    ScratchFolder folder;
    folder.Write("data/SetSin.txt", "r: 1\nb: 2\ng: 3\np: 4\ne: 5\nz: 6\n");
    folder.Write("data/SetMul.txt", "r: 10\nb: 20\ng: 30\np: 40\ne: 50\nz: 60\n");
    LoadTuning();
    StartGameMode(0);
    EXPECT_EQ((std::vector<int>{redMs, blueMs, greenMs, playerStepMs, enemyStepMs, paralysisMs}),
              (std::vector<int>{1, 2, 3, 4, 5, 6}));
    StartGameMode(1);
    EXPECT_EQ(twoPlayer, 1);
    EXPECT_EQ((std::vector<int>{redMs, blueMs, greenMs, playerStepMs, enemyStepMs, paralysisMs}),
              (std::vector<int>{10, 20, 30, 40, 50, 60}));
    // The mode and the live values are globals that outlast this test, so the solo mode is put
    // back.
    StartGameMode(0);
}

TEST(Tuning, AFileThatCannotBeOpenedKeepsItsSet)
{
    ScratchFolder folder;
    folder.Write("data/SetSin.txt", "r: 1\nb: 2\ng: 3\np: 4\ne: 5\nz: 6\n");
    folder.Write("data/SetMul.txt", "r: 10\nb: 20\ng: 30\np: 40\ne: 50\nz: 60\n");
    LoadTuning();
    // The first load filled both sets. Now one file is gone and the other changed, so the second
    // load must renew the solo set to 7 and leave the two-player set at its earlier 10 to 60.
    remove((folder.path() + "/data/SetMul.txt").c_str());
    folder.Write("data/SetSin.txt", "r: 7\nb: 7\ng: 7\np: 7\ne: 7\nz: 7\n");
    LoadTuning();
    EXPECT_EQ(soloSet.redMs, 7);
    EXPECT_EQ(duoSet.redMs, 10);
    EXPECT_EQ(duoSet.paralysisMs, 60);
}

TEST(Tuning, TheShippedFilesHoldSixSensibleDurations)
{
    // Nothing is written into this folder, so the load reads the tuning files as they come with
    // it.
    ScratchFolder folder;
    LoadTuning();
    for (const TuningSet* s : {&soloSet, &duoSet}) {
        EXPECT_GE(s->redMs, 2000);
        EXPECT_GE(s->blueMs, 2000);
        EXPECT_GE(s->greenMs, 2000);
        EXPECT_GT(s->playerStepMs, 0);
        EXPECT_GT(s->enemyStepMs, 0);
        EXPECT_GT(s->paralysisMs, 0);
    }
}

TEST(Options, ReadsTheThreeOptions)
{
    ScratchFolder folder;
    folder.Write("data/opt.txt", "sound off: 1\nvolume: 64\nfilms: 0\n");
    LoadOpt();
    EXPECT_EQ(noSound, 1);
    EXPECT_EQ(volume, 64);
    EXPECT_EQ(filmsOn, 0);
}

// The third read finds no value and its -1 is stored as it is, unlike a missing volume, which is
// replaced.
TEST(Options, TwoLinesMeanFilmsOn)
{
    ScratchFolder folder;
    folder.Write("data/opt.txt", "sound off: 0\nvolume: 64\n");
    LoadOpt();
    EXPECT_EQ(filmsOn, -1);
}

TEST(Options, TheShippedOptionsPlaySoundAtAModerateVolumeWithFilms)
{
    ScratchFolder folder;
    // The scratch copy has films off; the shipped file is read here.
    const std::string shipped = "cp '" + GameDir() + "/data/opt.txt' data/opt.txt";
    // The target path is relative to the scratch folder. If the copy failed, the folder's own file
    // with films off would be read instead, so the test stops here.
    ASSERT_EQ(system(shipped.c_str()), 0);
    LoadOpt();
    EXPECT_EQ(noSound, 0);
    // Both bounds are exclusive; 128 is the highest volume the options accept.
    EXPECT_GT(volume, 16);
    EXPECT_LT(volume, 128);
    EXPECT_EQ(filmsOn, 1);
}

// An edited file: each value the game cannot use is named in one line on
// standard output and the shipped value stands in; values at the edges of
// their range are kept without a word.
struct EditCase {
    const char* what;
    const char* file;          // in the scratch folder's data
    const char* text;
    // A pointer to a member lets a row name the field without naming the set, which follows from
    // the file name. Each row fills either this or option, and the one that is not null also
    // decides which loader runs.
    int TuningSet::*field;     // the tuning value looked at, or null for an option
    int* option;               // the option looked at, or null
    int expected;
    const char* message;       // the whole output, "" for none
};

// Three messages occur: for a value out of range, for a missing one and for text that is no
// number. The first two kinds of bad text repeat the label as the file has it. Volume must lie in
// 0 to 128 and times in 0 to 2147483647, while a switch takes any int. The lowest int is written
// as -2147483647 - 1 because 2147483648 does not fit an int before the minus is applied. In the
// file with one line, only the missing volume is reported, not the missing films option.
const EditCase editCases[] = {
    {"a negative volume", "opt.txt", "Bez zvuku: 0\nHlasitost (0 az 128): -1\nFilmy: 0\n", nullptr, &volume, 80,
     "data\\opt.txt: Hlasitost (0 az 128): -1 nelze pouzit, plati 80\n"},
    {"a volume over the top", "opt.txt", "Bez zvuku: 0\nHlasitost: 129\nFilmy: 0\n", nullptr, &volume, 80,
     "data\\opt.txt: Hlasitost: 129 nelze pouzit, plati 80\n"},
    {"no volume at all", "opt.txt", "Bez zvuku: 0\n", nullptr, &volume, 80, "data\\opt.txt: hodnota chybi, plati 80\n"},
    {"a volume that is not a number", "opt.txt", "Bez zvuku: 0\nHlasitost: hlasite\nFilmy: 0\n", nullptr, &volume, 80,
     "data\\opt.txt: Hlasitost: neni cislo, plati 80\n"},
    {"silence is kept", "opt.txt", "Bez zvuku: 0\nHlasitost: 0\nFilmy: 0\n", nullptr, &volume, 0, ""},
    {"full volume is kept", "opt.txt", "Bez zvuku: 0\nHlasitost: 128\nFilmy: 0\n", nullptr, &volume, 128, ""},
    {"a switch that does not fit an int", "opt.txt", "Bez zvuku: 2147483648\nHlasitost: 80\nFilmy: 0\n", nullptr,
     &noSound, 0, "data\\opt.txt: Bez zvuku: 2147483648 nelze pouzit, plati 0\n"},
    {"the lowest int is a switch like any", "opt.txt", "Bez zvuku: -2147483648\nHlasitost: 80\nFilmy: 0\n", nullptr,
     &noSound, -2147483647 - 1, ""},
    {"a paralysis that would never end", "SetSin.txt", "r: 1\nb: 2\ng: 3\np: 4\ne: 5\nOchromeni (ms): -1\n",
     &TuningSet::paralysisMs, nullptr, 2500, "data\\SetSin.txt: Ochromeni (ms): -1 nelze pouzit, plati 2500\n"},
    {"a step time that would stop a player", "SetMul.txt", "r: 1\nb: 2\ng: 3\nKrok hrace: -1\ne: 5\nz: 6\n",
     &TuningSet::playerStepMs, nullptr, 14, "data\\SetMul.txt: Krok hrace: -1 nelze pouzit, plati 14\n"},
    {"a huge time that would wrap", "SetSin.txt", "Cervena: 99999999999\nb: 2\ng: 3\np: 4\ne: 5\nz: 6\n",
     &TuningSet::redMs, nullptr, 10000, "data\\SetSin.txt: Cervena: 99999999999 nelze pouzit, plati 10000\n"},
    {"one past the largest int", "SetMul.txt", "r: 1\nb: 2\ng: 3\np: 4\nKrok nepritele: 2147483648\nz: 6\n",
     &TuningSet::enemyStepMs, nullptr, 15, "data\\SetMul.txt: Krok nepritele: 2147483648 nelze pouzit, plati 15\n"},
    {"a file that ends early", "SetMul.txt", "r: 1\nb: 2\ng: 3\np: 4\ne: 5\n", &TuningSet::paralysisMs, nullptr,
     2000, "data\\SetMul.txt: hodnota chybi, plati 2000\n"},
    {"a time of nothing is kept", "SetSin.txt", "r: 1\nb: 2\ng: 3\np: 0\ne: 5\nz: 6\n", &TuningSet::playerStepMs,
     nullptr, 0, ""},
    {"the largest int is kept", "SetSin.txt", "r: 1\nb: 2\ng: 3\np: 4\ne: 5\nz: 2147483647\n",
     &TuningSet::paralysisMs, nullptr, 2147483647, ""},
};

// The parameter interface is added to GameTest, so each row runs as its own test with that
// fixture.
class EditedFile : public GameTest, public ::testing::WithParamInterface<EditCase> {};

TEST_P(EditedFile, AValueTheGameCannotUseIsNamedAndTheShippedOneStandsIn)
{
    const EditCase& c = GetParam();
    ScratchFolder().Write(std::string("data/") + c.file, c.text);
    ::testing::internal::CaptureStdout();
    if (c.option) {
        LoadOpt();
    } else {
        LoadTuning();
    }
    // Text still in the stdio buffer has to reach the capture before it is read.
    fflush(stdout);
    const std::string out = ::testing::internal::GetCapturedStdout();
    if (c.option) {
        EXPECT_EQ(*c.option, c.expected) << c.what;
    } else {
        const TuningSet& set = std::string(c.file) == "SetMul.txt" ? duoSet : soloSet;
        // The field pointer is applied to the set chosen by file name: SetMul.txt fills duoSet,
        // SetSin.txt fills soloSet.
        EXPECT_EQ(set.*c.field, c.expected) << c.what;
    }
    // The whole output is compared, so a second message, or any message where none is expected,
    // fails too.
    EXPECT_EQ(out, c.message) << c.what;
}

INSTANTIATE_TEST_SUITE_P(Values, EditedFile, ::testing::ValuesIn(editCases));

// The live values follow: a refused step time leaves the players walking.
TEST_F(GameTest, ARefusedStepTimeLeavesThePlayerWalkingAtTheShippedPace)
{
    // Replacement works value by value: the three negative times are refused, while the first
    // three lines of the same file are kept, as redMs shows at the end.
    ScratchFolder().Write("data/SetSin.txt", "r: 1\nb: 2\ng: 3\np: -1\ne: -7\nz: -1\n");
    ::testing::internal::CaptureStdout();
    // Output is captured here only to keep the three messages out of the test log.
    LoadTuning();
    ::testing::internal::GetCapturedStdout();
    // LoadTuning fills the sets; the live values change when the mode is started.
    StartGameMode(0);
    EXPECT_EQ(playerStepMs, ShippedSoloSet.playerStepMs);
    EXPECT_EQ(enemyStepMs, ShippedSoloSet.enemyStepMs);
    EXPECT_EQ(paralysisMs, ShippedSoloSet.paralysisMs);
    EXPECT_EQ(redMs, 1);
}

}  // namespace
