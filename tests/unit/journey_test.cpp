// journey_test.cpp -- the whole single-player journey through the real loop
// in one process: the main menu, the game menu, "Hrát", the intro film,
// five minutes of the garden, the intermezzo, five minutes of the attic,
// the outro film, the credits and back to the menu, where "Hrát" now opens
// the map choice; and a duel from the settings screen played to its winner.
//
// The game's clocks are the test's, 16 ms a frame. Only the films run in
// real time, on smpeg's threads: a watcher thread of the test looks at the
// screen under the film's lock and presses Esc once the film's picture
// shows (a short film is let play to its end), so nothing here waits for a
// fixed time to decide anything.
//
// Sammy is played by a small player of the test's own that writes the
// arrow keys into SDL's key state: he walks to the nearest bonus on the
// map; with a red one he lays a short trail, stands at its end while the
// cats gather round him and lets it go off under them. He lives through
// both days as a ghost by the game's own rule: every new life starts as a
// ghost for the blue time, and this folder's single-player tuning makes
// the blue time ten minutes. The cats and crows still come in and chase
// him; the ghost paralyses the first of them that reaches him. GameRandom() is
// seeded as each game starts, so every run plays the same game.
#include "shell/random.h"
#include "recorded.h"
#include "support.h"
#include "walk.h"

#include "actors/actor.h"
#include "audio/sound.h"
#include "cutscene/film.h"
#include "cutscene/subtitles.h"
#include "frontend/menu.h"
#include "game/game.h"
#include "shell/clock.h"
#include "shell/config.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/bonus.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/scene.h"

#include <gtest/gtest.h>

#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>
#include <utility>
#include <vector>

namespace {

using namespace std::chrono_literals;

constexpr Uint32 FrameMs = 16;
constexpr Uint32 DayMs = 300000;

void DrainEvents()
{
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
}

// Asks until the condition holds, `tries` times 20 ms apart.
bool WaitFor(const std::function<bool()>& condition, int tries)
{
    for (int i = 0; i < tries; ++i) {
        if (condition()) return true;
        std::this_thread::sleep_for(20ms);
    }
    return condition();
}

SDL_Surface* ScreenLike(int w, int h)
{
    const SDL_PixelFormat* f = screen->format;
    return SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, f->BitsPerPixel, f->Rmask, f->Gmask, f->Bmask, f->Amask);
}

// What a film looked like to the watcher.
struct FilmSeen {
    bool pictured = false;    // the film's picture filled the film area
    bool stripe = false;      // the subtitle stripe lay under it
    bool endedByEsc = false;  // the watcher had to end it
    std::string out;          // what the player printed
    SDL_Surface* still = nullptr;   // the screen when the picture showed
};

// Watches a film played by the pass `play` from a thread of its own: once
// the film area shows a picture it keeps a copy, and presses Esc, or, when
// `letItEnd`, gives a short film a few seconds to end by itself first.
FilmSeen WatchFilm(const std::function<void()>& play, bool letItEnd)
{
    FilmSeen seen;
    seen.still = ScreenLike(800, 600);
    // The stripe as the player puts it under the film.
    SDL_Surface* stripe = ScreenLike(800, 200);
    SDL_Surface* stripePicture = LoadPicture(PicFilmStripe);
    SDL_BlitSurface(stripePicture, nullptr, stripe, nullptr);
    SDL_FreeSurface(stripePicture);

    std::atomic<bool> over{false};
    std::atomic<bool> pictured{false}, striped{false}, escaped{false};
    std::thread watcher([&] {
        auto lit = [&] {
            // Under the film's lock, so that no half-drawn frame is read.
            if (!filmScreenLock) return false;
            SDL_mutexP(filmScreenLock);
            // Drawn over most of the area, and not in one flat colour (the
            // decoder's first frame is a plain dark grey).
            int n = 0;
            std::set<Uint16> colours;
            for (int y = 0; y < 400; y += 2) {
                const Uint16* row = reinterpret_cast<const Uint16*>(static_cast<Uint8*>(screen->pixels) + y * screen->pitch);
                for (int x = 0; x < 800; x += 2) {
                    n += row[x] != 0;
                    colours.insert(row[x]);
                }
            }
            const bool shows = n > 200 * 400 / 4 && colours.size() >= 64;
            if (shows) {
                SDL_BlitSurface(screen, nullptr, seen.still, nullptr);
                bool same = true;
                for (int y = 0; y < 200 && same; ++y)
                    same = memcmp(static_cast<Uint8*>(screen->pixels) + (400 + y) * screen->pitch,
                                  static_cast<Uint8*>(stripe->pixels) + y * stripe->pitch, 800 * 2) == 0;
                striped = same;
            }
            SDL_mutexV(filmScreenLock);
            return shows;
        };
        pictured = WaitFor([&] { return over || lit(); }, 1500) && !over;
        if (letItEnd) WaitFor([&] { return bool(over); }, 250);
        if (!over) {
            escaped = true;
            PushKey(SDLK_ESCAPE);
        }
    });
    testing::internal::CaptureStdout();
    play();
    seen.out = testing::internal::GetCapturedStdout();
    over = true;
    watcher.join();
    DrainEvents();   // an Esc that came as a short film ended by itself
    seen.pictured = pictured;
    seen.stripe = striped;
    seen.endedByEsc = escaped;
    SDL_FreeSurface(stripe);
    return seen;
}

