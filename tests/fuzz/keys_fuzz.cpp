// keys_fuzz.cpp -- fuzz target: the key file.
//
// Input: one file, read by the key file's reader as the game reads
// "data\keys.txt" (its messages go to standard output, which the runner
// closes). Afterwards every action's binding must hold only inputs the game
// has, at most the binding's room, and the shipped pairs kept apart: no two
// actions wanted in one situation share an input, except Enter for the
// menus' choice and the duel's start.
#include "input/input.h"

#include <SDL.h>

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // The classic runtime names its keys once the video starts.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) < 0 || !SDL_SetVideoMode(64, 64, 16, SDL_SWSURFACE)) abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    FILE* f = fmemopen(size ? const_cast<uint8_t*>(data) : nullptr, size ? size : 1, "r");
    if (!f) abort();
    if (size == 0) fgetc(f);   // an empty file: at its end at once
    UseShippedBindings();
    ReadKeyFile(f, "data\\keys.txt");
    fclose(f);
    for (int a = 0; a < ActionCount; ++a) {
        const Binding& b = bindings[a];
        if (b.count < 0 || b.count > MaxBoundInputs) abort();
        for (int i = 0; i < b.count; ++i)
            if (b.inputs[i].input < 0 || b.inputs[i].input >= InputCount) abort();
        for (int o = a + 1; o < ActionCount; ++o) {
            if (!(actionRows[a].groups & actionRows[o].groups)) continue;
            if (a == ActionChoose && o == ActionStart) continue;
            for (int i = 0; i < b.count; ++i)
                for (int j = 0; j < bindings[o].count; ++j)
                    if (b.inputs[i].input == bindings[o].inputs[j].input &&
                        b.inputs[i].mods == bindings[o].inputs[j].mods) {
                        fprintf(stderr, "%s and %s share an input\n", actionRows[a].label, actionRows[o].label);
                        abort();
                    }
        }
    }
    return 0;
}
