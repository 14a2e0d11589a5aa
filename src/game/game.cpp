// game.cpp -- start-up in its fixed order, the four branches of a loop pass
// and the steps of a game frame.
#include "game/game.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "cutscene/film.h"
#include "frontend/menu.h"
#include "game/drawlist.h"
#include "game/netplay.h"
#include "game/pace.h"
#include "game/pause.h"
#include "game/playback.h"
#include "input/input.h"
#include "level/start.h"
#include "path/path.h"
#include "shell/random.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/display.h"
#include "shell/exits.h"
#include "shell/font.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/options.h"
#include "shell/paths.h"
#include "shell/replay.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "shell/stop.h"
#include "world/blood.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/overlay.h"
#include "world/scene.h"

#include <cstdio>
#include <climits>
#include <cstdlib>
#include <sys/stat.h>

SDL_Surface* intermezzoPicture = nullptr;
SDL_Surface* cursorPicture = nullptr;
SDL_Surface* fontPicture = nullptr;

// In the order start-up sets them, after the pictures and sounds: the drop
// cycle's pace, the bonus odds, then the loop's own values.
void ResetRun()
{
    SetDropCycleInterval(2.0f);        // world: the drop cycle's pace
    ResetDropCycle();                  // world: the cycle's clock taken on its first step
    set_bonus_probability(5, 7, 3);    // world: the one-player bonus odds
    ResetBonusRing();                  // world: no bonus on the map, the ring from slot 0
    ResetRunState();                   // shell: menu on screen 1, the loop's timers
    ResetFrontEnd();                   // front end: input slot, selections and switches
    ResetTimingProbe();                // shell: the probe's first period from tick 0
    ResetPathResult();                 // path: no way found yet
    ResetExplosionGate();              // world: the explosion sound's gate never opened
    ResetPause();                      // loop: not paused, the clocks never stopped
    ResetPace();                       // loop: no frame shown yet
    ResetLoopEvents();                 // loop: no pause asked for
    ResetInput();                      // input: nothing held or taken
}

void VideoModeFailed()
{
    fprintf(stderr, "Problem: %s\n", SDL_GetError());
    Delay(10000);
    exit(ExitCannotStart);
}

void InitVideo()
{
    if (SDL_Init(SDL_INIT_VIDEO) < 0) VideoModeFailed();
    atexit(SDL_Quit);
    CatchStopSignals();
    // As designed: the full screen at 800 x 600 x 16 (SDL_HWSURFACE |
    // SDL_DOUBLEBUF | SDL_FULLSCREEN); the options may ask for a window or
    // a larger picture. Without a display there is nothing to draw on:
    // report it like a video start that failed.
    if (!OpenDisplay(launchOptions)) VideoModeFailed();
    SDL_ShowCursor(SDL_DISABLE);
}

void StartUp()
{
    OpenLog();
    LogLine("LoadOpt();");
    LoadOpt();
    StartNetworkGame();   // --host, --connect: before the display, so that a bad host ends it at once
    InitVideo();
    OpenPads();
    LoadKeys();
    LogLine("init_audio();");
    init_audio();
    MapColours(screen);
    LoadTuning();
    LoadMenuPictures();
    LoadActorPictures();
    LoadPictureInto(intermezzoPicture, PicIntermezzo);
    LogLine("LoadAudio();");
    LoadAudio();
    LoadPictureInto(cursorPicture, PicCursor);
    LoadPictureInto(fontPicture, PicFont);
    PrepareFont(fontPicture);
    InitBonuses();
    ResetRun();
}

void TakeScreenshot()
{
    char name[40];
    // A replay takes the recording's screenshots again beside them, under
    // names of their own.
    snprintf(name, sizeof name, replayMode == ReplayPlaying ? "replay-snap%d.bmp" : "snap%d.bmp", snapCount);
    snapCount += 1;
    char path[1024];
    if (!ResolvePath(name, path, sizeof path)) return;
    if (replayMode != ReplayOff) {
        // The same bytes on either SDL runtime, so that a replay's pictures
        // can be compared with the recording's.
        if (!SaveScreenBmp(screen, path)) {
            struct stat st;
            if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) remove(path);
        }
        return;
    }
    SDL_RWops* file = SDL_RWFromFile(path, "wb");
    if (!file) return;   // cannot be created: skipped without a message
    // SDL closes the file whether or not the picture got onto the disk. One
    // cut short (a disk that filled up) is taken away again, also without a
    // message; only a plain file of ours, never a link or a device in its place.
    if (SDL_SaveBMP_RW(screen, file, 1) < 0) {
        struct stat st;
        if (lstat(path, &st) == 0 && S_ISREG(st.st_mode)) remove(path);
    }
}

