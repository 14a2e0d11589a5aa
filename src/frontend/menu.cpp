// menu.cpp -- drawing the front-end screens and moving between them.
#include "frontend/menu.h"

#include "audio/sound.h"
#include "shell/clock.h"
#include "shell/game.h"
#include "shell/paths.h"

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
SDL_Surface* mainMenuPictures[3] = {};     // screens 1-3, 631 x 242
SDL_Surface* settingsPicture = nullptr;    // screen 13
SDL_Surface* smallFrame = nullptr;         // 100 x 60 highlight
SDL_Surface* largeFrame = nullptr;         // 180 x 120 highlight
SDL_Surface* mapThumbnails = nullptr;      // 360 x 120: "m01" at x 0, "m02" at x 180

// Pauses reading keys for `ms` after a move.
void Hold(Uint32 ms) { inputReady += ms; }

// The settings items in screen order, for moving the selection: Down goes
// to the next item, Up to the one before, both round the ends.
int NextSetting(int item, int step)
{
    if (item == SettingsNone) return item;
    return (item - SettingsLimit + step + 3) % 3 + SettingsLimit;
}

void DrawScreen()
{
    if (GameScreen >= 4 && GameScreen <= 7) DrawPicture(menuBackground, 0, 0);
    switch (GameScreen) {
    case 1:
    case 2:
    case 3:
        SDL_FillRect(screen, nullptr, 0);
        DrawPicture(mainMenuPictures[GameScreen - 1], 84, 179);
        break;
    case 4:
    case 5:
    case 6:
    case 7: DrawMenuItem(menuBars[GameScreen - 4]); break;
    case 10: DrawPicture(creditsPicture, 0, 0); break;
    case 11: DrawPicture(helpPicture, 0, 0); break;
    case 13:
        DrawPicture(settingsPicture, 0, 0);
        DrawPictureFrame(mapThumbnails, 310, 270, 180, 120, duoMapFirst ? 0 : 180, 0);
        if (settingsSelection == SettingsLimit) DrawPicture(smallFrame, 345, 155);
        if (settingsSelection == SettingsMap) DrawPicture(largeFrame, 310, 270);
        if (settingsSelection == SettingsStart) DrawPicture(smallFrame, 350, 520);
        DrawNumber(deathLimit > 99 ? 345 : deathLimit > 9 ? 375 : 405, 160, deathLimit);
        break;
    case 14:
        SDL_FillRect(screen, nullptr, 0);
        DrawPicture(mapThumbnails, 220, 270);
        DrawPicture(largeFrame, choiceMapFirst ? 220 : 400, 270);
        break;
    default: break;
    }
}

void MainMenuKeys()
{
    if (keys[SDLK_ESCAPE]) {
        GameScreen = 3;
    } else if (TakeKeys(SDLK_UP)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == 1 ? 3 : GameScreen - 1;
    } else if (TakeKeys(SDLK_DOWN, SDLK_LEFT)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == 3 ? 1 : GameScreen + 1;
    }
    // Enter is read on every pass, also after a move above.
    if (TakeKeys(SDLK_RETURN, SDLK_SPACE)) {
        PlaySfx(SfxSammyHit);
        if (GameScreen == 1) {
            GameScreen = 4;
        } else if (GameScreen == 2) {
            GameScreen = 13;
            settingsSelection = SettingsLimit;
        } else if (GameScreen == 3) {
            exit(2112);
        }
    }
}

void GameMenuKeys()
{
    if (TakeKeys(SDLK_UP)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == 4 ? 7 : GameScreen - 1;
    } else if (TakeKeys(SDLK_DOWN)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        GameScreen = GameScreen == 7 ? 4 : GameScreen + 1;
    } else if (TakeKeys(SDLK_RETURN, SDLK_SPACE)) {
        // Once the garden has been survived, a marker file opens the map
        // choice instead of the garden. The press is used up here, or a held
        // Enter would confirm the choice on the next pass.
        if (GameScreen == 4) {
            if (FILE* marker = OpenFile("data\\file.txt", "r")) {
                fclose(marker);
                GameScreen = 14;
            }
        } else if (GameScreen == 5) {
            GameScreen = 10;
        } else if (GameScreen == 6) {
            GameScreen = 11;
        } else if (GameScreen == 7) {
            GameScreen = 1;
        }
    } else if (TakeKeys(SDLK_ESCAPE)) {
        PlaySfx(SfxSammyHit);
        GameScreen = 7;
    }
}

