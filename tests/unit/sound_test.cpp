// sound_test.cpp -- opening the mixer, loading the table, playing by number.
#include "support.h"

#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/log.h"

#include <gtest/gtest.h>

namespace {

class SoundTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        (void)ScratchFolder(withSfx);   // without sfx when the test asks
        OpenLog();
        noSound = 0;
        volume = 64;
    }
    void TearDown() override
    {
        Mix_CloseAudio();
    }
    bool withSfx = true;
};

TEST_F(SoundTest, OpensFiftyChannelsAndLoadsAllSamples)
{
    init_audio();
    EXPECT_EQ(channelCount, 50);
    EXPECT_EQ(Mix_AllocateChannels(-1), 50);
    for (int n = 0; n < SoundCount; ++n) EXPECT_NE(sounds[n], nullptr) << n;
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(ScratchFolder().Read("zapis.txt"),
              " init_audio()\nLoadAudio();\n\nLoadingAudio\n\nkonec init_audio()\n");
}

TEST_F(SoundTest, AFifthyFirstOverlappingSoundDoesNotPlay)
{
    init_audio();
    for (int i = 0; i < 50; ++i) PlaySfx(SfxExplosion);
    EXPECT_EQ(Mix_Playing(-1), 50);
    PlaySfx(SfxCatDeath);
    EXPECT_EQ(Mix_Playing(-1), 50);
    for (int c = 0; c < 50; ++c) EXPECT_EQ(Mix_GetChunk(c), sounds[SfxExplosion]);
}

// After a film the whole table is loaded again; the samples it replaces
// must be given back, or every film would keep a set of them for good.
TEST_F(SoundTest, ReloadingReplacesTheSamplesAndFreesTheOldOnes)
{
    init_audio();
    LoadAudio();
    size_t before = HeapInUse();
    for (int i = 0; i < 4; ++i) LoadAudio();
    size_t after = HeapInUse();
    size_t oneSet = 0;
    for (Mix_Chunk* c : sounds) oneSet += c->alen;
    EXPECT_LT(after, before + oneSet / 2) << "four reloads kept " << (after - before) << " bytes";
    for (int n = 0; n < SoundCount; ++n) ASSERT_NE(sounds[n], nullptr) << n;
    PlaySfx(SfxMenu);
    EXPECT_EQ(Mix_GetChunk(0), sounds[SfxMenu]);
}

TEST_F(SoundTest, OutOfRangeNumbersPlayNothing)
{
    init_audio();
    PlaySfx(-1);
    PlaySfx(SoundCount);
    EXPECT_EQ(Mix_Playing(-1), 0);
}

class NoSoundTest : public SoundTest {
protected:
    NoSoundTest() { withSfx = false; }
    // Whatever an earlier test left open, this one starts with no audio.
    void SetUp() override
    {
        SoundTest::SetUp();
        Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
};

TEST_F(NoSoundTest, WithNoSoundNothingOpensAndAMissingFolderDoesNotMatter)
{
    noSound = 1;
    Mix_Chunk* kept[SoundCount];
    for (int n = 0; n < SoundCount; ++n) kept[n] = sounds[n];
    init_audio();
    LoadAudio();
    PlaySfx(SfxCatDeath);
    EXPECT_EQ(SDL_WasInit(SDL_INIT_AUDIO), 0u);
    for (int n = 0; n < SoundCount; ++n) EXPECT_EQ(sounds[n], kept[n]);
    EXPECT_EQ(ScratchFolder().Read("zapis.txt"), "");
    noSound = 0;
}

// Fewer than 50 is a row of the fatal paths; more is as wrong.
TEST(SoundDeathTest, OnlyFiftyChannelsAreAccepted)
{
    ScratchFolder folder;
    OpenLog();
    EXPECT_EXIT(CheckChannels(51), ::testing::ExitedWithCode(32312 & 0xFF), "");
    EXPECT_EQ(folder.Read("zapis.txt"), "problem s Alkoaci\n");
    CheckChannels(50);
    EXPECT_EQ(channelCount, 50);
}

}  // namespace