// The mixer is open as the game opens it.
bool MixerOpen()
{
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    return Mix_QuerySpec(&frequency, &format, &channels) == 1 && frequency == 22050 &&
           Mix_AllocateChannels(-1) == MixChannels;
}

// --- What a day looked like.

struct TrailSeen {
    std::vector<std::pair<int, int>> tiles;   // bombs laid, in the order walked
    std::vector<Uint32> ignited;              // ticks each caught fire, 0 = not (yet)
    Uint32 ended = 0;                         // ticks the red time ran out
    bool whole = false;                       // every bomb of it still lay there then
};

struct DaySeen {
    int enemiesIn = 0;            // came in below the bottom edge
    int enemiesInSilently = 0;    // ... without their cry
    int enemiesWrongKind = 0;
    int enemiesReachedSammy = 0;  // distinct enemies that came within touch of him
    int paralysedBySammy = 0;
    int drops = 0;                // bonuses put down
    int dropsOffFloor = 0;        // ... not on open floor or not where the dropper was
    int pickups[3] = {0, 0, 0};   // bonuses taken, by the sound heard
    int burnt = 0;                // enemies that died beside a fire
    int otherDeaths = 0;          // enemies that died otherwise (the mower, the deadly touch)
    int bodies = 0;               // bodies left on the ground
    bool sammyDied = false;
    bool gameOverSeen = false;
    std::vector<std::pair<Uint32, int>> countdown;   // (elapsed ms, number on the HUD)
    std::vector<TrailSeen> trails;
    Uint32 lastFrameElapsed = 0;
};

class JourneyTest : public InProcessGameTest {
protected:
    static void SetUpTestSuite()
    {
        // A film opens the audio device itself once the game's mixer has
        // closed it, which a single close does only when the mixer was
        // opened once: tests before this one may have left it open.
        CloseMixerFully();
        testing::internal::CaptureStdout();   // the object files are echoed
        StartUp();
        testing::internal::GetCapturedStdout();
        gallery = SAMMY_GALLERY_DIR_BUILT;
        mkdir(gallery.c_str(), 0755);   // a build without the generator has no gallery yet
    }
    static void TearDownTestSuite()
    {
        Mix_HaltChannel(-1);
        SDL_PauseAudio(0);
        Mix_CloseAudio();
    }
    void SetUp() override
    {
        StartFresh(100000);
        // Sound and films on, as a player sets them in the option file.
        ScratchFolder().Write("data/opt.txt",
                      "Bez zvuku (1 = ticho, 0 = zvuky hraji): 0\nHlasitost (0 az 128): 80\n"
                      "Filmy (1 = uvod a zaver se prehraji, 0 = ne): 1\n");
        // The single-player tuning with a blue time of ten minutes: Sammy
        // starts each day as a ghost, and stays one through it.
        ScratchFolder().Write("data/SetSin.txt",
                      "Cervena premie, stopa bomb (ms): 10000\nModra premie, duch (ms): 600000\n"
                      "Zelena premie, smrtici dotek (ms): 8000\nKrok hrace (ms mezi posuny o pixel): 14\n"
                      "Krok nepritele (ms mezi posuny o pixel): 15\nOchromeni (ms): 2500\n");
        LoadOpt();
        LoadTuning();
        DrainEvents();
    }
    void TearDown() override
    {
        for (SDL_Surface* s : loaded) SDL_FreeSurface(s);
    }

    // One pass of the loop, `ms` after the last, as main runs it.
    // The recorder holds what the pass drew and played.
    void Pass(Uint32 ms = FrameMs)
    {
        now += ms;
        Tick();
        RecordStart();
        LoopPass();
        RecordStop();
    }
    // The last pass drew this frame of the picture with its corner here.
    static bool Drew(SDL_Surface* picture, int x, int y) { return !DrawsAt(picture, x, y).empty(); }
    // The last pass drew the actor's picture (whichever of its pictures) on
    // its place: drawn before the pass's pixel steps, so a few pixels from
    // where it stands now. A hurt actor in a hidden blink phase counts too.
    static bool DrewActor(const Actor& a)
    {
        if (a.hurt && a.blinkHidden) return true;
        const int x = a.PixelX() - (a.kind == KindSammy || a.kind == KindTeddy ? 23 : 48), y = a.PixelY() - 50;
        for (int i = 0; i < recordCount; ++i)
            if (recordTable[i].kind == RecordPicture && abs(recordTable[i].x - x) <= 6 && abs(recordTable[i].y - y) <= 6 &&
                recordTable[i].w == (a.kind == KindSammy || a.kind == KindTeddy ? 75 : 125))
                return true;
        return false;
    }
    // A key pressed for one front-end pass, then let go.
    void Press(SDLKey key)
    {
        PressKey(key);
        Pass(300);
        LetGoKey(key);
    }