namespace {

// The ending film after the attic, when films are on.
void PlayOutro()
{
    if (filmsOn) PlayCutScene(FilmOutro);
}

// Between two days: any of Esc, Enter and Space goes on to the next map of
// the map whose day ended ("m02" after the garden).
void IntermezzoBranch()
{
    SDL_Rect source, target;
    MakeRect(&source, 0, 0, ScreenWidth, ScreenHeight);
    MakeRect(&target, 0, 0, ScreenWidth, ScreenHeight);
    SDL_UpperBlit(intermezzoPicture, &source, screen, &target);
    if (TakeActions(ActionBack, ActionChoose)) {
        intermezzoPending = 0;
        if (currentMap && currentMap->nextMap) SetMapName(currentMap->nextMap);
        LoadLevel(mapName);
    }
}

}  // namespace

bool lockstepFrames = false;

// The game-over picture lies over the last game frame.
void DrawGameOver()
{
    DrawPicture(gameOverPicture, GameOverRect.x, GameOverRect.y);
    if (twoPlayer) {
        // Slot 0 is Sammy, slot 1 Teddy; the portrait shows the winner.
        SDL_Surface* winner = nullptr;
        if (actors[0].deaths == deathLimit)
            winner = hudTeddyPicture;
        else if (actors[1].deaths == deathLimit)
            winner = hudSammyPicture;
        if (winner) DrawPicture(winner, WinnerPortraitRect.x, WinnerPortraitRect.y);
        DrawPicture(winnerPicture, WinnerBannerRect.x, WinnerBannerRect.y);
    }
}

namespace {

void GameOverBranch()
{
    DrawGameOver();
    if (TakeActions(ActionBack)) {
        menuActive = 1;
        GameScreen = ScreenMainOnePlayer;
    }
    if (ActionDown(ActionStart)) {
        LoadLevel(mapName);
        menuActive = 0;
    }
}

// --- The steps of a game frame that belong to the loop itself.

// Sammy's health comes back one point every 3 s, up to 20, whether he is
// alive or not.
void RegenerateHealth()
{
    if (GetTicks() - lastRegen >= 3000 && actors[0].health < 20) {
        lastRegen = GetTicks();
        actors[0].health += 1;
    }
}

// Esc is not consumed: while held, the main menu takes it as its own Esc.
// A network duel's Esc is the network game's: it leaves on both machines.
void EscapeKey()
{
    if (!lockstepFrames && ActionDown(ActionBack)) {
        menuActive = 1;
        GameScreen = ScreenMainOnePlayer;
    }
}

// Before a map has been loaded there is no background: the field is black.
void DrawBackground()
{
    if (levelBackground)
        DrawPicture(levelBackground, 0, 0);
    else if (!drawingHeld)
        SDL_FillRect(screen, nullptr, 0);
}

// F1 is not consumed: the overlay flips on every pass while it is held (in
// a network duel, on every step: its drawn frame).
void OverlayKey()
{
    if (lockstepFrames && drawingHeld) return;
    if (ActionDown(ActionOverlay)) overlayOn = overlayOn != 1;
}

// Single player: the map's enemy (a cat or a crow) comes in below the
// bottom edge, at a random column, every spawnInterval ms, with its cry.
// A map the rules do not list brings no enemies.
void SpawnEnemies()
{
    if (twoPlayer || GetTicks() - lastSpawn < Uint32(spawnInterval)) return;
    lastSpawn = GetTicks();
    if (currentMap) {
        PlaySfx(currentMap->enemyCry);
        SpawnActor(GameRandom() % MapColumns, EnemyEntryRow, currentMap->enemyKind);
    }
}

void DrawOverlay()
{
    if (overlayOn && !drawingHeld) DrawGridOverlay();
}

// The end of a day, as the map's rules say. Surviving the garden leaves
// the empty marker that opens the map choice and shows the intermezzo;
// surviving the attic ends with the credits.
void EndOfLevel()
{
    if (!currentMap) return;
    if (currentMap->dayEnd == DayEndsInIntermezzo) {
        if (FILE* marker = OpenFile(ProgressMarkerFile, "w")) fclose(marker);
        intermezzoPending = 1;
    } else if (currentMap->dayEnd == DayEndsInCredits) {
        PlayOutro();
        menuActive = 1;
        GameScreen = ScreenCredits;
    }
}

// As the clock runs down the drop cycle turns faster and enemies walk
// faster and come more often.
struct RampRow {
    int below;             // remaining seconds under which the row holds
    float dropSeconds;
    int enemyStep;         // ms between an enemy's pixel steps
    int spawnMs;
};
constexpr RampRow Ramp[] = {
    {50, 1.0f, 10, 2000},  {100, 1.25f, 11, 2000}, {150, 1.5f, 12, 3000},
    {200, 2.0f, 13, 4000}, {250, 3.25f, 14, 5000}, {INT_MAX, 4.0f, 15, 6000},
};

void DifficultyRamp(int remaining)
{
    for (const RampRow& row : Ramp) {
        if (remaining < row.below) {
            SetDropCycleInterval(row.dropSeconds);
            enemyStepMs = row.enemyStep;
            spawnInterval = row.spawnMs;
            return;
        }
    }
}

// One player: five minutes on the level clock, the ramp, the countdown and
// Sammy's health column.
void LevelClock()
{
    const int remaining = (CountdownMax * 1000 - int(GetTicks() - levelStartTicks)) / 1000;
    if (remaining <= 0) EndOfLevel();
    DifficultyRamp(remaining);
    DrawNumber(CountdownX, CountdownY, remaining);
    actors[0].DrawHud();
}

// Two players: each portrait beside its own player's deaths; the first to
// reach the limit loses (Sammy's count is looked at first).
void DuelScore()
{
    DrawPicture(hudTeddyPicture, TeddyScorePortraitRect.x, TeddyScorePortraitRect.y);
    DrawNumber(TeddyDeathsX, TeddyDeathsY, actors[1].deaths);
    DrawPicture(hudSammyPicture, SammyScorePortraitRect.x, SammyScorePortraitRect.y);
    DrawNumber(SammyDeathsX, SammyDeathsY, actors[0].deaths);
    if (actors[0].deaths == deathLimit || actors[1].deaths == deathLimit) gameOver = 1;
}

void ClockOrScore()
{
    if (twoPlayer)
        DuelScore();
    else
        LevelClock();
}

void ScreenshotKey()
{
    if (TakeActions(ActionScreenshot)) TakeScreenshot();
}

}  // namespace

