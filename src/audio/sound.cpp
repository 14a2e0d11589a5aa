// sound.cpp -- opening the mixer, loading the samples, playing them.
#include "audio/sound.h"

#include "shell/clock.h"
#include "shell/config.h"
#include "shell/log.h"
#include "shell/paths.h"

#include <cstdio>
#include <cstdlib>

Mix_Chunk* sounds[SoundCount] = {};
int channelCount = MixChannels;

void CheckChannels(int granted)
{
    if (granted != MixChannels) {
        LogLine("problem s Alkoaci");
        exit(32312);
    }
    channelCount = granted;
}

void init_audio()
{
    if (noSound) return;
    LogLine(" init_audio()");
    if (SDL_Init(SDL_INIT_AUDIO) < 0) {
        fprintf(stderr, "Problem: %s\n", SDL_GetError());
        exit(1);
    }
    atexit(SDL_Quit);
    if (Mix_OpenAudio(22050, AUDIO_S16LSB, 2, 1024) == -1) {
        fprintf(stderr, "Mix_OpenAudio: %s\n", SDL_GetError());
        exit(1);
    }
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
        exit(2);
    }
    return chunk;
}

void LoadAudio()
{
    if (noSound) return;
    LogLine("LoadingAudio\n");
    struct Entry {
        int number;
        const char* path;
    };
    static const Entry table[] = {
        {21, "sfx\\menu.wav"},         {3, "sfx\\crow_attack.wav"},   {4, "sfx\\crow_death.wav"},
        {5, "sfx\\crow_spawn.wav"},    {0, "sfx\\cat_attack.wav"},    {1, "sfx\\cat_death.wav"},
        {2, "sfx\\cat_spawn.wav"},     {6, "sfx\\explo.wav"},         {7, "sfx\\gameover.wav"},
        {8, "sfx\\penny_fade.wav"},    {9, "sfx\\pickup_blue.wav"},   {10, "sfx\\pickup_red.wav"},
        {11, "sfx\\pickup_green.wav"}, {12, "sfx\\sammy_hit.wav"},    {13, "sfx\\step_sand1.wav"},
        {14, "sfx\\step_sand2.wav"},   {15, "sfx\\step_sand3.wav"},   {16, "sfx\\step_sand4.wav"},
        {17, "sfx\\step_wood1.wav"},   {18, "sfx\\step_wood2.wav"},   {19, "sfx\\step_wood3.wav"},
        {20, "sfx\\step_wood4.wav"},
    };
    for (const Entry& e : table) {
        Mix_Chunk* chunk = LoadSound(e.path);
        // A sample that is replaced is freed first, so reloading after a film
        // does not leak the previous set.
        if (sounds[e.number]) Mix_FreeChunk(sounds[e.number]);
        sounds[e.number] = chunk;
    }
}

void PlaySfx(int n)
{
    if (noSound || n < 0 || n >= SoundCount || !sounds[n]) return;
    Mix_PlayChannelTimed(-1, sounds[n], 0, -1);
}