    SDL_Surface* Picture(PictureId id)
    {
        loaded.push_back(LoadPicture(id));
        return loaded.back();
    }

    // The screen shows this frame of a picture at (x, y): drawing it there
    // again, as the game draws it, changes nothing.
    static bool Shows(SDL_Surface* picture, int x, int y, int w, int h, int sx = 0, int sy = 0)
    {
        SDL_Surface* patch = ScreenLike(w, h);
        SDL_Rect from = {Sint16(x), Sint16(y), Uint16(w), Uint16(h)};
        SDL_BlitSurface(screen, &from, patch, nullptr);
        SDL_Rect source = {Sint16(sx), Sint16(sy), Uint16(w), Uint16(h)};
        SDL_BlitSurface(picture, &source, patch, nullptr);
        bool same = true;
        for (int row = 0; row < h && same; ++row)
            same = memcmp(static_cast<Uint8*>(screen->pixels) + (y + row) * screen->pitch + x * 2,
                          static_cast<Uint8*>(patch->pixels) + row * patch->pitch, size_t(w) * 2) == 0;
        SDL_FreeSurface(patch);
        return same;
    }
    static bool Shows(SDL_Surface* picture, const ScreenRect& r) { return Shows(picture, r.x, r.y, r.w, r.h); }

    // A number drawn with the digit strip from (x, y), read off the screen
    // as a player reads it; -1 when no digit is there. Of digits that all
    // look drawn (one's strokes may lie inside another's) the fullest wins.
    int ReadNumber(int x, int y)
    {
        if (digitInk.empty()) {
            SDL_Surface* blank = ScreenLike(DigitWidth, DigitHeight);
            for (int d = 0; d < 10; ++d) {
                SDL_FillRect(blank, nullptr, SDL_MapRGB(blank->format, 255, 0, 255));
                SDL_Rect source = {Sint16(d * DigitWidth), 0, DigitWidth, DigitHeight};
                SDL_BlitSurface(numbersPicture, &source, blank, nullptr);
                int ink = 0;
                const Uint16 key = Uint16(SDL_MapRGB(blank->format, 255, 0, 255));
                for (int r = 0; r < DigitHeight; ++r)
                    for (int c = 0; c < DigitWidth; ++c)
                        ink += reinterpret_cast<Uint16*>(static_cast<Uint8*>(blank->pixels) + r * blank->pitch)[c] != key;
                digitInk.push_back(ink);
            }
            SDL_FreeSurface(blank);
        }
        int n = -1;
        for (int place = 0; place < 4; ++place) {
            int best = -1;
            for (int d = 0; d < 10; ++d)
                if (Shows(numbersPicture, x + place * DigitWidth, y, DigitWidth, DigitHeight, d * DigitWidth, 0) &&
                    (best == -1 || digitInk[d] > digitInk[best]))
                    best = d;
            if (best == -1) break;
            n = (n == -1 ? 0 : n * 10) + best;
        }
        return n;
    }

    void SaveFrame(const std::string& name, SDL_Surface* s = nullptr)
    {
        EXPECT_EQ(SDL_SaveBMP(s ? s : screen, (gallery + "/" + name).c_str()), 0) << name;
    }

    DaySeen PlayDay(int enemyKind, int spawnCry, const std::string& name,
                    const std::function<void(const std::function<void()>&)>& lastPass);

    static std::string gallery;
    std::vector<SDL_Surface*> loaded;
    std::vector<int> digitInk;
};

std::string JourneyTest::gallery;

// --- The test's player.

struct Arrows {
    SDLKey up, down, right, left;
};
constexpr Arrows SammyKeys = {SDLK_UP, SDLK_DOWN, SDLK_RIGHT, SDLK_LEFT};
constexpr Arrows TeddyKeys = {SDLK_w, SDLK_s, SDLK_d, SDLK_a};

// Holds the keys of one direction (or none, for -1).
void Hold(const Arrows& k, int direction)
{
    for (int key : {k.up, k.down, k.right, k.left}) LetGoKey(key);
    if (direction < 0) return;
    const int dc = DirectionColumn[direction], dr = DirectionRow[direction];
    if (dr < 0) PressKey(k.up);
    if (dr > 0) PressKey(k.down);
    if (dc > 0) PressKey(k.right);
    if (dc < 0) PressKey(k.left);
}

