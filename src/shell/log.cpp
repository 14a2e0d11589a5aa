// log.cpp -- "zapis.txt" and the timing probe.
#include "shell/log.h"

#include "shell/clock.h"
#include "shell/paths.h"

#include <cstdio>

namespace {

// For the whole run.
FILE* logFile = nullptr;      // "zapis.txt", or null when it could not be created

// Timing probe, for the whole run.
Uint32 probeStart = 0;        // ticks at TimingStart of the current call
int probeTotal = 0;           // ms measured in this period
int probeCalls = 0;           // measured calls in this period, 0..1000
Uint32 periodStart = 0;       // ticks at which this period began

}  // namespace

void OpenLog()
{
    if (logFile) fclose(logFile);
    logFile = OpenFile("zapis.txt", "w+");
    if (!logFile) printf("Log zapis.txt nelze vytvorit\n");
}

void LogLine(const char* text)
{
    if (!logFile) return;
    fprintf(logFile, "%s\n", text);
    fflush(logFile);
}

void TimingStart() { probeStart = GetTicks(); }

void TimingStop()
{
    probeTotal += int(GetTicks() - probeStart);
    probeCalls += 1;
    if (probeCalls < 1000) return;
    char line[64];
    snprintf(line, sizeof line, "%d z %d\n", probeTotal, int(GetTicks() - periodStart));
    LogLine(line);
    probeTotal = 0;
    probeCalls = 0;
    periodStart = GetTicks();
}

void ResetTimingProbe()
{
    probeStart = 0;
    probeTotal = 0;
    probeCalls = 0;
    periodStart = 0;
}
