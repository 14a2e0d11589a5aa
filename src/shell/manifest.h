// manifest.h -- the one list of the game's content: every picture (file,
// folder, colour-key mode, size and frame grid), every sound (number and
// file), the fixed places on the screen where the front end, the
// game-over screen and the HUD draw, where the figures and effects stand
// against their tiles on the map, the order of the font's Czech letters,
// the sizes of the desktop icon, and the languages with the files that
// have words in them.
//
// The game's loaders and draw calls, the asset generator and the tests all
// read this file, so a name, a size or a position is written once. It uses
// neither SDL nor cairo.
#pragma once

#include <cstring>
#include <iterator>

// Colour-key modes of LoadPicture.
enum KeyMode {
    KeyNone = 0,      // no transparent colour
    KeyTopLeft = 1,   // the raw value of the top-left pixel is transparent
};

// ---------------------------------------------------------------------------
// Pictures

struct PictureFile {
    const char* name;       // file name inside its folder
    const char* folder;     // as the game writes it, with the backslash
    int keyMode;            // KeyMode; keyed pictures are 8-bit palettised
    int width, height;      // pixels; a width of 0 is set by the contents (the font)
    int frameWidth;         // one frame in pixels; equal to the picture for a single frame
    int frameHeight;
    int frameCount;         // frames in the grid, row by row
};

// In the order the game loads them: the front end, the characters, the
// shell, the bonuses.
enum PictureId {
    // front end (LoadMenuPictures)
    PicNumbers,
    PicMenuBackground,
    PicCredits,
    PicHelp,
    PicMenuBar1,
    PicMenuBar2,
    PicMenuBar3,
    PicMenuBar4,
    PicMainMenu1,
    PicMainMenu2,
    PicMainMenu3,
    PicSettings,
    PicSmallFrame,
    PicLargeFrame,
    PicMapThumbnails,
    // characters and their effects (LoadActorPictures)
    PicGameOver,
    PicWinner,
    PicCrow,
    PicCrowDark,
    PicSammy,
    PicTeddy,
    PicSammyDark,
    PicTeddyDark,
    PicGhost,
    PicCat,
    PicCatDark,
    PicBarBack,
    PicBars,
    PicBomb,
    PicExplosion,
    PicEnemyBody,
    PicBlood,
    PicPlayerBody,
    PicParalysed,
    PicHudSammy,
    PicHudSammyBlood,
    PicHudTeddy,
    // the shell
    PicIntermezzo,
    PicCursor,
    PicFont,
    // the bonuses (InitBonuses)
    PicBonuses,
    PicBonusShadow,
    // the maps: backgrounds and scene objects (loaded by the level, by name)
    PicMapGarden,
    PicMapAttic,
    PicGardenSunflowers,
    PicGardenWashing,
    PicGardenVane,
    PicGardenButterflies,
    PicGardenPots,
    PicGardenBlackbird,
    PicGardenHose,
    PicGardenMower,
    PicGardenMagpie,
    PicGardenMolehill,
    PicGardenTulips,
    PicGardenHedgehog,
    PicAtticLantern,
    PicAtticSpider,
    PicAtticFan,
    PicAtticPigeons,
    PicAtticDust,
    PicAtticCartwheel,
    PicAtticMouse,
    PicAtticOwl,
    PicAtticHatch,
    PicAtticBoard,
    PicAtticChute,
    // the films' stripe (loaded by each film, freed after it)
    PicFilmStripe,
    PictureCount
};

constexpr int ActorPictureFirst = PicGameOver;     // LoadActorPictures loads these in order
constexpr int ActorPictureLast = PicHudTeddy;
constexpr int FontHeight = 32;                     // the font sheet's height; its width follows the glyphs