// Sammy's turn at the keys: with a red trail under way he lays four bombs
// on tiles without one and then stands, so that the cats gather round him
// before it goes off; otherwise he walks to the nearest bonus, or stands.
void SteerSammy(int& trailLaid)
{
    const Actor& s = actors[0];
    int direction = -1;
    if (s.inUse && !s.dying) {
        if (s.bombTrail) {
            if (trailLaid < 4)
                for (int d = 0; d < 8 && direction < 0; ++d) {
                    const int c = s.column + DirectionColumn[d], r = s.row + DirectionRow[d];
                    if (Walkable(c, r) && !BombAt(c, r) && !ExplodingAt(c, r) && !BonusAt(c, r)) direction = d;
                }
        } else {
            direction = FirstStep(s.column, s.row, [](int c, int r) { return BonusAt(c, r); });
        }
    }
    Hold(SammyKeys, direction);
}

// One day played frame by frame through the loop until it ends: the
// intermezzo, or the credits after the outro, which the pass `lastPass`
// (given the pass to run) plays. What a player would have seen and heard.
DaySeen JourneyTest::PlayDay(int enemyKind, int spawnCry, const std::string& name,
                             const std::function<void(const std::function<void()>&)>& lastPass)
{
    DaySeen seen;
    const Uint32 start = levelStartTicks;
    bool wasIn[ActorSlots], wasDying[ActorSlots], wasParalysed[ActorSlots];
    int serial[ActorSlots];
    for (int i = 0; i < ActorSlots; ++i) {
        wasIn[i] = actors[i].inUse;
        wasDying[i] = actors[i].dying;
        wasParalysed[i] = actors[i].paralysed;
        serial[i] = 0;
    }
    std::set<int> reached;
    int lastBonusSlot = nextBonusSlot;
    bool wasRed = false;
    int trailLaid = 0;
    int lastColumn = actors[0].column, lastRow = actors[0].row;
    bool savedMid = false, savedFire = false;
    SDL_PauseAudio(1);   // what starts in a frame is still on its channel after it
    Mix_HaltChannel(-1);
    while (!intermezzoPending && !menuActive && !gameOver) {
        if (now + FrameMs - start > DayMs + 5000) break;   // the day never ended
        SteerSammy(trailLaid);
        if (now + FrameMs - start > DayMs - 1000)
            lastPass([&] { Pass(); });
        else
            Pass();
        const Uint32 elapsed = now - start;
        seen.lastFrameElapsed = elapsed;
        if (intermezzoPending || menuActive) break;
        const std::vector<int> heard = SoundsPlaying();
        Mix_HaltChannel(-1);
        auto wasHeard = [&](int sound) { return std::find(heard.begin(), heard.end(), sound) != heard.end(); };

        const Actor& sammy = actors[0];
        if (sammy.dying) seen.sammyDied = true;
        if (gameOver) seen.gameOverSeen = true;
        for (int i = 1; i < ActorSlots; ++i) {
            const Actor& a = actors[i];
            if (a.inUse && !wasIn[i]) {
                serial[i] = ++seen.enemiesIn;
                if (a.kind != enemyKind || a.row != EnemyEntryRow) seen.enemiesWrongKind += 1;
                if (!wasHeard(spawnCry)) seen.enemiesInSilently += 1;
            }
            if (a.inUse && !a.dying &&
                DistanceSquared(a.PixelX(), a.PixelY(), sammy.PixelX(), sammy.PixelY()) <= TouchReach * TouchReach)
                reached.insert(serial[i]);
            if (a.inUse && a.paralysed && !wasParalysed[i]) seen.paralysedBySammy += 1;
            if (a.inUse && a.dying && !wasDying[i]) {
                bool fire = false;
                for (int k = 0; k < 8; ++k) fire = fire || ExplodingAt(a.column + NeighbourColumn[k], a.row + NeighbourRow[k]);
                (fire ? seen.burnt : seen.otherDeaths) += 1;
                if (fire && !savedFire) {
                    savedFire = true;
                    bool fireDrawn = false;
                    for (int k = 0; k < 8; ++k) {
                        const int c = a.column + NeighbourColumn[k], r = a.row + NeighbourRow[k];
                        fireDrawn = fireDrawn || (ExplodingAt(c, r) && Drew(explosionPicture, c * 25 - 36, r * 25 - 33));
                    }
                    EXPECT_TRUE(fireDrawn) << "the fire beside the burnt enemy is not on the screen";
                    SaveFrame("journey_" + name + "_fire.bmp");
                }
            }
            wasIn[i] = a.inUse;
            wasDying[i] = a.dying;
            wasParalysed[i] = a.paralysed;
        }
        // The dropper's bonuses.
        while (lastBonusSlot != nextBonusSlot) {
            const Bonus& b = bonuses[lastBonusSlot];
            seen.drops += 1;
            bool underDropper = false;
            for (int o = 0; o < sceneObjectCount; ++o)
                underDropper = underDropper || (sceneObjects[o].id == DropperId && sceneObjects[o].active &&
                                                sceneObjects[o].x == b.x && sceneObjects[o].y == b.y);
            if (openFloor[b.y / TILE][b.x / TILE] != 1 || !underDropper) seen.dropsOffFloor += 1;
            lastBonusSlot = (lastBonusSlot + 1) % BonusSlots;
        }
        seen.pickups[BonusRed] += wasHeard(SfxPickupRed);
        seen.pickups[BonusBlue] += wasHeard(SfxPickupBlue);
        seen.pickups[BonusGreen] += wasHeard(SfxPickupGreen);
        // His red trails, and the fire running back along each.
        if (sammy.bombTrail && !wasRed) {
            seen.trails.push_back({});
            trailLaid = 0;
        }
        if (sammy.bombTrail && (sammy.column != lastColumn || sammy.row != lastRow) && BombAt(sammy.column, sammy.row)) {
            seen.trails.back().tiles.push_back({sammy.column, sammy.row});
            seen.trails.back().ignited.push_back(0);
            trailLaid += 1;
        }
        if (!sammy.bombTrail && wasRed) {
            TrailSeen& t = seen.trails.back();
            t.ended = now;
            // The tile underfoot has just gone off; the rest still wait.
            t.whole = !t.tiles.empty();
            for (size_t k = 0; k + 1 < t.tiles.size(); ++k) t.whole = t.whole && BombAt(t.tiles[k].first, t.tiles[k].second);
        }
        for (TrailSeen& t : seen.trails)
            for (size_t k = 0; k < t.tiles.size(); ++k)
                if (!t.ignited[k] && ExplodingAt(t.tiles[k].first, t.tiles[k].second))
                    t.ignited[k] = Pole[t.tiles[k].first][t.tiles[k].second].explosionStart;
        wasRed = sammy.bombTrail;
        lastColumn = sammy.column;
        lastRow = sammy.row;
        // The countdown every ten seconds, and a look at the middle of the day.
        if (elapsed / 10000 != (elapsed - FrameMs) / 10000) seen.countdown.push_back({elapsed, ReadNumber(CountdownX, CountdownY)});
        if (!savedMid && elapsed >= DayMs / 2) {
            savedMid = true;
            EXPECT_TRUE(Drew(levelBackground, 0, 0)) << "the day's background";
            EXPECT_TRUE(DrewActor(sammy)) << "Sammy on his place";
            for (int i = 1; i < ActorSlots; ++i) {
                if (actors[i].inUse && !actors[i].dying && actors[i].row < MapRows) {
                    EXPECT_TRUE(DrewActor(actors[i])) << "enemy in slot " << i;
                }
            }
            SaveFrame("journey_" + name + "_mid.bmp");
        }
    }
    for (int i = 0; i < CorpseSlots; ++i) seen.bodies += corpses[i].active;
    Hold(SammyKeys, -1);
    SDL_PauseAudio(0);
    reached.erase(0);
    seen.enemiesReachedSammy = int(reached.size());
    return seen;
}

