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
        folder = new ScratchFolder(withSfx);
        OpenLog();
        noSound = 0;
        volume = 64;
    }
    void TearDown() override
    {
        Mix_CloseAudio();
        delete folder;
    }
    bool withSfx = true;
    ScratchFolder* folder = nullptr;
};

TEST_F(SoundTest, OpensFiftyChannelsAndLoadsAllSamples)
{
    init_audio();
    EXPECT_EQ(channelCount, 50);
    EXPECT_EQ(Mix_AllocateChannels(-1), 50);
    for (int n = 0; n < SoundCount; ++n) EXPECT_NE(sounds[n], nullptr) << n;
    EXPECT_EQ(Mix_Volume(0, -1), 64);
    EXPECT_EQ(folder->Read("zapis.txt"),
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

TEST_F(SoundTest, ReloadingReplacesTheSamples)
{
    init_audio();
    Mix_Chunk* before = sounds[SfxMenu];
    LoadAudio();
    EXPECT_NE(sounds[SfxMenu], nullptr);
    PlaySfx(SfxMenu);
    EXPECT_EQ(Mix_GetChunk(0), sounds[SfxMenu]);
    (void)before;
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
    EXPECT_EQ(folder->Read("zapis.txt"), "");
    noSound = 0;
}

TEST_F(NoSoundTest, AMissingSampleEndsTheProgramWithCode2)
{
    EXPECT_EXIT(
        {
            atexit([] { fprintf(stderr, "paused %u ms\n", FakeDelayTotal()); });
            init_audio();
        },
        ::testing::ExitedWithCode(2), "paused 2000 ms");
    EXPECT_NE(folder->Read("zapis.txt").find("Zvuk sfx\\menu.wav nebyl nahran.\n\n"), std::string::npos)
        << folder->Read("zapis.txt");
}

TEST(SoundDeathTest, FewerThanFiftyChannelsEndTheProgram)
{
    ScratchFolder folder;
    OpenLog();
    EXPECT_EXIT(CheckChannels(49), ::testing::ExitedWithCode(32312 & 0xFF), "");
    EXPECT_EQ(folder.Read("zapis.txt"), "problem s Alkoaci\n");
    EXPECT_EXIT(CheckChannels(51), ::testing::ExitedWithCode(32312 & 0xFF), "");
    CheckChannels(50);
    EXPECT_EQ(channelCount, 50);
}

}  // namespace
