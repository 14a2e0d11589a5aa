// film.cpp -- playing the intro and outro through smpeg.
#include "cutscene/film.h"

#include "audio/sound.h"
#include "cutscene/subtitles.h"
#include "input/input.h"
#include "shell/replay.h"
#include "shell/config.h"
#include "shell/display.h"
#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/log.h"
#include "shell/manifest.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "shell/stop.h"

#include <smpeg.h>

#include <cstdio>
#include <cstdlib>

volatile sig_atomic_t filmDone = 0;
int lastFilmFrames = 0;
double lastFilmSeconds = 0;

namespace {

// The console's interrupt ends the film, and then the game.
void Interrupted(int signal)
{
    filmDone = 1;
    StopSignalled(signal);
}

// The name SDL gives a running subsystem's driver, or none.
bool DriverRuns(char* (*name)(char*, int))
{
    char buffer[64];
    return name(buffer, sizeof buffer) != nullptr;
}

void DescribeStream(const char* filmPath, const SMPEG_Info& info)
{
    if (info.has_audio && info.has_video)
        printf("%s: MPEG system stream (audio/video)\n", filmPath);
    else if (info.has_audio)
        printf("%s: MPEG audio stream\n", filmPath);
    else if (info.has_video)
        printf("%s: MPEG video stream\n", filmPath);
    if (info.has_video) printf("\tVideo %dx%d resolution\n", info.width, info.height);
    if (info.has_audio) printf("\tAudio %s\n", info.audio_string);
    if (info.total_size) printf("\tSize: %d\n", int(info.total_size));
    if (info.total_time) printf("\tTotal time: %f\n", info.total_time);
}

// --- Films on a runtime that puts YUV overlays only on the display.
//
// The classic SDL 1.2 draws smpeg's overlay into any surface: the frame
// lands in the game's picture, and a flip of that picture shows it.
// sdl12-compat makes an overlay only on the display's own surface and lays
// the frame over the display at the next present, only that once: a present
// without a new frame (a subtitle drawn, a paused film) would show the film
// area black, and the game's own picture (any option) gets no overlay at
// all. There the player hands smpeg the display with an overlay of no size,
// which nothing shows, and a filter of its own writes every decoded frame
// into the film area of the game's picture, so that frames reach the
// display like any other drawing, paused or not, at any scale.

// Whether smpeg can make its overlay on `surface` at the film's size.
bool OverlayPossible(SDL_Surface* surface, int w, int h)
{
    SDL_Overlay* overlay = SDL_CreateYUVOverlay(w, h, SDL_YV12_OVERLAY, surface);
    if (!overlay) return false;
    SDL_FreeYUVOverlay(overlay);
    return true;
}

// Whether this runtime refuses an overlay on a surface of the game's own.
bool OverlaysOnlyOnDisplay()
{
    SDL_Surface* probe = SDL_CreateRGBSurface(SDL_SWSURFACE, 16, 16, 16, 0xF800, 0x07E0, 0x001F, 0);
    if (!probe) return false;
    const bool refused = !OverlayPossible(probe, 16, 16);
    SDL_FreeSurface(probe);
    return refused;
}

// Set while a film's frames go through FrameIntoPicture; cleared when the
// film is over, so that a decoder thread that outlived its film draws
// nothing more.
volatile int framesIntoPicture = 0;

// The colour of one pixel of a BT.601 studio-range frame, as MPEG-1 films
// are coded, in the game's picture format.
inline Uint16 PixelOf(int y, int u, int v, const SDL_PixelFormat* f)
{
    const int c = (y - 16) * 298 + 128;
    const int d = u - 128, e = v - 128;
    int r = (c + 409 * e) >> 8, g = (c - 100 * d - 208 * e) >> 8, b = (c + 516 * d) >> 8;
    r = r < 0 ? 0 : r > 255 ? 255 : r;
    g = g < 0 ? 0 : g > 255 ? 255 : g;
    b = b < 0 ? 0 : b > 255 ? 255 : b;
    return Uint16(((r >> f->Rloss) << f->Rshift) | ((g >> f->Gloss) << f->Gshift) | ((b >> f->Bloss) << f->Bshift));
}

// smpeg's filter: the decoded frame (YV12: the Y plane, then V, then U at
// half size) scaled, each pixel its nearest source pixel, over the film
// area of the game's picture, under the film's screen lock. The overlay
// smpeg shows afterwards is left as it is.
void FrameIntoPicture(SDL_Overlay*, SDL_Overlay* source, SDL_Rect* region, SMPEG_FilterInfo*, void*)
{
    if (!framesIntoPicture || !screen || !source || !region || region->w <= 0 || region->h <= 0) return;
    if (source->planes < 3) return;
    if (filmScreenLock) SDL_mutexP(filmScreenLock);
    SDL_Surface* to = screen;
    if (!SDL_MUSTLOCK(to) || SDL_LockSurface(to) == 0) {
        const Uint8* yPlane = source->pixels[0];
        const Uint8* vPlane = source->pixels[1];
        const Uint8* uPlane = source->pixels[2];
        int columns[ScreenWidth];
        for (int x = 0; x < FilmRect.w; ++x) columns[x] = region->x + x * region->w / FilmRect.w;
        for (int y = 0; y < FilmRect.h; ++y) {
            const int sy = region->y + y * region->h / FilmRect.h;
            const Uint8* ys = yPlane + sy * source->pitches[0];
            const Uint8* vs = vPlane + (sy / 2) * source->pitches[1];
            const Uint8* us = uPlane + (sy / 2) * source->pitches[2];
            Uint16* row = reinterpret_cast<Uint16*>(static_cast<Uint8*>(to->pixels) + (FilmRect.y + y) * to->pitch) +
                          FilmRect.x;
            for (int x = 0; x < FilmRect.w; ++x) {
                const int sx = columns[x];
                row[x] = PixelOf(ys[sx], us[sx / 2], vs[sx / 2], to->format);
            }
        }
        if (SDL_MUSTLOCK(to)) SDL_UnlockSurface(to);
    }
    if (filmScreenLock) SDL_mutexV(filmScreenLock);
}

void KeepFilter(SMPEG_Filter*) {}   // the filter is ours and lives as long as the program

SMPEG_Filter frameFilter = {0, nullptr, FrameIntoPicture, KeepFilter};

// smpeg's update after a frame: the film area of the game's picture onto
// the display (the rectangle smpeg names is its overlay's, of no size).
void ShowFilmArea(SDL_Surface*, int, int, unsigned, unsigned)
{
    if (framesIntoPicture) ShowScreenPart(screen, FilmRect.x, FilmRect.y, FilmRect.w, FilmRect.h);
}

// --- No wait for smpeg lasts for ever.

// The longest the player waits for smpeg to let a film go; and how long a
// film may play (its pauses not counted) past the length it gives.
constexpr Uint32 FilmLetGoMs = 5000;
constexpr Uint32 FilmOverrunMs = 5000;

// What the player hands the thread that lets smpeg go.
struct LettingGo {
    SMPEG* player;
    SDL_sem* stopped;   // smpeg's threads have ended
    SDL_sem* flushed;   // the player has taken what smpeg left queued
    SDL_sem* deleted;   // SMPEG_delete has returned
};

int DeletePlayer(void* data)
{
    LettingGo* g = static_cast<LettingGo*>(data);
    SMPEG_stop(g->player);
    SDL_SemPost(g->stopped);
    SDL_SemWait(g->flushed);
    SMPEG_delete(g->player);
    SDL_SemPost(g->deleted);
    return 0;
}

// One present from this thread: it takes the last overlay smpeg queued
// (sdl12-compat 1.2.60 would spin freeing an overlay still queued), and
// the last frame stays shown.
void TakeQueuedOverlay()
{
    if (SDL_Surface* shown = SDL_GetVideoSurface()) SDL_UpdateRect(shown, 0, 0, 0, 0);
}

// SMPEG_stop and SMPEG_delete, which join smpeg's threads, on a thread of
// their own, each wait with a bound. Whatever holds smpeg past it (a
// decoder waiting on a lock that will never come) is left behind with one
// log line, and the game goes on. False when it was left behind.
bool LetGo(SMPEG* player, bool flush)
{
    static LettingGo g;   // a thread left behind may still read it
    g.player = player;
    g.stopped = SDL_CreateSemaphore(0);
    g.flushed = SDL_CreateSemaphore(0);
    g.deleted = SDL_CreateSemaphore(0);
    SDL_Thread* thread = g.stopped && g.flushed && g.deleted ? SDL_CreateThread(DeletePlayer, &g) : nullptr;
    if (!thread) {
        SMPEG_stop(player);
        if (flush) TakeQueuedOverlay();
        SMPEG_delete(player);
    } else if (SDL_SemWaitTimeout(g.stopped, FilmLetGoMs) == 0) {
        if (flush) TakeQueuedOverlay();
        SDL_SemPost(g.flushed);
        if (SDL_SemWaitTimeout(g.deleted, FilmLetGoMs) == 0) {
            SDL_WaitThread(thread, nullptr);
            thread = nullptr;
        }
    }
    if (thread) {
        LogLine("PlayFilm: smpeg would not let the film go; left behind");
        return false;
    }
    for (SDL_sem* sem : {g.stopped, g.flushed, g.deleted})
        if (sem) SDL_DestroySemaphore(sem);
    return true;
}

// smpeg times a film's picture by its sound's clock (SMPEG_Info's
// current_time), and that clock counts on from the last piece of sound
// played, also while the film stands; only the next piece played sets it
// back. A picture resumed together with the sound would first skip ahead
// by the whole pause and then sleep as long in one stretch while the sound
// caught up, and SMPEG_delete waits out that sleep: Esc right after a
// resume took as long as the pause had lasted. So a film with sound and
// picture resumes its sound alone, and its picture once the sound has set
// the clock right.
struct Resume {
    bool soundFirst;       // the film plays sound and picture
    bool waiting;          // the sound plays again, the picture still stands
    Uint32 pausedAt;       // SDL's ticks when Space paused the film
    Uint32 stood;          // how long it stood, in ms
    double clock;          // the sound's clock when the sound went on again, in s
    Uint32 before, after;  // SDL's ticks just before and just after that reading
};

// The sound's clock, with SDL's ticks around the reading (smpeg counts the
// clock on in them).
double ReadClock(SMPEG* player, Uint32& before, Uint32& after)
{
    SMPEG_Info info;
    before = SDL_GetTicks();
    SMPEG_getinfo(player, &info);
    after = SDL_GetTicks();
    return info.current_time;
}

void ResumeSoundFirst(SMPEG* player, Resume& r)
{
    // With the picture switched off for the moment, smpeg's play starts the
    // sound alone; the picture stays stopped where it stood. smpeg drops
    // what it reads of a switched-off picture, so the sound's device is
    // held meanwhile: no piece of sound is taken, and nothing more is read.
    SDL_LockAudio();
    SMPEG_enablevideo(player, 0);
    SMPEG_play(player);
    SMPEG_enablevideo(player, 1);
    SDL_UnlockAudio();
    r.clock = ReadClock(player, r.before, r.after);
    r.stood = r.after - r.pausedAt;
    r.waiting = true;
}

// Whether the picture may go on: the sound's clock no longer reads what it
// would had it only counted on since the sound went on (between the two
// brackets of ticks), or the picture has waited as long as the film stood.
// A first piece of sound can set the clock where it would have read anyway
// only after a pause shorter than a piece; such a short pause leaves the
// picture little to skip and to sleep.
bool PictureMayFollow(SMPEG* player, const Resume& r)
{
    Uint32 before, after;
    const double clock = ReadClock(player, before, after);
    const double earliest = r.clock + double(before - r.after) / 1000 - 1e-6;
    const double latest = r.clock + double(after - r.before) / 1000 + 1e-6;
    return clock < earliest || clock > latest || after - r.after >= r.stood;
}

// The keys of the film and the window's close request. Everything else,
// the mouse included, is let go.
void FilmEvents(SMPEG* player, int& paused, Resume& resume)
{
    SDL_Event event;
    for (;;) {
        if (filmScreenLock) SDL_mutexP(filmScreenLock);
        const int got = SDL_PollEvent(&event);
        if (filmScreenLock) SDL_mutexV(filmScreenLock);
        if (!got) return;
        InputEvent(event);
        if (event.type == SDL_QUIT) {
            filmDone = 1;
        } else if (event.type == SDL_KEYDOWN || event.type == SDL_JOYBUTTONDOWN) {
            if (EventPresses(event, ActionFilmEnd)) {
                filmDone = 1;
            } else if (EventPresses(event, ActionFilmPause)) {
                if (SMPEG_status(player) == SMPEG_PLAYING) {
                    SMPEG_pause(player);
                    paused = 1;
                    resume.waiting = false;
                    resume.pausedAt = SDL_GetTicks();
                } else {
                    if (resume.soundFirst)
                        ResumeSoundFirst(player, resume);
                    else
                        SMPEG_play(player);
                    paused = 0;
                }
            }
        }
    }
}

}  // namespace