// What both days must have shown: enemies of the day coming in with their
// cry and reaching Sammy, the countdown going down second by second, the
// dropper's bonuses taken, his red trails going off from their end back
// to their start and burning enemies, and Sammy alive to the end.
void ExpectADayPlayed(const DaySeen& d, const char* map)
{
    SCOPED_TRACE(map);
    printf("%s: %d in, %d reached him, %d paralysed, %d drops, taken %d red %d blue %d green, %zu trails, %d burnt, "
           "%d other deaths, %d bodies\n",
           map, d.enemiesIn, d.enemiesReachedSammy, d.paralysedBySammy, d.drops, d.pickups[0], d.pickups[1],
           d.pickups[2], d.trails.size(), d.burnt, d.otherDeaths, d.bodies);
    EXPECT_FALSE(d.sammyDied);
    EXPECT_FALSE(d.gameOverSeen);
    EXPECT_GE(d.lastFrameElapsed, DayMs - 1000) << "the day ended early";
    EXPECT_LE(d.lastFrameElapsed, DayMs) << "the day went on too long";
    // One every 6, 5, 4, 3, 2 and 2 s over the six stretches of 50 s the
    // ramp makes: about 96, fewer only while all slots are taken.
    EXPECT_GE(d.enemiesIn, 85);
    EXPECT_LE(d.enemiesIn, 101);
    EXPECT_EQ(d.enemiesWrongKind, 0);
    EXPECT_EQ(d.enemiesInSilently, 0) << "an enemy came in without its cry";
    EXPECT_GE(d.enemiesReachedSammy, 10) << "the enemies do not chase him";
    EXPECT_GE(d.paralysedBySammy, 10) << "the ghost paralyses what reaches him";
    // The countdown: 300 seconds down to 0, one a second.
    ASSERT_GE(d.countdown.size(), 29u);
    for (auto [elapsed, shown] : d.countdown)
        EXPECT_EQ(shown, int(DayMs - elapsed) / 1000) << "after " << elapsed << " ms";
    EXPECT_GE(d.drops, 40);
    EXPECT_EQ(d.dropsOffFloor, 0);
    EXPECT_GE(d.pickups[BonusRed], 3);
    EXPECT_GE(d.pickups[BonusRed] + d.pickups[BonusBlue] + d.pickups[BonusGreen], 15);
    ASSERT_GE(d.trails.size(), 3u);
    int fullTrails = 0;
    for (const TrailSeen& t : d.trails) {
        // A trail laid beside a fire goes off early, with it: only the
        // trails that were whole when the red time ran out are followed.
        if (!t.whole || t.tiles.size() < 3) continue;
        fullTrails += 1;
        // From the tile he stood on when the red time ran out back to the
        // first bomb, a tile at a time.
        for (size_t k = 0; k < t.tiles.size(); ++k) {
            EXPECT_NE(t.ignited[k], 0u) << "a bomb of the trail did not go off";
            EXPECT_GE(t.ignited[k], t.ended);
            if (k + 1 < t.tiles.size()) {
                EXPECT_GE(t.ignited[k], t.ignited[k + 1]) << "the fire ran the wrong way";
            }
        }
        EXPECT_EQ(t.ignited.back(), t.ended) << "the fire began under him";
        EXPECT_GE(t.ignited.front(), t.ended + 160) << "the first bomb went off with the last";
    }
    EXPECT_GE(fullTrails, 3);
    EXPECT_GE(d.burnt, 3) << "the fire burnt no enemies beside it";
    EXPECT_GE(d.bodies, 3);
}

