// hash.h -- FNV-1a over values, one field at a time: records are never
// hashed whole, so neither padding nor a picture's address counts. The
// replay's checks and the network duel's are made with it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <cstring>

struct Hash {
    Uint32 h = 2166136261u;
    void Add(Uint32 v)
    {
        for (int i = 0; i < 4; ++i) h = (h ^ ((v >> (8 * i)) & 0xFF)) * 16777619u;
    }
    void Add(float f)
    {
        Uint32 v;
        memcpy(&v, &f, 4);
        Add(v);
    }
    void Add(Sint32 v) { Add(Uint32(v)); }
    void Add(int64_t v)
    {
        Add(Uint32(uint64_t(v)));
        Add(Uint32(uint64_t(v) >> 32));
    }
};
