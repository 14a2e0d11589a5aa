// formats.cpp -- PCX (8-bit with a 256-colour palette, 24-bit as three planes),
// BMP (8-bit, bottom-up) and WAV (16-bit PCM) writers.
#include "formats.h"

#include <cstdio>

namespace {

struct Out {
    std::vector<uint8_t> bytes;
    void U8(int v) { bytes.push_back(uint8_t(v)); }
    void U16(int v) { U8(v & 255); U8((v >> 8) & 255); }
    void U32(uint32_t v) { U16(int(v & 0xFFFF)); U16(int(v >> 16)); }
    void Raw(const char* s) { while (*s) U8(*s++); }
};

bool Save(const std::string& path, const Out& o)
{
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) return false;
    bool ok = std::fwrite(o.bytes.data(), 1, o.bytes.size(), f) == o.bytes.size();
    return std::fclose(f) == 0 && ok;
}

void PcxHeader(Out& o, int w, int h, int planes, int bytesPerLine)
{
    o.U8(10);            // manufacturer: ZSoft
    o.U8(5);             // version 3.0 with palette
    o.U8(1);             // run-length encoding
    o.U8(8);             // bits per pixel per plane
    o.U16(0);            // xmin
    o.U16(0);            // ymin
    o.U16(w - 1);        // xmax
    o.U16(h - 1);        // ymax
    o.U16(72);           // horizontal dpi
    o.U16(72);           // vertical dpi
    for (int i = 0; i < 48; ++i) o.U8(0);  // 16-colour palette, unused
    o.U8(0);             // reserved
    o.U8(planes);
    o.U16(bytesPerLine);
    o.U16(1);            // palette info: colour
    o.U16(0);
    o.U16(0);
    for (int i = 0; i < 54; ++i) o.U8(0);
}

// One run-length encoded line of one plane. Runs never cross the line end.
void PcxLine(Out& o, const uint8_t* line, int n)
{
    int i = 0;
    while (i < n) {
        uint8_t v = line[i];
        int run = 1;
        while (i + run < n && run < 63 && line[i + run] == v) ++run;
        if (run > 1 || (v & 0xC0) == 0xC0) o.U8(0xC0 | run);
        o.U8(v);
        i += run;
    }
}

}  // namespace

bool WritePcx8(const std::string& path, const Indexed& pic)
{
    Out o;
    int bpl = pic.w + (pic.w & 1);   // bytes per line must be even
    PcxHeader(o, pic.w, pic.h, 1, bpl);
    std::vector<uint8_t> line(bpl, 0);
    for (int y = 0; y < pic.h; ++y) {
        for (int x = 0; x < pic.w; ++x) line[x] = pic.index[size_t(y) * pic.w + x];
        PcxLine(o, line.data(), bpl);
    }
    o.U8(12);
    for (int i = 0; i < 256; ++i) {
        o.U8(pic.palette[i][0]);
        o.U8(pic.palette[i][1]);
        o.U8(pic.palette[i][2]);
    }
    return Save(path, o);
}

bool WritePcx24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb)
{
    Out o;
    // SDL_image steps through the three planes of a line by the picture
    // width, not by the header's bytes per line, so the planes carry no
    // padding byte even when the width is odd.
    int bpl = w;
    PcxHeader(o, w, h, 3, bpl);
    std::vector<uint8_t> line(bpl, 0);
    for (int y = 0; y < h; ++y) {
        for (int plane = 0; plane < 3; ++plane) {
            for (int x = 0; x < w; ++x) line[x] = rgb[(size_t(y) * w + x) * 3 + plane];
            PcxLine(o, line.data(), bpl);
        }
    }
    return Save(path, o);
}

bool WriteBmp8(const std::string& path, const Indexed& pic)
{
    Out o;
    int stride = (pic.w + 3) & ~3;
    uint32_t dataOffset = 14 + 40 + 256 * 4;
    uint32_t size = dataOffset + uint32_t(stride) * pic.h;
    o.Raw("BM");
    o.U32(size);
    o.U32(0);
    o.U32(dataOffset);
    o.U32(40);           // BITMAPINFOHEADER
    o.U32(uint32_t(pic.w));
    o.U32(uint32_t(pic.h));
    o.U16(1);            // planes
    o.U16(8);            // bits per pixel
    o.U32(0);            // no compression
    o.U32(uint32_t(stride) * pic.h);
    o.U32(2835);
    o.U32(2835);
    o.U32(256);
    o.U32(0);
    for (int i = 0; i < 256; ++i) {
        o.U8(pic.palette[i][2]);
        o.U8(pic.palette[i][1]);
        o.U8(pic.palette[i][0]);
        o.U8(0);
    }
    for (int y = pic.h - 1; y >= 0; --y) {
        for (int x = 0; x < pic.w; ++x) o.U8(pic.index[size_t(y) * pic.w + x]);
        for (int x = pic.w; x < stride; ++x) o.U8(0);
    }
    return Save(path, o);
}

bool WriteBmp24(const std::string& path, int w, int h, const std::vector<uint8_t>& rgb)
{
    Out o;
    int stride = (w * 3 + 3) & ~3;
    uint32_t dataOffset = 14 + 40;
    uint32_t size = dataOffset + uint32_t(stride) * h;
    o.Raw("BM");
    o.U32(size);
    o.U32(0);
    o.U32(dataOffset);
    o.U32(40);           // BITMAPINFOHEADER
    o.U32(uint32_t(w));
    o.U32(uint32_t(h));
    o.U16(1);            // planes
    o.U16(24);           // bits per pixel
    o.U32(0);            // no compression
    o.U32(uint32_t(stride) * h);
    o.U32(2835);
    o.U32(2835);
    o.U32(0);
    o.U32(0);
    for (int y = h - 1; y >= 0; --y) {
        const uint8_t* row = &rgb[size_t(y) * w * 3];
        for (int x = 0; x < w; ++x) {
            o.U8(row[x * 3 + 2]);
            o.U8(row[x * 3 + 1]);
            o.U8(row[x * 3 + 0]);
        }
        for (int x = w * 3; x < stride; ++x) o.U8(0);
    }
    return Save(path, o);
}

bool WriteWav16(const std::string& path, const std::vector<int16_t>& samples, int rate, int channels)
{
    Out o;
    uint32_t dataBytes = uint32_t(samples.size() * 2);
    o.Raw("RIFF");
    o.U32(36 + dataBytes);
    o.Raw("WAVE");
    o.Raw("fmt ");
    o.U32(16);
    o.U16(1);                    // PCM
    o.U16(channels);
    o.U32(uint32_t(rate));
    o.U32(uint32_t(rate * channels * 2));
    o.U16(channels * 2);
    o.U16(16);
    o.Raw("data");
    o.U32(dataBytes);
    for (int16_t s : samples) o.U16(uint16_t(s));
    return Save(path, o);
}