TEST_F(JourneyTest, FromTheMenuThroughBothDaysAndTheFilmsToTheCreditsAndBack)
{
    SDL_Surface* mainMenu1 = Picture(PicMainMenu1);
    SDL_Surface* menuBar1 = Picture(PicMenuBar1);
    SDL_Surface* credits = Picture(PicCredits);
    SDL_Surface* thumbnails = Picture(PicMapThumbnails);
    SDL_Surface* largeFrame = Picture(PicLargeFrame);

    // --- The main menu, then the game menu.
    Pass(300);
    ASSERT_EQ(menuActive, 1);
    EXPECT_TRUE(Shows(mainMenu1, MainMenuPictureRect)) << "the main menu with its first item";
    Press(SDLK_RETURN);
    Pass(300);
    EXPECT_EQ(GameScreen, ScreenGamePlay);
    EXPECT_TRUE(Shows(menuBar1, GameMenuBarRects[0])) << "the game menu with \"Hrát\" lit";

    // --- "Hrát": the intro film, then the garden.
    PressKey(SDLK_RETURN);
    FilmSeen intro = WatchFilm([&] { Pass(300); }, false);
    LetGoKey(SDLK_RETURN);
    EXPECT_NE(intro.out.find("gfx\\intro.mpg: MPEG system stream (audio/video)\n\tVideo 512x256 resolution\n"),
              std::string::npos)
        << intro.out;
    EXPECT_TRUE(intro.pictured) << "no film picture in the film area";
    EXPECT_TRUE(intro.stripe) << "no subtitle stripe under the film";
    EXPECT_EQ(filmDone, 1) << "Esc did not end the film";
    SaveFrame("journey_intro.bmp", intro.still);
    SDL_FreeSurface(intro.still);
    EXPECT_TRUE(MixerOpen()) << "the game's mixer is not open again after the film";
    EXPECT_EQ(menuActive, 0);
    EXPECT_STREQ(mapName, "m01");
    EXPECT_EQ(twoPlayer, 0);
    EXPECT_NE(ScratchFolder().Read("zapis.txt").find("m01.pcx\npo loadu\n"), std::string::npos);
    EXPECT_FALSE(KeyDown(SDLK_ESCAPE));

    // --- Five minutes of the garden.
    SeedRandom(2026);
    const DaySeen garden = PlayDay(KindCat, SfxCatSpawn, "m01", [](const std::function<void()>& pass) { pass(); });
    ExpectADayPlayed(garden, "m01");

    // --- Survived: the marker, and the intermezzo until Enter.
    ASSERT_EQ(intermezzoPending, 1);
    EXPECT_TRUE(ScratchFolder().Exists("data/file.txt"));
    EXPECT_EQ(ScratchFolder().Read("data/file.txt"), "");
    for (int i = 0; i < 3; ++i) Pass(300);
    EXPECT_TRUE(Shows(intermezzoPicture, WholeScreen)) << "the intermezzo picture";
    SaveFrame("journey_intermezzo.bmp");
    EXPECT_STREQ(mapName, "m01") << "the attic before Enter";
    Press(SDLK_RETURN);
    EXPECT_EQ(intermezzoPending, 0);
    EXPECT_STREQ(mapName, "m02");
    EXPECT_NE(ScratchFolder().Read("zapis.txt").find("m02.pcx\npo loadu\n"), std::string::npos);

    // --- Five minutes of the attic, and the outro film as the clock runs out.
    FilmSeen outro;
    const DaySeen attic = PlayDay(KindCrow, SfxCrowSpawn, "m02", [&](const std::function<void()>& pass) {
        if (menuActive) return;
        outro = WatchFilm(pass, true);
    });
    ExpectADayPlayed(attic, "m02");
    EXPECT_NE(outro.out.find("gfx\\outro.mpg: MPEG system stream (audio/video)\n\tVideo 512x256 resolution\n"),
              std::string::npos)
        << outro.out;
    EXPECT_EQ(filmDone, outro.endedByEsc ? 1 : 0) << (outro.endedByEsc ? "Esc did not end the film" : "");
    EXPECT_TRUE(outro.pictured) << "no film picture in the film area";
    EXPECT_TRUE(outro.stripe) << "no subtitle stripe under the film";
    if (outro.still) {
        SaveFrame("journey_outro.bmp", outro.still);
        SDL_FreeSurface(outro.still);
    }
    EXPECT_TRUE(MixerOpen()) << "the game's mixer is not open again after the film";

    // --- The credits, then back to the main menu.
    ASSERT_EQ(menuActive, 1);
    Pass(300);
    EXPECT_EQ(GameScreen, ScreenCredits);
    EXPECT_TRUE(Shows(credits, WholeScreen)) << "the credits picture";
    SaveFrame("journey_credits.bmp");
    Press(SDLK_RETURN);
    EXPECT_EQ(GameScreen, ScreenGameCredits) << "the credits go back to their item of the game menu";
    Press(SDLK_ESCAPE);
    EXPECT_EQ(GameScreen, ScreenGameBack);
    Press(SDLK_RETURN);
    Pass(300);
    EXPECT_EQ(GameScreen, ScreenMainOnePlayer);
    EXPECT_TRUE(Shows(mainMenu1, MainMenuPictureRect)) << "the main menu again";

    // --- "Hrát" again: the garden has been survived, the map choice opens.
    Press(SDLK_RETURN);
    Press(SDLK_RETURN);
    Pass(300);
    EXPECT_EQ(GameScreen, ScreenMapChoice);
    EXPECT_EQ(menuActive, 1);
    // The frame lies over the attic's half of the thumbnails.
    EXPECT_TRUE(Shows(thumbnails, MapChoiceRect.x, MapChoiceRect.y, MapChoiceFrameSecondX - MapChoiceRect.x,
                      MapChoiceRect.h))
        << "the garden to choose";
    EXPECT_TRUE(Shows(largeFrame, MapChoiceFrameSecondX, MapChoiceRect.y, largeFrame->w, largeFrame->h))
        << "the frame on the attic";
    SaveFrame("journey_map_choice.bmp");
}

}  // namespace

