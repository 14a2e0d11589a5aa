// display.h -- how the game's picture reaches the display.
//
// The game draws every frame into `screen`, 800 x 600 x 16. Started with no
// option (full screen, scale 1, as designed) that picture is the display's
// own surface and ShowScreen is SDL_Flip. With any option `screen` is a
// picture of our own, the display is set to its own depth and ShowScreen
// copies every pixel into an N x N block of it (1 x 1 at scale 1), in the
// colour SDL's own conversion gives it, before it flips.
#pragma once

#include "shell/options.h"

#include <SDL.h>

// Where the game's picture lies on the display: the mode's size, each
// pixel's block and the picture's top-left corner.
struct Placement {
    int w, h;         // the video mode, in pixels
    int scale;        // each pixel of the picture an N x N block
    int x, y;         // the picture's top-left corner on the display
};

// With any option: a window is the picture at the asked scale; the full
// screen keeps the desktop's own mode (desktopW x desktopH, 0 when not
// known) and shows the picture sharp, centred on black, at the largest
// whole scale that fits it. A desktop smaller than the picture, or one of
// unknown size, gets a mode of the picture at the asked scale.
Placement PlaceOnDisplay(bool full, int askedScale, int desktopW, int desktopH);

// Sets the video mode the options ask for and points `screen` at the
// picture the game draws into. Null when the mode cannot be set.
SDL_Surface* OpenDisplay(const LaunchOptions& options);

void ShowScreen();                    // the whole picture onto the display
// A part of the picture onto the display; the film player calls it from
// its own thread after drawing a frame (same form as SDL_UpdateRect).
void ShowScreenPart(SDL_Surface* picture, int x, int y, unsigned w, unsigned h);
bool ScreenIsDisplay();               // `screen` is the display's own surface (scale 1)
bool ShownInWindow();                 // the display is a window just now

// Alt+Enter: a window becomes the full screen and back, at the same scale.
// What the picture holds is kept. False when the display could not switch
// (it then stays as it was).
bool SwitchFullScreen();

// Tests: the desktop's size forgotten, as before the first mode of a run
// (the next OpenDisplay with an option reads it again).
void ForgetDesktop();

// The window's title, "Sammy": set whenever the game shows in a window
// (full screen, as designed, no title is set; a film names itself).
void SetGameCaption();
// A network game's title says who plays whom (UTF-8); it is set at once,
// in a window or full screen. Null: "Sammy" again, as designed.
void SetGameTitle(const char* title);
void GameCaptionAgain();              // after a film, in a window the game opened
