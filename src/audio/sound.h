// sound.h -- the mixer and the table of 22 sound effects, played by number.
//
// With the option noSound set, nothing here opens the device or a file, and
// PlaySfx plays nothing.
#pragma once

#include "shell/manifest.h"

#include <SDL_mixer.h>

constexpr int MixChannels = 50;

// For the whole run; LoadAudio replaces them.
extern Mix_Chunk* sounds[SoundCount];
extern int channelCount;               // channels granted by the mixer

void init_audio();
void LoadAudio();
Mix_Chunk* LoadSound(const char* path);
void PlaySfx(int n);
// A paused game holds every sound where it is, and lets them go on again.
void PauseSounds();
void ResumeSounds();
void CheckChannels(int granted);       // ends the program unless all 50 were granted
// Audio or the mixer could not start: "<label>: <SDL's error>" on the
// error stream, exit(1).
[[noreturn]] void AudioFailed(const char* label);
