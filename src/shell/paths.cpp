// paths.cpp -- backslash names, case-insensitive folders and the language's twins.
#include "shell/paths.h"

#include "shell/replay.h"

#include "shell/clock.h"
#include "shell/log.h"
#include "shell/manifest.h"
#include "shell/options.h"

#include <dirent.h>
#include <string.h>
#include <strings.h>
#include <sys/stat.h>

namespace {

constexpr size_t MaxPath = 1024;

bool Exists(const char* path)
{
    struct stat st;
    return stat(path, &st) == 0;
}

// Looks in `dir` for an entry equal to `part` without regard to case and
// copies its real spelling over `part`. Leaves `part` alone when none is found.
void MatchEntry(const char* dir, char* part)
{
    DIR* d = opendir(dir[0] ? dir : ".");
    if (!d) return;
    while (dirent* e = readdir(d)) {
        if (strcasecmp(e->d_name, part) == 0 && strlen(e->d_name) == strlen(part)) {
            memcpy(part, e->d_name, strlen(part));
            break;
        }
    }
    closedir(d);
}

// For the whole run: the twins found missing and named in the log.
bool twinMissing[TwinCount] = {};

// The length of the picture folder's name at the start of `name` ("Gfx" or
// "gfx", any case, followed by a backslash or a slash), or 0 when the name
// is not a file directly inside it.
size_t PictureFolderLength(const char* name)
{
    if (strncasecmp(name, "gfx", 3) != 0 || (name[3] != '\\' && name[3] != '/')) return 0;
    return strpbrk(name + 4, "\\/") ? 0 : 3;
}

bool ResolveDesigned(const char* name, char* out, size_t outSize);

// The language's twin of a picture-folder file, when the language has a
// folder and the twin is on disk. One of the files with words that has
// no twin there is named in the log, once a run.
bool ResolveTwin(const char* name, char* out, size_t outSize)
{
    const LanguageInfo& language = languages[launchOptions.lang];
    const size_t folder = PictureFolderLength(name);
    if (!language.folder || folder == 0) return false;
    char twin[MaxPath];
    const int n = snprintf(twin, sizeof twin, "%.*s\\%s\\%s", int(folder), name, language.folder, name + folder + 1);
    if (n < 0 || size_t(n) >= sizeof twin) return false;
    if (ResolveDesigned(twin, out, outSize) && Exists(out)) return true;
    const int number = TwinNumber(name + folder + 1);
    if (number >= 0 && !twinMissing[number]) {
        twinMissing[number] = true;
        char line[2 * MaxPath + 64];
        snprintf(line, sizeof line, "Soubor %s chybi, plati %s", twin, name);
        LogLine(line);
    }
    return false;
}

}  // namespace

void ResetMissingTwins()
{
    for (bool& m : twinMissing) m = false;
}

bool ResolvePath(const char* name, char* out, size_t outSize)
{
    if (ResolveTwin(name, out, outSize)) return true;
    return ResolveDesigned(name, out, outSize);
}

namespace {

bool ResolveDesigned(const char* name, char* out, size_t outSize)
{
    if (outSize == 0) return false;
    out[0] = 0;
    char buf[MaxPath];
    size_t n = strlen(name);
    if (n >= sizeof buf || n >= outSize) return false;
    for (size_t i = 0; i <= n; ++i) buf[i] = name[i] == '\\' ? '/' : name[i];

    // Walk the components; `buf` up to `start` is the folder resolved so far.
    size_t start = 0;
    while (true) {
        char* slash = strchr(buf + start, '/');
        size_t end = slash ? size_t(slash - buf) : n;
        if (end > start) {
            char saved = buf[end];
            buf[end] = 0;
            if (!Exists(buf)) {
                char dir[MaxPath];
                size_t dirLen = start > 0 ? start - 1 : 0;
                memcpy(dir, buf, dirLen);
                dir[dirLen] = 0;
                if (start > 0 && dirLen == 0) strcpy(dir, "/");
                MatchEntry(dir, buf + start);
            }
            buf[end] = saved;
        }
        if (!slash) break;
        start = end + 1;
    }
    memcpy(out, buf, n + 1);
    return true;
}

}  // namespace

FILE* OpenFile(const char* name, const char* mode)
{
    // The files a player may change come from the record in a replay, and
    // go into it while recording.
    FILE* carried = nullptr;
    if (ReplayOpenFile(name, mode, &carried)) return carried;
    char path[MaxPath];
    if (!ResolvePath(name, path, sizeof path)) return nullptr;
    return fopen(path, mode);
}

SDL_RWops* OpenRWops(const char* name, const char* mode)
{
    char path[MaxPath];
    if (!ResolvePath(name, path, sizeof path)) return nullptr;
    return SDL_RWFromFile(path, mode);
}

void SkipRestOfLine(FILE* file, const char* line)
{
    size_t length = strlen(line);
    if (length == 0 || line[length - 1] == '\n') return;
    for (int ch; (ch = fgetc(file)) != EOF && ch != '\n';) {
    }
}

void LevelFileMissing(const char* path, int code)
{
    printf("Soubor %s se nepodarilo otevrit.\n", path);
    SDL_Quit();
    Delay(5000);
    exit(code);
}
