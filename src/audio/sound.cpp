// sound.cpp -- opening the mixer, loading the samples, playing them.
#include "audio/sound.h"

#include "shell/clock.h"
#include "shell/config.h"
#include "shell/exits.h"
#include "shell/log.h"
#include "shell/paths.h"
#include "shell/record.h"

#include <cstdio>
#include <cstdlib>

Mix_Chunk* sounds[SoundCount] = {};
int channelCount = MixChannels;

void CheckChannels(int granted)
{
    if (granted != MixChannels) {
        LogLine("problem s Alkoaci");
        exit(ExitChannels);
    }
    channelCount = granted;
}

void AudioFailed(const char* label)
{
    fprintf(stderr, "%s: %s\n", label, SDL_GetError());
    exit(ExitCannotStart);
}

void init_audio()
{
    if (noSound) return;
    LogLine(" init_audio()");
    if (SDL_Init(SDL_INIT_AUDIO) < 0) AudioFailed("Problem");
    atexit(SDL_Quit);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == -1) AudioFailed("Mix_OpenAudio");
    CheckChannels(Mix_AllocateChannels(MixChannels));
    Mix_Volume(-1, volume);
    LogLine("LoadAudio();\n");
    LoadAudio();
    LogLine("konec init_audio()");
}

Mix_Chunk* LoadSound(const char* path)
{
    SDL_RWops* stream = OpenRWops(path, "rb");
    Mix_Chunk* chunk = stream ? Mix_LoadWAV_RW(stream, 1) : nullptr;
    if (!chunk) {
        SDL_Quit();
        char line[256];
        snprintf(line, sizeof line, "Zvuk %s nebyl nahran.\n", path);
        LogLine(line);
        Delay(2000);
        exit(ExitNotPlayable);
    }
    return chunk;
}

void LoadAudio()
{
    if (noSound) return;
    LogLine("LoadingAudio\n");
    for (const SoundFile& f : soundFiles) {
        char path[64];
        snprintf(path, sizeof path, "%s%s", SoundFolder, f.name);
        Mix_Chunk* chunk = LoadSound(path);
        // A sample that is replaced is freed first, so reloading after a film
        // does not leak the previous set.
        if (sounds[f.number]) Mix_FreeChunk(sounds[f.number]);
        sounds[f.number] = chunk;
    }
}

void PlaySfx(int n)
{
    int channel = -1;   // the channel it plays on
    // While the mixer is closed (around a film) there is nothing to play on.
    if (!noSound && n >= 0 && n < SoundCount && sounds[n] && Mix_QuerySpec(nullptr, nullptr, nullptr))
        channel = Mix_PlayChannelTimed(-1, sounds[n], 0, -1);
    if (recordOn) RecordPlay(n, noSound, channel);
}

void PauseSounds()
{
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_Pause(-1);
}

void ResumeSounds()
{
    if (Mix_QuerySpec(nullptr, nullptr, nullptr)) Mix_Resume(-1);
}
