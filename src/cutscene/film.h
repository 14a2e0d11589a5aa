// film.h -- the cut-scene player: one MPEG-1 film on the game's screen,
// scaled to the film area over the stripe that carries its subtitles.
//
// The player takes over the loop until the film ends, the player presses
// Esc or Q, the window is asked to close or the console sends an interrupt.
// Space pauses and resumes. The callers close the game's mixer before and
// open it again after; during the film smpeg plays the sound itself.
#pragma once

#include <SDL.h>
#include <csignal>

// 0 keeps the film playing; the keys, the quit request and the interrupt
// handler set it.
extern volatile sig_atomic_t filmDone;

// How far smpeg had got when the last film ended: the frames it had counted
// and its clock, in seconds, which is the film's sound's (the picture keeps
// pace with it). For the film probe and the tests; the game reads neither.
extern int lastFilmFrames;
extern double lastFilmSeconds;

// Plays filmPath with the subtitles of subtitlePath. fullscreen has no
// effect; bilinear installs smpeg's smoothing filter; width and height only
// name the mode in the message for a missing screen; audio plays the film's
// sound. Returns 0. A film that cannot be opened ends the program with
// exit code 1235454, a missing screen with 2.
int PlayFilm(SDL_Surface* target, const char* filmPath, const char* subtitlePath, int fullscreen, int bilinear,
             int width, int height, int audio);

// What the front end and the loop do around a film: a black screen, the
// mixer closed, the subtitles read, the film with sound unless sound is
// off, and the mixer and the sounds back.
void PlayCutScene(int film);
