// menu.h -- the front end: main menu, game menu, help and credits, the
// two-player settings and the map choice.
//
// Screens (GameScreen): 1-3 main menu (one player, two players, quit),
// 4-7 game menu (play, credits, help, back), 10 credits, 11 help,
// 13 two-player settings, 14 map choice.
#pragma once

#include "shell/graphics.h"

#include <SDL.h>

enum SettingsItem {
    SettingsNone = 0,
    SettingsLimit = 1,
    SettingsMap = 2,
    SettingsStart = 3,
};

// For the whole run.
extern Uint32 inputReady;            // keys are read once at least 1 ms has passed since this
extern int settingsSelection;        // SettingsItem highlighted on screen 13
extern int duoMapFirst;              // two-player map switch: set = "m01", clear = "m02"
extern int choiceMapFirst;           // map-choice switch: set = "m01", clear = "m02"
extern MenuItem menuBars[4];         // highlighted game-menu items of screens 4-7

void LoadMenuPictures();
void UpdateMenu();
