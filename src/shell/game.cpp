// game.cpp -- start-up in its fixed order and the four branches of a loop pass.
#include "shell/game.h"

#include "audio/sound.h"
#include "frontend/menu.h"
#include "actors/actor.h"
#include "actors/pictures.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/paths.h"
#include "world/bonus.h"
#include "world/level.h"
#include "world/scene.h"

#include <cstdio>
#include <cstdlib>

// For the whole run.
SDL_Surface* screen = nullptr;
Uint8* keys = nullptr;
int menuActive = 1;
int GameScreen = 1;
int twoPlayer = 0;
int deathLimit = 0;
Uint8 intermezzoPending = 0;
Uint8 overlayOn = 0;
int snapCount = 0;
Uint32 lastSpawn = 0;
int spawnInterval = 6000;
Uint32 lastRegen = 0;

SDL_Surface* intermezzoPicture = nullptr;
SDL_Surface* cursorPicture = nullptr;
SDL_Surface* fontPicture = nullptr;

bool TakeKeys(int a, int b, int c)
{
    const int all[3] = {a, b, c};
    bool down = false;
    for (int k : all)
        if (k >= 0 && keys[k]) down = true;
    if (!down) return false;
    for (int k : all)
        if (k >= 0) keys[k] = 0;
    return true;
}

void VideoModeFailed()
{
    fprintf(stderr, "Problem: %s\n", SDL_GetError());
    Delay(10000);
    exit(1);
}

void InitVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) VideoModeFailed();
    atexit(SDL_Quit);
    screen = SDL_SetVideoMode(800, 600, 16, SDL_HWSURFACE | SDL_DOUBLEBUF | SDL_FULLSCREEN);
    // Without a display there is nothing to draw on: report it like a video
    // start that failed.
    if (!screen) VideoModeFailed();
    SDL_ShowCursor(SDL_DISABLE);
}

void StartUp()
{
    OpenLog();
    LogLine("LoadOpt();");
    LoadOpt();
    InitVideo();
    LogLine("init_audio();");
    init_audio();
    MapColours(screen);
    LoadTuning();
    LoadMenuPictures();
    LoadActorPictures();
    intermezzoPicture = LoadPicture("intermezzo.pcx", "Gfx\\", KeyNone);
    LogLine("LoadAudio();");
    LoadAudio();
    cursorPicture = LoadPicture("cursor.bmp", "Gfx\\", KeyTopLeft);
    fontPicture = LoadPicture("font_white_large.pcx", "Gfx\\", KeyTopLeft);
    PrepareFont(fontPicture);
    InitBonuses();
    SetDropCycleInterval(2.0f);
    set_bonus_probability(5, 7, 3);
    lastSpawn = 0;
    spawnInterval = 6000;
    lastRegen = 0;
}

void TakeScreenshot()
{
    char name[32];
    snprintf(name, sizeof name, "snap%d.bmp", snapCount);
    snapCount += 1;
    SDL_RWops* file = OpenRWops(name, "wb");
    if (!file) return;   // cannot be created: skipped without a message
    SDL_SaveBMP_RW(screen, file, 1);
}

// Between the two maps: any of Esc, Enter and Space goes on to "m02".
static void IntermezzoBranch()
{
    SDL_Rect source, target;
    MakeRect(&source, 0, 0, 800, 600);
    MakeRect(&target, 0, 0, 800, 600);
    SDL_UpperBlit(intermezzoPicture, &source, screen, &target);
    if (TakeKeys(SDLK_ESCAPE, SDLK_RETURN, SDLK_SPACE)) {
        intermezzoPending = 0;
        SetMapName("m02");
        LoadLevel(mapName);
    }
}

// The game-over picture lies over the last game frame.
static void GameOverBranch()
{
    DrawPicture(gameOverPicture, 247, 193);
    if (twoPlayer) {
        // Slot 0 is Sammy, slot 1 Teddy; the portrait shows the winner.
        SDL_Surface* winner = nullptr;
        if (actors[0].deaths == deathLimit)
            winner = hudTeddyPicture;
        else if (actors[1].deaths == deathLimit)
            winner = hudSammyPicture;
        if (winner) DrawPicture(winner, 263, 267);
        DrawPicture(winnerPicture, 330, 280);
    }
    if (TakeKeys(SDLK_ESCAPE)) {
        menuActive = 1;
        GameScreen = 1;
    }
    if (keys[SDLK_RETURN]) {
        LoadLevel(mapName);
        menuActive = 0;
    }
}

static void PlayingBranch()
{
    // Sammy's health comes back one point every 3 s, up to 20.
    if (GetTicks() - lastRegen >= 3000 && actors[0].health < 20) {
        lastRegen = GetTicks();
        actors[0].health += 1;
    }
    if (keys[SDLK_ESCAPE]) {
        menuActive = 1;
        GameScreen = 1;
    }
    if (levelBackground) DrawPicture(levelBackground, 0, 0);
    if (keys[SDLK_F1]) overlayOn = overlayOn != 1;
    if (TakeKeys(SDLK_F9)) TakeScreenshot();
}

void LoopPass()
{
    SDL_Event event;
    SDL_PollEvent(&event);
    keys = SDL_GetKeyState(nullptr);
    if (intermezzoPending)
        IntermezzoBranch();
    else if (menuActive)
        UpdateMenu();
    else if (gameOver)
        GameOverBranch();
    else
        PlayingBranch();
    SDL_Flip(screen);
}

void RunGame()
{
    StartUp();
    for (;;) LoopPass();
}
