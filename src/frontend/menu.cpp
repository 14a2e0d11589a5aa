// menu.cpp -- drawing the front-end screens and moving between them.
#include "frontend/menu.h"

#include "audio/sound.h"
#include "cutscene/film.h"
#include "input/input.h"
#include "level/start.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/exits.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "world/bonus.h"
#include "world/level.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

Uint32 inputReady = 0;
int settingsSelection = SettingsNone;
int duoMapFirst = 0;
int choiceMapFirst = 0;
MenuItem menuBars[4] = {};

namespace {

// Pictures, loaded once at start-up.
SDL_Surface* menuBackground = nullptr;     // screens 4-7
SDL_Surface* creditsPicture = nullptr;     // screen 10
SDL_Surface* helpPicture = nullptr;        // screen 11
SDL_Surface* mainMenuPictures[3] = {};     // screens 1-3
SDL_Surface* settingsPicture = nullptr;    // screen 13
SDL_Surface* smallFrame = nullptr;         // highlight of the limit and of start
SDL_Surface* largeFrame = nullptr;         // highlight of a map thumbnail
SDL_Surface* mapThumbnails = nullptr;      // "m01" and "m02" side by side

// Pauses reading keys for `ms` after a move.
void Hold(Uint32 ms) { inputReady += ms; }

// The settings items in screen order, for moving the selection: Down goes
// to the next item, Up to the one before, both round the ends.
int NextSetting(int item, int step)
{
    if (item == SettingsNone) return item;
    return (item - SettingsLimit + step + 3) % 3 + SettingsLimit;
}

void DrawAt(SDL_Surface* picture, const ScreenRect& r) { DrawPicture(picture, r.x, r.y); }

void DrawSettings()
{
    DrawPicture(settingsPicture, 0, 0);
    const ScreenRect& well = MapWellRect;
    DrawPictureFrame(mapThumbnails, well.x, well.y, well.w, well.h, duoMapFirst ? 0 : well.w, 0);
    if (settingsSelection == SettingsLimit) DrawAt(smallFrame, LimitWellRect);
    if (settingsSelection == SettingsMap) DrawAt(largeFrame, MapWellRect);
    if (settingsSelection == SettingsStart) DrawAt(smallFrame, StartButtonRect);
    // Right-aligned; the limit never has more than three digits.
    int digits = std::min(DigitCount(deathLimit), 3);
    DrawNumber(LimitNumberX[digits - 1], LimitNumberY, deathLimit);
}

void DrawMapChoice()
{
    SDL_FillRect(screen, nullptr, 0);
    DrawAt(mapThumbnails, MapChoiceRect);
    DrawPicture(largeFrame, choiceMapFirst ? MapChoiceFrameFirstX : MapChoiceFrameSecondX, MapChoiceRect.y);
}

void DrawScreen()
{
    if (GameScreen >= ScreenGamePlay && GameScreen <= ScreenGameBack) DrawPicture(menuBackground, 0, 0);
    switch (GameScreen) {
    case ScreenMainOnePlayer:
    case ScreenMainTwoPlayers:
    case ScreenMainQuit:
        SDL_FillRect(screen, nullptr, 0);
        DrawAt(mainMenuPictures[GameScreen - ScreenMainOnePlayer], MainMenuPictureRect);
        break;
    case ScreenGamePlay:
    case ScreenGameCredits:
    case ScreenGameHelp:
    case ScreenGameBack: DrawMenuItem(menuBars[GameScreen - ScreenGamePlay]); break;
    case ScreenCredits: DrawPicture(creditsPicture, 0, 0); break;
    case ScreenHelp: DrawPicture(helpPicture, 0, 0); break;
    case ScreenSettings: DrawSettings(); break;
    case ScreenMapChoice: DrawMapChoice(); break;
    default: break;
    }
}

void MainMenuKeys()
{
    if (ActionDown(ActionBack)) {
        GameScreen = ScreenMainQuit;
    } else if (TakeActions(ActionMenuUp)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == ScreenMainOnePlayer ? ScreenMainQuit : GameScreen - 1;
    } else if (TakeActions(ActionMenuDown, ActionMenuLeft)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == ScreenMainQuit ? ScreenMainOnePlayer : GameScreen + 1;
    }
    // Enter is read on every pass, also after a move above.
    if (TakeActions(ActionChoose)) {
        PlaySfx(SfxSammyHit);
        if (GameScreen == ScreenMainOnePlayer) {
            GameScreen = ScreenGamePlay;
        } else if (GameScreen == ScreenMainTwoPlayers) {
            GameScreen = ScreenSettings;
            settingsSelection = SettingsLimit;
        } else if (GameScreen == ScreenMainQuit) {
            exit(ExitQuit);
        }
    }
}

// The story's film before the garden, when films are on.
void PlayIntro()
{
    if (filmsOn) PlayCutScene(FilmIntro);
}

// Every start from the menus: the mode and its tuning, the map, the level,
// and the menu gone.
void StartGame(int twoPlayers, const char* map)
{
    StartGameMode(twoPlayers);
    SetMapName(map);
    LoadLevel(mapName);
    menuActive = 0;
}

// "Hrát" before the garden has been survived: the first day, from the start.
void StartGarden()
{
    PlayIntro();
    TakeActionsQuietly(ActionChoose);
    set_bonus_probability(5, 7, 3);
    StartGame(0, mapRules[GardenMap].name);
}

void GameMenuKeys()
{
    if (TakeActions(ActionMenuUp)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == ScreenGamePlay ? ScreenGameBack : GameScreen - 1;
    } else if (TakeActions(ActionMenuDown)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == ScreenGameBack ? ScreenGamePlay : GameScreen + 1;
    } else if (TakeActions(ActionChoose)) {
        // Once the garden has been survived, a marker file opens the map
        // choice instead of the garden. The press is used up here, or a held
        // Enter would confirm the choice on the next pass.
        if (GameScreen == ScreenGamePlay) {
            if (FILE* marker = OpenFile(ProgressMarkerFile, "r")) {
                fclose(marker);
                GameScreen = ScreenMapChoice;
            } else {
                StartGarden();
            }
        } else if (GameScreen == ScreenGameCredits) {
            GameScreen = ScreenCredits;
        } else if (GameScreen == ScreenGameHelp) {
            GameScreen = ScreenHelp;
        } else if (GameScreen == ScreenGameBack) {
            GameScreen = ScreenMainOnePlayer;
        }
    } else if (TakeActions(ActionBack)) {
        PlaySfx(SfxSammyHit);
        GameScreen = ScreenGameBack;
    }
}

// Credits and help go back to their item of the game menu.
void PictureScreenKeys(int back)
{
    if (TakeActions(ActionBack, ActionChoose)) {
        PlaySfx(SfxSammyHit);
        GameScreen = back;
    }
}

}  // namespace

