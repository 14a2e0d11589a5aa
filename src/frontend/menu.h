// menu.h -- the front end: main menu, game menu, help and credits, the
// two-player settings and the map choice.
#pragma once

#include "shell/graphics.h"

#include <SDL.h>

// The front-end screens (GameScreen). The numbers are the game's own; 8, 9
// and 12 are not used.
enum ScreenId {
    ScreenMainOnePlayer = 1,     // main menu, first item highlighted
    ScreenMainTwoPlayers = 2,
    ScreenMainQuit = 3,
    ScreenGamePlay = 4,          // game menu, "Hrát" highlighted
    ScreenGameCredits = 5,
    ScreenGameHelp = 6,
    ScreenGameBack = 7,
    ScreenCredits = 10,          // the credits picture
    ScreenHelp = 11,             // the help picture
    ScreenSettings = 13,         // two-player settings
    ScreenMapChoice = 14,        // map choice, once the garden has been survived
};

enum SettingsItem {
    SettingsNone = 0,
    SettingsLimit = 1,
    SettingsMap = 2,
    SettingsStart = 3,
};

// For the whole run (ResetFrontEnd); games do not reset them.
extern Uint32 inputReady;            // keys are read once at least 1 ms has passed since this
extern int settingsSelection;        // SettingsItem highlighted on screen 13
extern int duoMapFirst;              // two-player map switch: set = "m01", clear = "m02"
extern int choiceMapFirst;           // map-choice switch: set = "m01", clear = "m02"
extern MenuItem menuBars[4];         // highlighted game-menu items of screens 4-7

void ResetFrontEnd();                // the values above as a run starts
void LoadMenuPictures();
void UpdateMenu();

// The two-player settings screen, for a network duel's front end too.
void DrawSettingsScreen();
// Whether the front end reads keys this pass (at least 1 ms since it last
// did, and no move holding them): the pass's time is taken when so.
bool FrontEndKeysReady();
enum SettingsAsk { SettingsAskNothing, SettingsAskBack, SettingsAskStart };
// The settings screen's keys: the selection, the limit and the map change
// in place; Esc and Enter on "start" are asked for (SettingsAsk).
int SettingsScreenKeys();
// The duel on the chosen map to the chosen limit, started now.
void StartDuel();
