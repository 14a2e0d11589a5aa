// film.cpp -- playing the intro and outro through smpeg.
#include "cutscene/film.h"

#include "audio/sound.h"
#include "cutscene/subtitles.h"
#include "shell/config.h"
#include "shell/display.h"
#include "shell/exits.h"
#include "shell/graphics.h"
#include "shell/manifest.h"
#include "shell/paths.h"
#include "shell/state.h"

#include <smpeg.h>

#include <cstdio>
#include <cstdlib>

volatile sig_atomic_t filmDone = 0;
int lastFilmFrames = 0;
double lastFilmSeconds = 0;

namespace {

void Interrupted(int) { filmDone = 1; }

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
        if (event.type == SDL_QUIT) {
            filmDone = 1;
        } else if (event.type == SDL_KEYDOWN) {
            const int key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_q) {
                filmDone = 1;
            } else if (key == SDLK_SPACE) {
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

    if (info.has_video && video) {
        if (!target) {
            fprintf(stderr, "Unable to set %dx%d video mode: %s\n", width, height, SDL_GetError());
            exit(ExitNotPlayable);
        }
        SDL_WM_SetCaption(filmPath, "plaympeg");
        if (target->flags & SDL_FULLSCREEN) SDL_ShowCursor(0);
        // When the game's picture is the display's surface, smpeg's own
        // update puts every frame it draws on the display (on a software
        // screen under X nothing else would); a picture shown larger is
        // copied onto the display by ours. The lock keeps its drawing apart
        // from the subtitles'.
        filmScreenLock = SDL_CreateMutex();
        SMPEG_setdisplay(player, target, filmScreenLock, ScreenIsDisplay() ? nullptr : ShowScreenPart);
        SMPEG_scaleXY(player, target->w, FilmRect.h);
    }
    SMPEG_play(player);
    // A film whose picture does not show (none in the file, or video that
    // would not start) still plays its sound and subtitles on the game's
    // screen, and the keys still end or pause it: the game goes on after.
    if (target) StartSubtitles(target, stripe, subtitlePath, StripeRect.x, StripeRect.y);
    filmDone = 0;
    int paused = 0;
    Resume resume = {audio && info.has_audio && video && info.has_video, false, 0, 0, 0, 0, 0};

    while (!filmDone && (paused || SMPEG_status(player) == SMPEG_PLAYING)) {
        if (target) {
            FilmEvents(player, paused, resume);
            SubtitleTick(target, stripe, StripeRect.x, StripeRect.y);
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
    SMPEG_delete(player);
    if (filmScreenLock) {
        SDL_DestroyMutex(filmScreenLock);
        filmScreenLock = nullptr;
    }
    SDL_FreeSurface(stripe);
    // In a window the title the film gave it goes.
    GameCaptionAgain();
    // The key that ended the film is not the game's: Esc would otherwise
    // take the new game straight back to the menu.
    Uint8* state = SDL_GetKeyState(nullptr);
    state[SDLK_ESCAPE] = state[SDLK_q] = state[SDLK_SPACE] = 0;
    return 0;
}

void PlayCutScene(int film)
{
    const FilmFile& f = filmFiles[film];
    SDL_FillRect(screen, nullptr, 0);
    Mix_CloseAudio();
    LoadSubtitles(f.subtitles);
    PlayFilm(screen, f.film, f.subtitles, 0, 0, ScreenWidth, ScreenHeight, noSound == 0);
    init_audio();
}