// The duel starts from the settings screen on the chosen map.
void StartDuel()
{
    TakeActionsQuietly(ActionStart);
    PlaySfx(SfxSammyHit);
    settingsSelection = SettingsNone;
    set_bonus_probability(5, 5, 5);
    StartGame(1, mapRules[duoMapFirst ? GardenMap : AtticMap].name);
}

namespace {

// Left and Right on the limit or the map. Returns whether the key acted:
// with start (or nothing) selected it does nothing, and the rows below it
// are still tested.
bool SettingsSideways(int step)
{
    if (settingsSelection == SettingsMap) {
        duoMapFirst = !duoMapFirst;
        Hold(500);
        return true;
    }
    if (settingsSelection == SettingsLimit) {
        Hold(50);
        if (step < 0 && deathLimit > 0) deathLimit -= 1;
        if (step > 0 && deathLimit < DeathLimitMax) deathLimit += 1;
        return true;
    }
    return false;
}

void SettingsKeys()
{
    switch (SettingsScreenKeys()) {
    case SettingsAskBack: GameScreen = ScreenMainTwoPlayers; break;
    case SettingsAskStart: StartDuel(); break;
    default: break;
    }
}

void MapChoiceKeys()
{
    if (TakeActions(ActionMenuLeft) || TakeActions(ActionMenuRight)) {
        choiceMapFirst = !choiceMapFirst;
    } else if (TakeActions(ActionChoose)) {
        // The bonus odds stay as the last game set them.
        if (choiceMapFirst) PlayIntro();
        StartGame(0, mapRules[choiceMapFirst ? GardenMap : AtticMap].name);
    }
}

}  // namespace

