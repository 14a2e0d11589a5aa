// sound.h -- the mixer and the table of 22 sound effects, played by number.
//
// With the option noSound set, nothing here opens the device or a file, and
// PlaySfx plays nothing.
#pragma once

#include <SDL_mixer.h>

constexpr int SoundCount = 22;
constexpr int MixChannels = 50;

// Sound numbers.
enum SoundNumber {
    SfxCatAttack = 0,
    SfxCatDeath = 1,      // also every cursor move in the menus
    SfxCatSpawn = 2,
    SfxCrowAttack = 3,
    SfxCrowDeath = 4,
    SfxCrowSpawn = 5,
    SfxExplosion = 6,
    SfxGameOver = 7,
    SfxPennyFade = 8,
    SfxPickupBlue = 9,
    SfxPickupRed = 10,
    SfxPickupGreen = 11,
    SfxSammyHit = 12,     // also the menus' confirmation
    SfxStepSand = 13,     // 13..16
    SfxStepWood = 17,     // 17..20
    SfxMenu = 21,
};

// For the whole run; LoadAudio replaces them.
extern Mix_Chunk* sounds[SoundCount];
extern int channelCount;               // channels granted by the mixer

void init_audio();
void LoadAudio();
Mix_Chunk* LoadSound(const char* path);
void PlaySfx(int n);
void CheckChannels(int granted);       // ends the program unless all 50 were granted