int PlayFilm(SDL_Surface* target, const char* filmPath, const char* subtitlePath, int, int bilinear, int width,
             int height, int audio)
{
    SDL_Surface* stripe = LoadPicture(PicFilmStripe);

    int video = 1;
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !DriverRuns(SDL_VideoDriverName)) {
        fprintf(stderr, "Warning: Couldn't init SDL video: %s\n", SDL_GetError());
        fprintf(stderr, "Will ignore video stream\n");
        video = 0;
    }
    if (audio && (SDL_Init(SDL_INIT_AUDIO) < 0 || !DriverRuns(SDL_AudioDriverName))) {
        fprintf(stderr, "Warning: Couldn't init SDL audio: %s\n", SDL_GetError());
        fprintf(stderr, "Will ignore audio stream\n");
        audio = 0;
    }
    signal(SIGINT, Interrupted);

    char path[512];
    ResolvePath(filmPath, path, sizeof path);
    SMPEG_Info info;
    SMPEG* player = SMPEG_new(path, &info, audio);
    if (SMPEG_error(player) && audio) {
        // The sound device may be held by someone else: the film then
        // plays without its sound rather than end the game.
        SMPEG* silent = SMPEG_new(path, &info, 0);
        if (!SMPEG_error(silent)) {
            fprintf(stderr, "Warning: Couldn't open the film's sound: %s\n", SMPEG_error(player));
            fprintf(stderr, "Will ignore audio stream\n");
            SMPEG_delete(player);
            player = silent;
            audio = 0;
        } else {
            SMPEG_delete(silent);
        }
    }
    if (const char* error = SMPEG_error(player)) {
        fprintf(stderr, "%s: %s\n", filmPath, error);
        SMPEG_delete(player);
        exit(ExitFilmBroken);
    }
    SMPEG_enableaudio(player, audio);
    SMPEG_enablevideo(player, video);
    SMPEG_setvolume(player, 100);
    if (bilinear) {
        SMPEG_Filter* old = SMPEG_filter(player, SMPEGfilter_bilinear());
        if (old) old->destroy(old);
    }
    DescribeStream(filmPath, info);
    fflush(stdout);

    bool intoPicture = false;   // our filter draws the frames (see OverlaysOnlyOnDisplay)
    if (info.has_video && video) {
        if (!target) {
            fprintf(stderr, "Unable to set %dx%d video mode: %s\n", width, height, SDL_GetError());
            exit(ExitNotPlayable);
        }
        SDL_WM_SetCaption(filmPath, "plaympeg");
        if (target->flags & SDL_FULLSCREEN) SDL_ShowCursor(0);
        SDL_Surface* shown = SDL_GetVideoSurface();
        intoPicture = target == screen && shown && OverlaysOnlyOnDisplay();
        SDL_Surface* onto = intoPicture ? shown : target;
        if (!OverlayPossible(onto, info.width, info.height)) {
            // Nowhere to put the picture: the film plays its sound and
            // subtitles and ends as it would.
            fprintf(stderr, "Warning: Couldn't show the film's picture: %s\n", SDL_GetError());
            fprintf(stderr, "Will ignore video stream\n");
            video = 0;
            intoPicture = false;
            SMPEG_enablevideo(player, 0);
        } else {
            // The lock keeps smpeg's drawing apart from the subtitles'.
            filmScreenLock = SDL_CreateMutex();
            if (intoPicture) {
                framesIntoPicture = 1;
                SMPEG_setdisplay(player, onto, filmScreenLock, ShowFilmArea);
                SMPEG_Filter* old = SMPEG_filter(player, &frameFilter);
                if (old && old != &frameFilter) old->destroy(old);
                SMPEG_scaleXY(player, 0, 0);
            } else {
                // When the game's picture is the display's surface, smpeg's
                // own update puts every frame it draws on the display (on a
                // software screen under X nothing else would); a picture
                // shown larger is copied onto the display by ours.
                SMPEG_setdisplay(player, target, filmScreenLock, ScreenIsDisplay() ? nullptr : ShowScreenPart);
                SMPEG_scaleXY(player, target->w, FilmRect.h);
            }
        }
    }
    SMPEG_play(player);
    // A film whose picture does not show (none in the file, or video that
    // would not start) still plays its sound and subtitles on the game's
    // screen, and the keys still end or pause it: the game goes on after.
    if (target) StartSubtitles(target, stripe, subtitlePath, StripeRect.x, StripeRect.y);
    filmDone = 0;
    int paused = 0;
    Resume resume = {audio && info.has_audio && video && info.has_video, false, 0, 0, 0, 0, 0};

    // A film that plays on well past its length (a stream whose end never
    // comes) is ended as Esc would end it; its pauses do not count.
    const Uint32 allowedMs = info.total_time > 0 ? Uint32(info.total_time * 1000) + FilmOverrunMs : 0;
    Uint32 playedMs = 0;
    Uint32 lastTick = SDL_GetTicks();

    while (!filmDone && (paused || SMPEG_status(player) == SMPEG_PLAYING)) {
        if (target) {
            FilmEvents(player, paused, resume);
            SubtitleTick(target, stripe, StripeRect.x, StripeRect.y);
        }
        if (StopRequested()) filmDone = 1;
        const Uint32 now = SDL_GetTicks();
        if (!paused) playedMs += now - lastTick;
        lastTick = now;
        if (allowedMs && playedMs > allowedMs && !filmDone) {
            char line[600];
            snprintf(line, sizeof line, "PlayFilm: %s played %u ms past its length; ended", filmPath,
                     unsigned(playedMs - allowedMs + FilmOverrunMs));
            LogLine(line);
            filmDone = 1;
        }
        if (resume.waiting && PictureMayFollow(player, resume)) {
            SMPEG_play(player);
            resume.waiting = false;
        }
        // A millisecond's rest a pass: smpeg's own thread, which decodes
        // and draws the film under the same screen lock, gets its turn, and
        // the keys and subtitles are still looked at a thousand times a
        // second. The film keeps its wall-clock pace, so this is a real
        // pause even when a test fakes the game's own.
        SDL_Delay(1);
    }

    SMPEG_getinfo(player, &info);
    lastFilmFrames = info.current_frame;
    lastFilmSeconds = info.current_time;
    if (LetGo(player, intoPicture)) {
        if (filmScreenLock) SDL_DestroyMutex(filmScreenLock);
    }
    // A player left behind keeps its lock: the thread that holds it may
    // still take it.
    filmScreenLock = nullptr;
    framesIntoPicture = 0;
    SDL_FreeSurface(stripe);
    // In a window the title the film gave it goes.
    GameCaptionAgain();
    // The key that ended the film is not the game's: Esc would otherwise
    // take the new game straight back to the menu.
    TakeActionsQuietly(ActionFilmEnd, ActionFilmPause);
    return 0;
}

void PlayCutScene(int film)
{
    const FilmFile& f = filmFiles[film];
    // A record notes the film and, after it, where it left the keys and the
    // clock: a replay shows it (or skips it) and then goes on from there.
    ReplayFilmBegins(film);
    if (!(replayMode == ReplayPlaying && replayFast)) {
        SDL_FillRect(screen, nullptr, 0);
        Mix_CloseAudio();
        LoadSubtitles(f.subtitles);
        PlayFilm(screen, f.film, f.subtitles, 0, 0, ScreenWidth, ScreenHeight, noSound == 0);
        init_audio();
    }
    static Uint8 keys[InputStateMax];
    if (replayMode == ReplayRecording) {
        ReplayFilmEnds(keys, SaveInputState(keys, sizeof keys));
    } else if (replayMode == ReplayPlaying) {
        ReplayFilmEnds(nullptr, 0);
        int size;
        const Uint8* recorded = ReplayFilmKeys(&size);
        if (!LoadInputState(recorded, size)) ReplayDrifted("the keys after a film");
    }
}