namespace {

// Teddy's turn at the keys in the duel: with the deadly touch he walks up
// to Sammy; otherwise to the nearest green bonus, round the red ones (a
// trail of his own would go off beside him). Sammy stands where he is.
void SteerTeddy()
{
    const Actor& teddy = actors[1];
    const Actor& sammy = actors[0];
    int direction = -1;
    auto red = [](int c, int r) { return BonusAt(c, r, BonusRed); };
    if (teddy.inUse && !teddy.dying && teddy.kind == KindTeddy) {
        if (teddy.deadlyTouch && sammy.inUse && !sammy.dying)
            direction = FirstStep(teddy.column, teddy.row,
                                  [&](int c, int r) { return abs(c - sammy.column) <= 1 && abs(r - sammy.row) <= 1; }, red);
        else
            direction = FirstStep(teddy.column, teddy.row, [](int c, int r) { return BonusAt(c, r, BonusGreen); }, red);
    }
    Hold(TeddyKeys, direction);
}

TEST_F(JourneyTest, ADuelFromTheSettingsScreenIsPlayedToItsWinner)
{
    SDL_Surface* mainMenu1 = Picture(PicMainMenu1);
    SDL_Surface* thumbnails = Picture(PicMapThumbnails);

    // --- The settings: a death limit of 2 on the attic.
    Pass(300);
    Press(SDLK_DOWN);
    Press(SDLK_RETURN);
    Pass(300);
    ASSERT_EQ(GameScreen, ScreenSettings);
    EXPECT_EQ(ReadNumber(LimitNumberX[1], LimitNumberY), 10) << "the limit the menu starts with";
    PressKey(SDLK_LEFT);
    for (int i = 0; i < 8; ++i) Pass(60);
    LetGoKey(SDLK_LEFT);
    Pass(300);
    EXPECT_EQ(ReadNumber(LimitNumberX[0], LimitNumberY), 2);
    EXPECT_TRUE(Shows(thumbnails, MapWellRect.x, MapWellRect.y, MapWellRect.w, MapWellRect.h, MapWellRect.w, 0))
        << "the attic in the map well";
    Press(SDLK_DOWN);
    Press(SDLK_DOWN);
    Pass(300);
    EXPECT_EQ(settingsSelection, SettingsStart);
    bool startLit = false;
    for (int i = 0; i < recordCount; ++i)
        startLit = startLit || (recordTable[i].kind == RecordPicture && recordTable[i].x == StartButtonRect.x &&
                                recordTable[i].y == StartButtonRect.y);
    EXPECT_TRUE(startLit) << "the highlight on Start";
    SaveFrame("journey_duel_settings.bmp");
    PressKey(SDLK_RETURN);
    Pass(300);
    LetGoKey(SDLK_RETURN);
    ASSERT_EQ(menuActive, 0) << "Start did not start the duel";
    EXPECT_EQ(twoPlayer, 1);
    EXPECT_STREQ(mapName, "m02");

    // --- The duel, until one has died twice.
    SeedRandom(2026);
    int sammyDeaths = 0, byTouch = 0, teddyDeaths = 0, enemies = 0;
    std::vector<int> shownAfterDeath;   // Sammy's count on the HUD after each of his deaths
    bool sammyWasDying = false, teddyWasDying = false, savedPlay = false;
    const Uint32 start = now;
    while (!gameOver && now - start < 600000) {
        SteerTeddy();
        Pass();
        const Actor& sammy = actors[0];
        const Actor& teddy = actors[1];
        for (int i = 2; i < ActorSlots; ++i) enemies += actors[i].inUse;
        if (sammy.dying && !sammyWasDying) {
            sammyDeaths += 1;
            byTouch += teddy.deadlyTouch &&
                       DistanceSquared(sammy.PixelX(), sammy.PixelY(), teddy.PixelX(), teddy.PixelY()) <= TouchReach * TouchReach;
        }
        if (!sammy.dying && sammyWasDying && !gameOver) {
            // Back at a respawn cell: his count on the HUD from the next frame.
            Pass();
            shownAfterDeath.push_back(ReadNumber(SammyDeathsX, SammyDeathsY));
            EXPECT_EQ(ReadNumber(TeddyDeathsX, TeddyDeathsY), 0);
            if (!savedPlay) {
                savedPlay = true;
                EXPECT_TRUE(DrewActor(actors[0])) << "Sammy on his respawn cell";
                EXPECT_TRUE(DrewActor(actors[1])) << "Teddy on his place";
                SaveFrame("journey_duel.bmp");
            }
        }
        if (teddy.dying && !teddyWasDying) teddyDeaths += 1;
        sammyWasDying = actors[0].dying;
        teddyWasDying = actors[1].dying;
    }
    Hold(TeddyKeys, -1);
    ASSERT_EQ(gameOver, 1) << "no winner after ten minutes";
    EXPECT_EQ(sammyDeaths, 2);
    EXPECT_EQ(byTouch, 2) << "killed by Teddy's deadly touch";
    EXPECT_EQ(teddyDeaths, 0);
    EXPECT_EQ(enemies, 0) << "no enemies in the duel";
    EXPECT_EQ(shownAfterDeath, std::vector<int>{1});

    // --- The winner: Teddy's portrait with the banner, then Esc to the menu.
    Pass();
    // The game-over picture above the portrait and the banner laid on it.
    EXPECT_TRUE(Shows(gameOverPicture, GameOverRect.x, GameOverRect.y, GameOverRect.w,
                      WinnerPortraitRect.y - GameOverRect.y))
        << "the game-over picture";
    EXPECT_TRUE(Shows(hudTeddyPicture, WinnerPortraitRect)) << "Teddy's portrait as the winner";
    EXPECT_FALSE(Shows(hudSammyPicture, WinnerPortraitRect));
    EXPECT_TRUE(Shows(winnerPicture, WinnerBannerRect)) << "the winner's banner";
    SaveFrame("journey_duel_winner.bmp");
    Press(SDLK_ESCAPE);
    Pass(300);
    EXPECT_EQ(menuActive, 1);
    EXPECT_EQ(GameScreen, ScreenMainOnePlayer);
    EXPECT_TRUE(Shows(mainMenu1, MainMenuPictureRect)) << "back on the main menu";
}

}  // namespace