void ResetFrontEnd()
{
    inputReady = 0;
    settingsSelection = SettingsNone;
    duoMapFirst = 0;
    choiceMapFirst = 0;
}

void LoadMenuPictures()
{
    LoadPictureInto(numbersPicture, PicNumbers);
    LoadPictureInto(menuBackground, PicMenuBackground);
    LoadPictureInto(creditsPicture, PicCredits);
    LoadPictureInto(helpPicture, PicHelp);
    for (int i = 0; i < 4; ++i) {
        const ScreenRect& r = GameMenuBarRects[i];
        MakeRect(&menuBars[i].source, 0, 0, r.w, r.h);
        MakeRect(&menuBars[i].target, r.x, r.y, r.w, r.h);
        LoadPictureInto(menuBars[i].picture, PictureId(PicMenuBar1 + i));
    }
    for (int i = 0; i < 3; ++i) LoadPictureInto(mainMenuPictures[i], PictureId(PicMainMenu1 + i));
    LoadPictureInto(settingsPicture, PicSettings);
    LoadPictureInto(smallFrame, PicSmallFrame);
    LoadPictureInto(largeFrame, PicLargeFrame);
    LoadPictureInto(mapThumbnails, PicMapThumbnails);
    deathLimit = 10;
}

// The rows are tested from the top; each row after the first is tested only
// when no row above it acted.
int SettingsScreenKeys()
{
    if (ActionDown(ActionBack)) return SettingsAskBack;
    if (TakeActions(ActionMenuUp)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        settingsSelection = NextSetting(settingsSelection, -1);
        return SettingsAskNothing;
    }
    if (TakeActions(ActionMenuDown)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        settingsSelection = NextSetting(settingsSelection, +1);
        return SettingsAskNothing;
    }
    if (ActionDown(ActionMenuLeft) && SettingsSideways(-1)) return SettingsAskNothing;
    if (ActionDown(ActionMenuRight) && SettingsSideways(+1)) return SettingsAskNothing;
    if (ActionDown(ActionStart) && settingsSelection == SettingsStart && deathLimit > 0) return SettingsAskStart;
    return SettingsAskNothing;
}

void DrawSettingsScreen() { DrawSettings(); }

bool FrontEndKeysReady()
{
    const Uint32 now = GetTicks();
    if (Sint32(now - inputReady) < 1) return false;
    inputReady = now;
    return true;
}

void UpdateMenu()
{
    DrawScreen();
    if (!FrontEndKeysReady()) return;
    switch (GameScreen) {
    case ScreenMainOnePlayer:
    case ScreenMainTwoPlayers:
    case ScreenMainQuit: MainMenuKeys(); break;
    case ScreenGamePlay:
    case ScreenGameCredits:
    case ScreenGameHelp:
    case ScreenGameBack: GameMenuKeys(); break;
    case ScreenCredits: PictureScreenKeys(ScreenGameCredits); break;
    case ScreenHelp: PictureScreenKeys(ScreenGameHelp); break;
    case ScreenSettings: SettingsKeys(); break;
    case ScreenMapChoice: MapChoiceKeys(); break;
    default: break;
    }
}