void GameFrame()
{
    CountGameFrame();
    RegenerateHealth();    //  1. Sammy's regeneration
    EscapeKey();           //  2. Esc back to the menu (the frame still runs)
    DrawBackground();      //  3. the map's background
    OverlayKey();          //  4. F1
    UpdateActors();        //  5. hazards, Sammy's checks, the controllers
    SpawnEnemies();        //  6. the timed enemy spawn
    UpdateExplosions();    //  7. bomb markers and explosions
    DrawCorpses();         //  8. bodies on the ground
    BuildDrawList();       //  9. objects, bonuses and actors by depth
    UpdateDropCycle();     // 10. the dropper and objects 11 to 13
    ExpireBonuses();       // 11. bonuses whose time is up
    StepActors();          // 12. touches, steps, pick-ups, footsteps, bombs
    DrawOverlay();         // 13. the grid overlay
    ClockOrScore();        // 14. level clock and HUD, or the duel's score
    ScreenshotKey();       // 15. F9
}

namespace {

// For the whole run.
bool pauseAsked = false;   // the window lost the focus during a game

bool Playing() { return !intermezzoPending && !menuActive && !gameOver && !gamePaused; }

// After a game frame: P, or the focus lost, pauses it (not when the frame
// itself ended the game's part).
void PauseKey()
{
    const bool asked = TakeActions(ActionPause) || pauseAsked;
    pauseAsked = false;
    if (asked && Playing()) EnterPause();
}

}  // namespace

void LoopEvent(const SDL_Event& event)
{
    InputEvent(event);
    switch (event.type) {
    case SDL_KEYDOWN:
        // Alt+Enter switches the display; the input layer keeps its Enter
        // from the menus.
        if (EventPresses(event, ActionFullScreen) && replayMode != ReplayPlaying) SwitchFullScreen();
        break;
    case SDL_ACTIVEEVENT:
        if ((event.active.state & SDL_APPINPUTFOCUS) && !event.active.gain && EventWindowed() && Playing())
            pauseAsked = true;
        break;
    case SDL_QUIT:
        // Full screen there is no window to close, and the request is let
        // go; a window's close button ends the game as "Konec" does.
        if (EventWindowed()) exit(ExitQuit);
        break;
    default: break;
    }
}

void ResetLoopEvents() { pauseAsked = false; }

void LoopPass()
{
    // A recorded pass reads the clocks once; a replayed one takes its
    // reading, events and files from the record (and ends the replay at
    // its end).
    PlaybackPassBegins();
    // A replay plays by the options it was recorded with.
    const int fps = PlayedOptions().fps;
    // Started with no option the loop takes at most one event a pass, as
    // designed. With any option (a pace, a window, a larger picture, whose
    // passes may come seldom) it takes them all, and a key tapped between
    // two passes still counts.
    const bool every = AnyOption(PlayedOptions());
    if (every) {
        TakeAllEvents();
    } else {
        SDL_Event event;   // at most one a pass
        if (PollGameEvent(event)) LoopEvent(event);
    }
    ReadInput(every);
    if (NetworkPass()) {
        // the network game's front end, duel or end
    } else if (gamePaused) {
        PausedBranch();
    } else if (intermezzoPending) {
        NotPlaying();
        IntermezzoBranch();
    } else if (menuActive) {
        NotPlaying();
        UpdateMenu();
    } else if (gameOver) {
        NotPlaying();
        GameOverBranch();
    } else {
        if (fps)
            PacedGameFrames();
        else
            GameFrame();
        PauseKey();
    }
    EndInputPass();
    if (ShowsThisPass()) ShowScreen();
    PlaybackPassEnds();
    // Ctrl+C, a logout or a kill: the game ends after the frame it showed,
    // as "Konec" ends it (a replay just ends).
    if (StopRequested()) {
        PlaybackStopped();
        exit(ExitQuit);
    }
    // A replay keeps the record's pace instead.
    if (fps && replayMode != ReplayPlaying) RestUntilNextFrame(fps);
}

void RunGame()
{
    StartUp();
    for (;;) LoopPass();
}
