// config_fuzz.cpp -- fuzz target: the option file and the tuning files.
//
// Input: one file, laid down as "data/opt.txt", "data/SetSin.txt" and
// "data/SetMul.txt" in the target's scratch folder. LoadOpt and LoadTuning
// read them by their fixed names relative to the working directory, as at
// start-up, so the target steps into the scratch folder for those two calls
// and back out again. Then the same file is read value by value with
// SetConfigFile and ReadValue until it ends: every call must use up at
// least one byte, so a file of n bytes ends within n + 1 calls.
#include "scratch.h"

#include "shell/config.h"

#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

std::string startDir;   // the working directory the target was started in

}  // namespace

// The two readers above run inside the scratch folder, where a crash would
// leave libFuzzer's report file unless it is told where it was started: an
// absolute -artifact_prefix is added when none is given.
extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    char cwd[PATH_MAX];
    if (!getcwd(cwd, sizeof cwd)) abort();
    startDir = cwd;
    for (int i = 1; i < *argc; ++i)
        if (!strncmp((*argv)[i], "-artifact_prefix=", 17) || !strncmp((*argv)[i], "-exact_artifact_path=", 21))
            return 0;
    static std::vector<char*> args;
    static std::string prefix = "-artifact_prefix=" + startDir + "/";
    args.assign(*argv, *argv + *argc);
    args.push_back(&prefix[0]);
    args.push_back(nullptr);
    *argc += 1;
    *argv = args.data();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    for (const char* name : {"data/opt.txt", "data/SetSin.txt", "data/SetMul.txt"})
        WriteScratchFile(name, data, size);

    if (chdir(ScratchDir().c_str()) != 0) abort();
    LoadOpt();
    LoadTuning();
    if (chdir(startDir.c_str()) != 0) abort();
    CheckNoFileLeftOpen("LoadOpt or LoadTuning");

    FILE* f = fopen((ScratchDir() + "/data/opt.txt").c_str(), "r");
    if (!f) abort();
    SetConfigFile(f);
    for (size_t calls = 1;; ++calls) {
        if (calls > size + 1) {
            fprintf(stderr, "ReadValue: %zu calls on a file of %zu bytes and not at its end\n", calls, size);
            abort();
        }
        if (ReadValue() == -1 && feof(f)) break;
    }
    SetConfigFile(nullptr);
    fclose(f);
    return 0;
}
