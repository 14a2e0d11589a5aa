// probe.h -- what the probes share: the process's CPU time, the wall clock,
// and a scratch game folder of links to the built one (so that the log a
// probe's game writes stays out of the build), entered and left again.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>
#include <sys/resource.h>
#include <unistd.h>

inline double CpuSeconds()
{
    rusage u;
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_utime.tv_sec + u.ru_stime.tv_sec) + double(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

inline double WallSeconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// Makes /tmp/<name>-XXXXXX with Gfx, sfx and data linked to `game` and
// enters it; the dummy drivers unless SDL_VIDEODRIVER names another display.
// Empty when it could not.
inline std::string EnterScratchGame(const char* name, const char* game)
{
    std::string pattern = std::string("/tmp/") + name + "-XXXXXX";
    if (!mkdtemp(pattern.data())) return "";
    for (const char* part : {"Gfx", "sfx", "data"})
        if (symlink((std::string(game) + "/" + part).c_str(), (pattern + "/" + part).c_str()) != 0) return "";
    if (chdir(pattern.c_str()) != 0) return "";
    setenv("SDL_VIDEODRIVER", getenv("SDL_VIDEODRIVER") ? getenv("SDL_VIDEODRIVER") : "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    return pattern;
}

inline void LeaveScratchGame(const std::string& folder)
{
    for (const char* part : {"Gfx", "sfx", "data", "zapis.txt"}) unlink((folder + "/" + part).c_str());
    rmdir(folder.c_str());
}
