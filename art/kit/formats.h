// formats.h -- our own writers for the file formats the game loads:
// 8-bit palettised and 24-bit PCX, 8-bit and 24-bit BMP and 16-bit PCM WAV.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// A palettised picture: one index a pixel, row-major, and 256 RGB entries.
struct Indexed {
    int w = 0;
    int h = 0;
    std::vector<uint8_t> index;      // w * h palette indices
    uint8_t palette[256][3] = {};    // r, g, b
};

// Each returns false when the file cannot be written.
bool WritePcx8(const std::string& path, const Indexed& pic);
bool WritePcx24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);
bool WriteBmp8(const std::string& path, const Indexed& pic);
bool WriteBmp24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb);   // rgb: r, g, b a pixel
bool WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels);