// Credits and help go back to their item of the game menu.
void PictureScreenKeys(int back)
{
    if (TakeKeys(SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE)) {
        PlaySfx(SfxSammyHit);
        GameScreen = back;
    }
}

void SettingsKeys()
{
    if (keys[SDLK_ESCAPE]) {
        GameScreen = 2;
    } else if (TakeKeys(SDLK_UP)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        settingsSelection = NextSetting(settingsSelection, -1);
    } else if (TakeKeys(SDLK_DOWN)) {
        PlaySfx(SfxCatDeath);
        Hold(200);
        settingsSelection = NextSetting(settingsSelection, +1);
    } else if (keys[SDLK_LEFT]) {
        if (settingsSelection == SettingsMap) {
            duoMapFirst = !duoMapFirst;
            Hold(500);
        } else if (settingsSelection == SettingsLimit) {
            Hold(50);
            if (deathLimit > 0) deathLimit -= 1;
        }
    } else if (keys[SDLK_RIGHT]) {
        if (settingsSelection == SettingsMap) {
            Hold(500);
            duoMapFirst = !duoMapFirst;
        } else if (settingsSelection == SettingsLimit) {
            Hold(50);
            if (deathLimit < 200) deathLimit += 1;
        }
    }
}

void MapChoiceKeys()
{
    if (TakeKeys(SDLK_LEFT) || TakeKeys(SDLK_RIGHT)) choiceMapFirst = !choiceMapFirst;
}

}  // namespace

void LoadMenuPictures()
{
    numbersPicture = LoadPicture("numbers.pcx", "Gfx\\", KeyTopLeft);
    menuBackground = LoadPicture("menu_bg.pcx", "Gfx\\", KeyNone);
    creditsPicture = LoadPicture("menu_credits.pcx", "Gfx\\", KeyNone);
    helpPicture = LoadPicture("menu_help.pcx", "Gfx\\", KeyNone);
    struct Bar {
        const char* file;
        int y, h;
    };
    static const Bar bars[4] = {
        {"menu_bar01.pcx", 136, 50},
        {"menu_bar02.pcx", 186, 86},
        {"menu_bar03.pcx", 272, 111},
        {"menu_bar04.pcx", 383, 98},
    };
    for (int i = 0; i < 4; ++i) {
        MakeRect(&menuBars[i].source, 0, 0, 157, bars[i].h);
        MakeRect(&menuBars[i].target, 620, bars[i].y, 157, bars[i].h);
        menuBars[i].picture = LoadPicture(bars[i].file, "Gfx\\", KeyNone);
    }
    mainMenuPictures[0] = LoadPicture("main_menu_01.pcx", "Gfx\\", KeyNone);
    mainMenuPictures[1] = LoadPicture("main_menu_02.pcx", "Gfx\\", KeyNone);
    mainMenuPictures[2] = LoadPicture("main_menu_03.pcx", "Gfx\\", KeyNone);
    settingsPicture = LoadPicture("menu_multi.pcx", "Gfx\\", KeyNone);
    smallFrame = LoadPicture("menu_MP_slider01.pcx", "Gfx\\", KeyTopLeft);
    largeFrame = LoadPicture("menu_MP_slider02.pcx", "Gfx\\", KeyTopLeft);
    mapThumbnails = LoadPicture("menu_MP_maps.pcx", "Gfx\\", KeyNone);
    deathLimit = 10;
}

void UpdateMenu()
{
    DrawScreen();
    Uint32 now = GetTicks();
    if (Sint32(now - inputReady) < 1) return;
    inputReady = now;
    switch (GameScreen) {
    case 1:
    case 2:
    case 3: MainMenuKeys(); break;
    case 4:
    case 5:
    case 6:
    case 7: GameMenuKeys(); break;
    case 10: PictureScreenKeys(5); break;
    case 11: PictureScreenKeys(6); break;
    case 13: SettingsKeys(); break;
    case 14: MapChoiceKeys(); break;
    default: break;
    }
}