inline constexpr PictureFile pictureFiles[PictureCount] = {
    {"numbers.pcx", "Gfx\\", KeyTopLeft, 300, 40, 30, 40, 10},
    {"menu_bg.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},
    {"menu_credits.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},
    {"menu_help.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},
    {"menu_bar01.pcx", "Gfx\\", KeyNone, 157, 50, 157, 50, 1},
    {"menu_bar02.pcx", "Gfx\\", KeyNone, 157, 86, 157, 86, 1},
    {"menu_bar03.pcx", "Gfx\\", KeyNone, 157, 111, 157, 111, 1},
    {"menu_bar04.pcx", "Gfx\\", KeyNone, 157, 98, 157, 98, 1},
    {"main_menu_01.pcx", "Gfx\\", KeyNone, 631, 242, 631, 242, 1},
    {"main_menu_02.pcx", "Gfx\\", KeyNone, 631, 242, 631, 242, 1},
    {"main_menu_03.pcx", "Gfx\\", KeyNone, 631, 242, 631, 242, 1},
    {"menu_multi.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},
    {"menu_MP_slider01.pcx", "Gfx\\", KeyTopLeft, 100, 60, 100, 60, 1},
    {"menu_MP_slider02.pcx", "Gfx\\", KeyTopLeft, 180, 120, 180, 120, 1},
    {"menu_MP_maps.pcx", "Gfx\\", KeyNone, 360, 120, 180, 120, 2},   // "m01" at x 0, "m02" at x 180

    {"game_over.pcx", "Gfx\\", KeyTopLeft, 306, 214, 306, 214, 1},
    {"menu_MP_winner.pcx", "Gfx\\", KeyTopLeft, 195, 30, 195, 30, 1},
    {"crow.pcx", "Gfx\\", KeyTopLeft, 1000, 1000, 125, 125, 64},      // column = direction, row = frame
    {"crow_dark.pcx", "Gfx\\", KeyTopLeft, 1000, 1000, 125, 125, 64},
    {"sammy.pcx", "Gfx\\", KeyTopLeft, 525, 800, 75, 100, 56},        // column = frame, row = direction
    {"teddy.pcx", "Gfx\\", KeyTopLeft, 525, 800, 75, 100, 56},
    {"sammy_dark.pcx", "Gfx\\", KeyTopLeft, 525, 800, 75, 100, 56},
    {"teddy_dark.pcx", "Gfx\\", KeyTopLeft, 525, 800, 75, 100, 56},
    {"sammy_ghost.pcx", "Gfx\\", KeyTopLeft, 525, 800, 75, 100, 56},
    {"cat.pcx", "Gfx\\", KeyTopLeft, 1000, 1000, 125, 125, 64},
    {"cat_dark.pcx", "Gfx\\", KeyTopLeft, 1000, 1000, 125, 125, 64},
    {"bonuses_stats_bg.pcx", "Gfx\\", KeyTopLeft, 75, 25, 75, 25, 1},
    {"bonuses_stats.pcx", "Gfx\\", KeyTopLeft, 750, 75, 75, 25, 30},  // rows red, blue, green
    {"znacka.pcx", "Gfx\\", KeyTopLeft, 25, 25, 25, 25, 1},
    {"explo.pcx", "Gfx\\", KeyTopLeft, 1344, 96, 96, 96, 14},
    {"cat_death.pcx", "Gfx\\", KeyTopLeft, 720, 90, 90, 90, 8},        // one body per direction
    {"blood.pcx", "Gfx\\", KeyTopLeft, 700, 100, 100, 100, 7},
    {"sammy_death.pcx", "Gfx\\", KeyTopLeft, 65, 65, 65, 65, 1},
    {"paralized.pcx", "Gfx\\", KeyTopLeft, 25, 50, 25, 50, 1},
    {"hud_sammy.pcx", "Gfx\\", KeyTopLeft, 60, 60, 60, 60, 1},
    {"hud_sammy_blood.pcx", "Gfx\\", KeyTopLeft, 60, 60, 60, 60, 1},
    {"hud_teddy.pcx", "Gfx\\", KeyTopLeft, 60, 60, 60, 60, 1},

    {"intermezzo.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},
    {"cursor.bmp", "Gfx\\", KeyTopLeft, 32, 32, 32, 32, 1},
    {"font_white_large.pcx", "Gfx\\", KeyTopLeft, 0, FontHeight, 0, FontHeight, 1},

    {"bonuses.pcx", "Gfx\\", KeyTopLeft, 250, 75, 25, 25, 30},        // rows red, blue, green
    {"bonus_shadow.bmp", "Gfx\\", KeyTopLeft, 25, 25, 25, 25, 1},

    {"m01.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},               // the garden, drawn from "m01.txt"
    {"m02.pcx", "Gfx\\", KeyNone, 800, 600, 800, 600, 1},               // the barn's attic, from "m02.txt"
    {"m01_sunflowers.pcx", "Gfx\\", KeyTopLeft, 450, 50, 75, 50, 6},
    {"m01_washing.pcx", "Gfx\\", KeyTopLeft, 1050, 60, 175, 60, 6},
    {"m01_vane.pcx", "Gfx\\", KeyTopLeft, 240, 50, 30, 50, 8},
    {"m01_butterflies.pcx", "Gfx\\", KeyTopLeft, 480, 60, 60, 60, 8},
    {"m01_pots.pcx", "Gfx\\", KeyTopLeft, 100, 40, 100, 40, 1},
    {"m01_blackbird.pcx", "Gfx\\", KeyTopLeft, 240, 30, 30, 30, 8},
    {"m01_hose.pcx", "Gfx\\", KeyTopLeft, 25, 30, 25, 30, 1},
    {"m01_mower.pcx", "Gfx\\", KeyTopLeft, 4960, 25, 310, 25, 16},    // the hazard: one frame per step of its run
    {"m01_magpie.pcx", "Gfx\\", KeyTopLeft, 1128, 100, 94, 100, 12},  // the dropper: its tile at 20, 50 of the frame
    {"m01_molehill.pcx", "Gfx\\", KeyTopLeft, 352, 40, 44, 40, 8},   // objects 11 to 13: open on frame 6
    {"m01_tulips.pcx", "Gfx\\", KeyTopLeft, 320, 50, 40, 50, 8},
    {"m01_hedgehog.pcx", "Gfx\\", KeyTopLeft, 320, 40, 40, 40, 8},
    {"m02_lantern.pcx", "Gfx\\", KeyTopLeft, 240, 60, 30, 60, 8},
    {"m02_spider.pcx", "Gfx\\", KeyTopLeft, 200, 75, 25, 75, 8},
    {"m02_fan.pcx", "Gfx\\", KeyTopLeft, 150, 50, 25, 50, 6},
    {"m02_pigeons.pcx", "Gfx\\", KeyTopLeft, 600, 35, 75, 35, 8},
    {"m02_dust.pcx", "Gfx\\", KeyTopLeft, 800, 125, 100, 125, 8},
    {"m02_cartwheel.pcx", "Gfx\\", KeyTopLeft, 50, 50, 50, 50, 1},
    {"m02_mouse.pcx", "Gfx\\", KeyTopLeft, 2400, 25, 150, 25, 16},
    {"m02_owl.pcx", "Gfx\\", KeyTopLeft, 1128, 100, 94, 100, 12},     // the dropper: its tile at 20, 50 of the frame
    {"m02_hatch.pcx", "Gfx\\", KeyTopLeft, 432, 84, 54, 84, 8},      // objects 11 to 13: open on frame 6
    {"m02_board.pcx", "Gfx\\", KeyTopLeft, 480, 40, 60, 40, 8},
    {"m02_chute.pcx", "Gfx\\", KeyTopLeft, 264, 54, 33, 54, 8},

    {"pruh.bmp", "Gfx\\", KeyNone, 800, 200, 800, 200, 1},              // under the film, the subtitles on it
};

// ---------------------------------------------------------------------------
// The desktop icon

// Sammy's head for the desktop's menus: one PNG a size of the hicolor icon
// theme, kept out of the game folder and installed as
// share/icons/hicolor/<size>x<size>/apps/<IconFile>; the desktop entry
// names it by the file's name without ".png".
constexpr const char* IconFile = "sammy.png";
inline constexpr int iconSizes[] = {16, 32, 48, 64, 128, 256};   // pixels of a side

// ---------------------------------------------------------------------------
// Sounds

constexpr int SoundCount = 22;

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

constexpr const char* SoundFolder = "sfx\\";   // as the game writes it

struct SoundFile {
    int number;           // SoundNumber
    const char* name;     // file name inside SoundFolder
};

// In the order LoadAudio loads them.
inline constexpr SoundFile soundFiles[SoundCount] = {
    {SfxMenu, "menu.wav"},
    {SfxCrowAttack, "crow_attack.wav"},
    {SfxCrowDeath, "crow_death.wav"},
    {SfxCrowSpawn, "crow_spawn.wav"},
    {SfxCatAttack, "cat_attack.wav"},
    {SfxCatDeath, "cat_death.wav"},
    {SfxCatSpawn, "cat_spawn.wav"},
    {SfxExplosion, "explo.wav"},
    {SfxGameOver, "gameover.wav"},
    {SfxPennyFade, "penny_fade.wav"},
    {SfxPickupBlue, "pickup_blue.wav"},
    {SfxPickupRed, "pickup_red.wav"},
    {SfxPickupGreen, "pickup_green.wav"},
    {SfxSammyHit, "sammy_hit.wav"},
    {SfxStepSand + 0, "step_sand1.wav"},
    {SfxStepSand + 1, "step_sand2.wav"},
    {SfxStepSand + 2, "step_sand3.wav"},
    {SfxStepSand + 3, "step_sand4.wav"},
    {SfxStepWood + 0, "step_wood1.wav"},
    {SfxStepWood + 1, "step_wood2.wav"},
    {SfxStepWood + 2, "step_wood3.wav"},
    {SfxStepWood + 3, "step_wood4.wav"},
};

// ---------------------------------------------------------------------------
// Films: MPEG-1 system streams with their Czech subtitles

enum FilmId {
    FilmIntro,            // before the garden: why the cats come
    FilmOutro,            // after the attic: the ending
    FilmCount
};

struct FilmFile {
    const char* film;         // the film, as the game names it
    const char* subtitles;    // its subtitles in Windows-1250, as the game names them
    const char* source;       // the subtitles' UTF-8 source in the repository's data folder
    int minSeconds, maxSeconds;   // how long the film runs
};

// Frames are stored at this size (sides multiples of 16, the 2 : 1 shape
// of the film area) and scaled to FilmRect by the player.
constexpr int FilmWidth = 512, FilmHeight = 256;
constexpr int FilmFramesPerSecond = 25;

inline constexpr FilmFile filmFiles[FilmCount] = {
    {"gfx\\intro.mpg", "Gfx\\intro.srt", "intro.srt", 25, 40},
    {"gfx\\outro.mpg", "Gfx\\outro.srt", "outro.srt", 25, 40},
};

// Subtitle files: entries of three lines (index, times, one text line).
constexpr int SubtitleMax = 100;           // entries a file may hold
constexpr int SubtitleTextSize = 100;      // one text line with its line feed and the terminator
constexpr int SubtitleSecondLineSize = 52; // the second display line with its terminator
constexpr int SubtitleSplitFrom = 20;      // a longer text is split at its first space from here
constexpr int SubtitleSplitTo = 79;        // ... up to here

// ---------------------------------------------------------------------------
// Fixed places on the 800 x 600 screen

constexpr int ScreenWidth = 800;   // pixels; the map's 32 tiles of 25
constexpr int ScreenHeight = 600;  // pixels; the map's 24 tiles of 25
constexpr int ScreenBits = 16;     // bits a pixel of the screen surface

struct ScreenRect {
    int x, y, w, h;       // top-left corner and size in pixels
};

constexpr ScreenRect WholeScreen = {0, 0, ScreenWidth, ScreenHeight};

// A film: its picture scaled over the top, the stripe "pruh.bmp" under it.
// Subtitles are centred on the stripe, the first line at its middle, a
// second line SubtitleLineGap lower.
constexpr ScreenRect FilmRect = {0, 0, 800, 400};
constexpr ScreenRect StripeRect = {0, 400, 800, 200};
constexpr int SubtitleLineGap = 30;

// The digit strip: digit d is the cell (DigitWidth d, 0) of "numbers.pcx".
constexpr int DigitWidth = 30;
constexpr int DigitHeight = 40;

// Main menu, screens 1-3: the item picture on black.
constexpr ScreenRect MainMenuPictureRect = {84, 179, 631, 242};

// Game menu, screens 4-7: the highlighted bar of each item over "menu_bg.pcx".
inline constexpr ScreenRect GameMenuBarRects[4] = {
    {620, 136, 157, 50},    // play
    {620, 186, 157, 86},    // credits
    {620, 272, 157, 111},   // help
    {620, 383, 157, 98},    // back
};

// Two-player settings, screen 13. Each highlight frame is drawn exactly on
// the well (or button) of its item, and the picture draws them there.
constexpr ScreenRect LimitWellRect = {345, 155, 100, 60};    // the death limit; "menu_MP_slider01.pcx"
constexpr ScreenRect MapWellRect = {310, 270, 180, 120};     // the map thumbnail; "menu_MP_slider02.pcx"
constexpr ScreenRect StartButtonRect = {350, 520, 100, 60};  // start; "menu_MP_slider01.pcx"
constexpr int LimitNumberY = 160;
// The death limit is right-aligned: its first digit stands at this x for
// one, two and three digits, so the last digit always ends at x 434.
inline constexpr int LimitNumberX[3] = {405, 375, 345};
constexpr int DeathLimitMax = 200;
// A network duel's settings: under each portrait whether it is this
// player's or the other's (centred on these x), under the map the
// connection (centred; the font's top).
constexpr int NetPlayerLabelY = 366;
constexpr int NetSammyLabelX = 150, NetTeddyLabelX = 650;
constexpr int NetStatusY = 400;
// A network duel waiting for the other side says so across the bottom; the
// network game's last word stands there over the main menu.
constexpr int NetWaitY = 560;
constexpr int NetNoticeY = 560;

// Map choice, screen 14: both thumbnails, the frame over the chosen one.
constexpr ScreenRect MapChoiceRect = {220, 270, 360, 120};
constexpr int MapChoiceFrameFirstX = 220;    // over "m01"
constexpr int MapChoiceFrameSecondX = 400;   // over "m02"

// Game over, and the winner of a two-player game over it.
constexpr ScreenRect GameOverRect = {247, 193, 306, 214};
constexpr ScreenRect WinnerPortraitRect = {263, 267, 60, 60};
constexpr ScreenRect WinnerBannerRect = {330, 280, 195, 30};

// A paused game: its last frame dimmed, darker still in a band across the
// middle, the word centred in the band (PauseWordY is the font's top); the
// word is the language's (languages below).
constexpr ScreenRect PauseBandRect = {0, 270, 800, 60};
constexpr int PauseWordY = 287;

// HUD of a single-player game: the countdown and Sammy's health column.
constexpr int CountdownX = 350, CountdownY = 10;
constexpr int CountdownMax = 300;                          // seconds of a level
constexpr ScreenRect HealthColumnRect = {300, 10, 60, 60};

// Two-player score: each portrait beside its own player's death count.
constexpr ScreenRect TeddyScorePortraitRect = {260, 10, 60, 60};
constexpr int TeddyDeathsX = 320, TeddyDeathsY = 10;
constexpr ScreenRect SammyScorePortraitRect = {540, 10, 60, 60};
constexpr int SammyDeathsX = 600, SammyDeathsY = 10;

// Digits DrawNumber draws for n (0 to 9999).
constexpr int DigitCount(int n) { return n > 999 ? 4 : n > 99 ? 3 : n > 9 ? 2 : 1; }

// ---------------------------------------------------------------------------
// The maps: a grid of 32 x 24 tiles of 25 pixels that fills the screen

constexpr int TILE = 25;                 // pixels of a tile's side
constexpr int MapColumns = 32;
constexpr int MapRows = 24;
constexpr int EnemyEntryRow = MapRows;   // enemies come in on row 24, just below the grid

struct GridCell {
    int column, row;
};

// Where a level puts its players.
constexpr GridCell SammyStart = {25, 13};
constexpr GridCell TeddyStart = {17, 18};

// Tiles only enemies may enter: three gaps in the bottom of "m01", the
// whole bottom row of "m02".
inline constexpr GridCell EnemyOnlyCellsM01[3] = {{3, 22}, {16, 22}, {24, 22}};
constexpr int EnemyOnlyRowM02 = 23;

// A two-player game brings a dead player back at one of these, drawn at random.
inline constexpr GridCell RespawnCellsM01[10] = {
    {9, 7}, {5, 20}, {20, 20}, {28, 18}, {21, 2}, {20, 11}, {4, 14}, {17, 15}, {11, 8}, {14, 4},
};
inline constexpr GridCell RespawnCellsM02[6] = {
    {5, 4}, {2, 19}, {13, 17}, {29, 18}, {28, 6}, {12, 4},
};

// The moving hazard of "m01" follows the scene object at this index of the
// map's object file: with d from its frame, the danger zone covers the
// points left < X < left + HazardZoneWidth, HazardZoneTop < Y < HazardZoneBottom,
// left = the object's x + TILE * d. An actor is tested at the left edge of
// its tile and one tile below its top, so only row 12 can be hit.
constexpr int HazardObjectIndex = 7;
constexpr int HazardFrames = 16;
inline constexpr int HazardOffsetByFrame[HazardFrames] = {10, 9, 9, 8, 8, 7, 7, 6, 5, 4, 3, 2, 2, 1, 1, 0};
constexpr int HazardZoneWidth = 40;
constexpr int HazardZoneTop = 300, HazardZoneBottom = 340;
constexpr int HazardRow = 12;

// ---------------------------------------------------------------------------
// The characters

enum ActorKind {
    KindSammy = 0,
    KindTeddy = 1,
    KindCat = 5,
    KindCrow = 6,
};

// ---------------------------------------------------------------------------
// The rules of each map: one row per map. A map named here is three files,
// "Data\<name>.txt" (the grid), "Data\<name>_o.txt" (its scene objects) and
// "Gfx\<name>.pcx" (its background); a map that is not in the table plays
// with no enemies, no footsteps, no respawn cells and no end of the day.

// What the level clock's end does on a map, in the one-player game.
enum DayEnd {
    DayEndsInIntermezzo = 0,   // the progress marker is written and the intermezzo leads to nextMap
    DayEndsInCredits = 1,      // the outro film (when films are on), then the credits
};

struct MapRules {
    const char* name;               // the map's name, compared exactly
    int enemyKind;                  // ActorKind the level clock brings in below the map
    int enemyCry;                   // SoundNumber played as each one comes in
    int firstStepSound;             // SoundNumber of the first of four footsteps, one drawn per tile step
    const GridCell* respawnCells;   // where a two-player game brings a dead player back
    int respawnCellCount;           // cells in respawnCells, drawn from at random
    const GridCell* enemyOnlyCells; // single tiles only enemies may enter, or nullptr
    int enemyOnlyCellCount;         // cells in enemyOnlyCells
    int enemyOnlyRow;               // a whole row only enemies may enter, or -1
    bool mower;                     // the mower (scene object HazardObjectIndex) runs and harms
    int dayEnd;                     // DayEnd
    const char* nextMap;            // the map the intermezzo leads to, or nullptr
};

inline constexpr MapRules mapRules[] = {
    // the garden: cats, sand underfoot, the mower, then the intermezzo and the attic
    {"m01", KindCat, SfxCatSpawn, SfxStepSand, RespawnCellsM01, int(std::size(RespawnCellsM01)), EnemyOnlyCellsM01,
     int(std::size(EnemyOnlyCellsM01)), -1, true, DayEndsInIntermezzo, "m02"},
    // the barn's attic: crows, wooden boards, the whole bottom row theirs, then the credits
    {"m02", KindCrow, SfxCrowSpawn, SfxStepWood, RespawnCellsM02, int(std::size(RespawnCellsM02)), nullptr, 0,
     EnemyOnlyRowM02, false, DayEndsInCredits, nullptr},
};
// A day that ends in the intermezzo must lead somewhere.
constexpr bool EveryIntermezzoLeadsOn()
{
    for (const MapRules& m : mapRules)
        if (m.dayEnd == DayEndsInIntermezzo && m.nextMap == nullptr) return false;
    return true;
}
static_assert(EveryIntermezzoLeadsOn(), "a map whose day ends in the intermezzo names its next map");

constexpr int GardenMap = 0;   // the row of the first day: "Hrát" and the map switches' first choice
constexpr int AtticMap = 1;    // the row of the second day

// The row of the named map, or nullptr for a map the table does not know.
// The one place where a map's name is compared.
inline const MapRules* FindMapRules(const char* name)
{
    for (const MapRules& m : mapRules)
        if (std::strcmp(m.name, name) == 0) return &m;
    return nullptr;
}

// ---------------------------------------------------------------------------
// Pictures on the map: where each frame stands against the tile it belongs to

// A frame drawn for a tile: its top-left corner lies `left` pixels left of
// and `up` pixels above the tile's top-left corner (negative: right, below).
struct FrameOnTile {
    int left, up;           // pixels from the tile's top-left corner to the frame's
};

// A figure drawn for an actor's tile. The game draws the frame at `frame`
// from the tile; the generator draws the figure with its ground point
// (between the feet, or the middle of a body lying down) at (groundX,
// groundY) of the frame.
struct FigureAnchor {
    FrameOnTile frame;
    double groundX, groundY;   // pixels in the frame, from its top-left corner
};

// Players (75 x 100 frames) and enemies (125 x 125): standing on the
// middle of the tile, the feet a little above (players) or below (enemies)
// its lower edge.
constexpr FigureAnchor PlayerFigure = {{23, 50}, 23 + TILE / 2.0, 73.0};
constexpr FigureAnchor EnemyFigure = {{48, 50}, 48 + TILE / 2.0, 76.0};
// The bodies left behind (65 x 65 for a player, 90 x 90 for an enemy),
// drawn with the actor's tile as the death began.
constexpr FigureAnchor PlayerBodyFigure = {{20, 28}, 31.0, 36.0};
constexpr FigureAnchor EnemyBodyFigure = {{45, 28}, 45.0, 50.0};
// The blood splat (100 x 100 frames): it bursts out round its centre.
constexpr FigureAnchor BloodFigure = {{30, 50}, 30 + TILE / 2.0, 55.5};

// The paralysis mark (25 x 50) over a paralysed actor's head.
constexpr FrameOnTile PlayerParalysedMark = {-2, 110};
constexpr FrameOnTile EnemyParalysedMark = {-2, 90};

// One explosion frame (96 x 96 of "explo.pcx"), the blast centred on its tile.
constexpr FrameOnTile ExplosionFrame = {36, 33};

// A bonus is drawn on its tile (25 x 25 frames, the frame on the tile) and
// its shadow (25 x 25) under it, at BonusShadowFrame: 10 pixels lower.
constexpr FrameOnTile BonusShadowFrame = {0, -10};

// The dropper (object 10): its frame is drawn at DropperFrame from the tile
// the drop cycle placed it on, and the bonus is put down on that tile as
// the dropper reaches DropperDropFrame; the frame before shows the marble
// falling onto the tile.
constexpr FrameOnTile DropperFrame = {20, 50};
constexpr int DropperDropFrame = 7;

// The objects the dropper wakes (11 to 13) come out over frames 1 to 5 and
// stay on OpenFrame while they are open; their strips hold one more frame,
// the same as OpenFrame, which the game never shows.
constexpr int OpenFrame = 6;

// ---------------------------------------------------------------------------
// The font's Czech letters

// After '!' to '~' the font sheet holds the Czech letters in this order,
// with glyph codes from FirstCzechGlyph on. The game's texts (subtitles)
// are in Windows-1250; the generator draws each letter from its UTF-8 text.
struct CzechLetter {
    unsigned char cp1250;   // the letter's byte in Windows-1250
    const char* utf8;       // the same letter in UTF-8
};

constexpr int CzechLetterCount = 30;
constexpr int FirstCzechGlyph = 127;   // the glyph code of the first letter, just after '~'

inline constexpr CzechLetter czechLetters[CzechLetterCount] = {
    {236, "ě"}, {154, "š"}, {232, "č"}, {248, "ř"}, {158, "ž"}, {253, "ý"}, {225, "á"}, {237, "í"},
    {233, "é"}, {239, "ď"}, {242, "ň"}, {243, "ó"}, {157, "ť"}, {250, "ú"}, {249, "ů"},
    {204, "Ě"}, {138, "Š"}, {200, "Č"}, {216, "Ř"}, {142, "Ž"}, {221, "Ý"}, {193, "Á"}, {205, "Í"},
    {201, "É"}, {207, "Ď"}, {210, "Ň"}, {211, "Ó"}, {141, "Ť"}, {218, "Ú"}, {217, "Ů"},
};

// ---------------------------------------------------------------------------
// Languages

// The game speaks Czech as designed; `--lang en` shows it in English. Every
// file the player reads words in (the pictures listed in wordedPictures,
// each film and its subtitles) has a twin of the same name and shape in the
// language's folder inside the picture folder ("Gfx\en\menu_help.pcx"),
// drawn by the generator with the same drawing and the language's words.
// The path resolver looks there first; files without words have no twin.
enum Language {
    LangCzech = 0,        // as designed: the files of "Gfx\" themselves
    LangEnglish = 1,
    LanguageCount
};

struct LanguageInfo {
    const char* code;        // as --lang names it
    const char* folder;      // its twins' folder inside "Gfx\" (and data/ for the sources); nullptr: none
    const char* pauseWord;   // written over a paused game, in the font's letters
};

inline constexpr LanguageInfo languages[LanguageCount] = {
    {"cs", nullptr, "PAUZA"},
    {"en", "en", "PAUSED"},
};

// The pictures with words on them, each with a twin in every language
// that has a folder: the same size, frame grid, colour-key mode and format.
inline constexpr PictureId wordedPictures[] = {
    PicMenuBackground, PicCredits, PicHelp, PicMenuBar1, PicMenuBar2, PicMenuBar3, PicMenuBar4,
    PicMainMenu1, PicMainMenu2, PicMainMenu3, PicSettings, PicMapThumbnails, PicGameOver, PicWinner,
    PicIntermezzo,
};
constexpr int WordedPictureCount = int(std::size(wordedPictures));

inline constexpr bool HasWords(int id)
{
    for (PictureId w : wordedPictures)
        if (w == id) return true;
    return false;
}

// Everything with a twin, numbered: the worded pictures in their order,
// then each film and its subtitles. -1 for a file name (inside "Gfx\")
// without one.
constexpr int TwinCount = WordedPictureCount + 2 * FilmCount;
inline int TwinNumber(const char* file)
{
    for (int i = 0; i < WordedPictureCount; ++i)
        if (std::strcmp(pictureFiles[wordedPictures[i]].name, file) == 0) return i;
    for (int f = 0; f < FilmCount; ++f) {
        // the films and subtitles are named with their folder ("gfx\intro.mpg")
        const char* names[2] = {filmFiles[f].film, filmFiles[f].subtitles};
        for (int k = 0; k < 2; ++k) {
            const char* slash = std::strchr(names[k], '\\');
            if (std::strcmp(slash ? slash + 1 : names[k], file) == 0) return WordedPictureCount + 2 * f + k;
        }
    }
    return -1;
}
