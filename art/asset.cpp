// asset.cpp -- palette reduction, output folders, sound levelling and the
// PNG review gallery of the asset generator.
#include "asset.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <numeric>
#include <unordered_map>

namespace {

// Turns drawn canvases and float samples into picture and sound files, and keeps a copy of the
// pictures for a later review pass. The manifest savers check a picture's size, mark it as made
// and pick a file writer, which reduces or flattens the pixels, writes the file and appends to the
// gallery list. WriteGallery later draws its sheets from that list alone, and CheckEveryFileMade
// reads the marks, so both belong after the last save. The folders must be set before the first
// save, because paths are built from them at that moment. A failed check or write ends the
// process.
std::string gameFolder;
std::string galleryFolder;

// What the gallery shows: the picture as it was written.
struct GalleryEntry {
    std::string name;
    Rgba pixels;      // alpha 0 where the key makes a pixel transparent
    Frames frames;
    std::string note; // format line
};
// Grows in save order and is never cleared, so the full-size RGBA copies stay in memory until the
// program ends.
std::vector<GalleryEntry> gallery;

// Callers rely on this not returning: the code after a failed check goes on to index or divide by
// the value just tested.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "art: %s\n", what.c_str());
    std::exit(1);
}

Rgba IndexedToRgba(const Indexed& pic, bool keyed)
{
    Rgba out;
    out.w = pic.w;
    out.h = pic.h;
    out.px.resize(size_t(pic.w) * pic.h * 4);
    for (size_t i = 0; i < pic.index.size(); ++i) {
        uint8_t k = pic.index[i];
        out.px[i * 4 + 0] = pic.palette[k][0];
        out.px[i * 4 + 1] = pic.palette[k][1];
        out.px[i * 4 + 2] = pic.palette[k][2];
        // The key is whatever index the top-left pixel holds, not a fixed 0. The test sits inside
        // the loop, so an empty picture never reads index[0].
        out.px[i * 4 + 3] = (keyed && k == pic.index[0]) ? 0 : 255;
    }
    return out;
}

// Colour histogram entry for the quantiser.
struct Bin {
    int r, g, b;
    // Pixels of this colour, held as a double because it weights the sums and means below.
    double count;
};

struct Box {
    // Half-open: end is one past the last bin, so neighbouring boxes share a boundary without
    // sharing a bin.
    size_t begin, end;  // range in the bin array
};

double Channel(const Bin& b, int axis) { return axis == 0 ? b.r : axis == 1 ? b.g : b.b; }

void ComposeOverBlack(Rgba& p)
{
    for (size_t i = 0; i < p.px.size(); i += 4) {
        int a = p.px[i + 3];
        // Adding 127 rounds the division to nearest: 200 at alpha 128 gives 25727 / 255 = 100. The
        // largest case, 255 at alpha 255, still comes out as 255.
        for (int c = 0; c < 3; ++c) p.px[i + c] = uint8_t((p.px[i + c] * a + 127) / 255);
        p.px[i + 3] = 255;
    }
}

}  // namespace

void SetOutputFolders(const std::string& gameDir, const std::string& galleryDir)
{
    gameFolder = gameDir;
    galleryFolder = galleryDir;
}

std::string GfxFile(const std::string& name) { return gameFolder + "/Gfx/" + name; }
std::string SfxFile(const std::string& name) { return gameFolder + "/sfx/" + name; }

// Works in three steps: count the distinct visible colours, choose a palette from those counts,
// then map each visible pixel to its nearest entry. The caller must keep firstIndex + colours
// within 256, since indices are stored in bytes; the callers here use 1 + 255 and 0 + 256.
Indexed Quantise(const Rgba& pic, int colours, int firstIndex, int transparentIndex)
{
    Indexed out;
    out.w = pic.w;
    out.h = pic.h;
    // Pixels start out as transparent, so the remap loop can simply skip the invisible ones.
    out.index.assign(size_t(pic.w) * pic.h, uint8_t(transparentIndex));

    // Histogram of the visible colours.
    std::unordered_map<uint32_t, double> counts;
    for (size_t i = 0; i < size_t(pic.w) * pic.h; ++i) {
        const uint8_t* p = &pic.px[i * 4];
        // The remap loop must use the same threshold. A pixel at 128 or above counts as fully
        // opaque with its straight colour.
        if (p[3] < 128) continue;
        counts[(uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2]] += 1;
    }
    std::vector<Bin> bins;
    bins.reserve(counts.size());
    for (auto& kv : counts) bins.push_back({int(kv.first >> 16), int((kv.first >> 8) & 255), int(kv.first & 255), kv.second});
    // The hash map's iteration order is unspecified; sorting by packed RGB makes the result
    // independent of it.
    std::sort(bins.begin(), bins.end(), [](const Bin& a, const Bin& b) {
        return (a.r << 16 | a.g << 8 | a.b) < (b.r << 16 | b.g << 8 | b.b);
    });

    std::vector<std::array<double, 3>> pal;
    // With few enough colours each gets its own entry and nothing is lost.
    if (int(bins.size()) <= colours) {
        for (auto& b : bins) pal.push_back({double(b.r), double(b.g), double(b.b)});
    } else {
        // Median cut: split the box with the largest weighted spread.
        std::vector<Box> boxes{{0, bins.size()}};
        while (int(boxes.size()) < colours) {
            int best = -1, bestAxis = 0;
            double bestScore = 0;
            for (int i = 0; i < int(boxes.size()); ++i) {
                Box& bx = boxes[i];
                if (bx.end - bx.begin < 2) continue;
                double lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0}, total = 0;
                for (size_t k = bx.begin; k < bx.end; ++k) {
                    for (int a = 0; a < 3; ++a) {
                        lo[a] = std::min(lo[a], Channel(bins[k], a));
                        hi[a] = std::max(hi[a], Channel(bins[k], a));
                    }
                    total += bins[k].count;
                }
                const double weight[3] = {1.0, 1.2, 0.8};
                for (int a = 0; a < 3; ++a) {
                    // Wide boxes and well-filled boxes both score high, with the pixel count
                    // damped by the root. A green range of 100 over 400 pixels scores 100 * 1.2 *
                    // 20 = 2400 and is split before a red range of 200 over 100 pixels, which
                    // scores 2000.
                    double score = (hi[a] - lo[a]) * weight[a] * std::sqrt(total);
                    if (score > bestScore) {
                        bestScore = score;
                        best = i;
                        bestAxis = a;
                    }
                }
            }
            if (best < 0) break;
            // This has to be a copy: the slot is overwritten with the lower half before bx.end is
            // used for the upper half.
            Box bx = boxes[best];
            // Only this box's range is reordered, so the other boxes stay valid. The tie-break on
            // the full colour is needed because std::sort does not keep equal elements in order.
            std::sort(bins.begin() + long(bx.begin), bins.begin() + long(bx.end), [bestAxis](const Bin& a, const Bin& b) {
                double ca = Channel(a, bestAxis), cb = Channel(b, bestAxis);
                if (ca != cb) return ca < cb;
                return (a.r << 16 | a.g << 8 | a.b) < (b.r << 16 | b.g << 8 | b.b);
            });
            double total = 0;
            for (size_t k = bx.begin; k < bx.end; ++k) total += bins[k].count;
            double acc = 0;
            size_t cut = bx.begin + 1;
            // Stopping one bin short of the end keeps both halves non-empty, which the mean below
            // needs to avoid dividing by zero. Counts 90, 5, 5 cut after the first bin; counts 5,
            // 5, 90 never reach half of 100 and cut after the second.
            for (size_t k = bx.begin; k < bx.end - 1; ++k) {
                acc += bins[k].count;
                cut = k + 1;
                if (acc >= total / 2) break;
            }
            boxes[best] = {bx.begin, cut};
            boxes.push_back({cut, bx.end});
        }
        for (auto& bx : boxes) {
            double s[3] = {0, 0, 0}, n = 0;
            for (size_t k = bx.begin; k < bx.end; ++k) {
                s[0] += bins[k].r * bins[k].count;
                s[1] += bins[k].g * bins[k].count;
                s[2] += bins[k].b * bins[k].count;
                n += bins[k].count;
            }
            pal.push_back({s[0] / n, s[1] / n, s[2] / n});
        }
        // A few k-means rounds over the histogram.
        std::vector<int> owner(bins.size());
        // Each round assigns the bins to their nearest entry, then moves each entry to the
        // weighted mean of its bins. Green differences weigh most, as in the usual luma weights.
        for (int round = 0; round < 4; ++round) {
            std::vector<std::array<double, 4>> sum(pal.size(), {0, 0, 0, 0});
            for (size_t k = 0; k < bins.size(); ++k) {
                int bi = 0;
                double bd = 1e30;
                for (size_t p = 0; p < pal.size(); ++p) {
                    double dr = bins[k].r - pal[p][0], dg = bins[k].g - pal[p][1], db = bins[k].b - pal[p][2];
                    double d = dr * dr * 0.30 + dg * dg * 0.59 + db * db * 0.11;
                    if (d < bd) {
                        bd = d;
                        bi = int(p);
                    }
                }
                owner[k] = bi;
                sum[bi][0] += bins[k].r * bins[k].count;
                sum[bi][1] += bins[k].g * bins[k].count;
                sum[bi][2] += bins[k].b * bins[k].count;
                sum[bi][3] += bins[k].count;
            }
            // An entry that won no bins keeps its old colour instead of dividing by zero.
            for (size_t p = 0; p < pal.size(); ++p)
                if (sum[p][3] > 0) pal[p] = {sum[p][0] / sum[p][3], sum[p][1] / sum[p][3], sum[p][2] / sum[p][3]};
        }
    }

    for (size_t p = 0; p < pal.size(); ++p)
        for (int c = 0; c < 3; ++c)
            out.palette[firstIndex + p][c] = uint8_t(std::clamp(int(std::lround(pal[p][c])), 0, 255));

    // Remap every visible pixel to its nearest palette entry.
    std::unordered_map<uint32_t, uint8_t> nearest;
    for (size_t i = 0; i < size_t(pic.w) * pic.h; ++i) {
        const uint8_t* p = &pic.px[i * 4];
        if (p[3] < 128) continue;
        uint32_t key = (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
        auto it = nearest.find(key);
        // The palette search runs once per distinct colour; repeats take the stored index.
        if (it == nearest.end()) {
            int bi = 0;
            long bd = 1L << 40;
            for (size_t q = 0; q < pal.size(); ++q) {
                // Distance is measured to the rounded bytes that will be written, not to the
                // fractional means. On a tie the lower index wins.
                const uint8_t* c = out.palette[firstIndex + q];
                long dr = p[0] - c[0], dg = p[1] - c[1], db = p[2] - c[2];
                long d = dr * dr * 30 + dg * dg * 59 + db * db * 11;
                if (d < bd) {
                    bd = d;
                    bi = int(q);
                }
            }
            it = nearest.emplace(key, uint8_t(firstIndex + bi)).first;
        }
        out.index[i] = it->second;
    }
    return out;
}

static Indexed KeyedIndexed(const std::string& name, Canvas& c)
{
    Rgba px = CanvasPixels(c);
    // This is the same threshold as in Quantise, so passing it guarantees that index[0] is 0, the
    // value the gallery then treats as the key.
    if (px.px[3] >= 128) Fail(name + ": the top-left pixel must be transparent (it is the colour key)");
    // 255 entries starting at 1 fill indices 1 to 255 and leave 0 to the key alone.
    Indexed pic = Quantise(px, 255, 1, 0);
    // The key colour: a dark green that the figures never use.
    pic.palette[0][0] = 0;
    pic.palette[0][1] = 64;
    pic.palette[0][2] = 0;
    return pic;
}

static void AddGallery(const std::string& name, const Indexed& pic, bool keyed, Frames frames, const std::string& note)
{
    gallery.push_back({name, IndexedToRgba(pic, keyed), frames, note});
}

// A direct index with no search, so the table's rows must stand in the order of the ids.
const PictureFile& Picture(PictureId id) { return pictureFiles[id]; }

Canvas NewPictureCanvas(PictureId id) { return NewCanvas(Picture(id).width, Picture(id).height); }

namespace {

bool made[PictureCount] = {};
// Indexed by the sound's manifest number, not by its row in the table.
bool soundMade[SoundCount] = {};

// The manifest's size, checked; its frame grid, for the gallery.
Frames CheckedFrames(PictureId id, int w, int h)
{
    const PictureFile& p = Picture(id);
    // A manifest width of 0 accepts any width; the height must match regardless.
    if ((p.width && w != p.width) || h != p.height)
        Fail(std::string(p.name) + ": made " + std::to_string(w) + " x " + std::to_string(h) + ", the manifest says " +
             std::to_string(p.width) + " x " + std::to_string(p.height));
    // Set before the file is written, which is fine because a failed write ends the process.
    made[id] = true;
    if (p.frameCount <= 1) return {};
    return {p.frameWidth, p.frameHeight};
}

bool EndsWith(const std::string& s, const char* tail)
{
    size_t n = std::char_traits<char>::length(tail);
    // The length test comes first, since s.size() - n would wrap round for a name shorter than the
    // tail.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

void SavePicture(PictureId id, Canvas& c)
{
    const PictureFile& p = Picture(id);
    Frames frames = CheckedFrames(id, c.w, c.h);
    // The suffix test is case-sensitive: a keyed name ending in anything but ".bmp" is written as
    // 8-bit PCX.
    if (p.keyMode == KeyTopLeft && EndsWith(p.name, ".bmp"))
        SaveKeyedBmp(p.name, c, frames);
    else if (p.keyMode == KeyTopLeft)
        SaveKeyedPcx(p.name, c, frames);
    else
        SaveOpaquePcx24(p.name, c, frames);
}

void SavePicture(PictureId id, const Indexed& pic)
{
    const PictureFile& p = Picture(id);
    Frames frames = CheckedFrames(id, pic.w, pic.h);
    SaveIndexedPcx(p.name, pic, p.keyMode == KeyTopLeft, frames);
}

// Stops at the first missing file, pictures before sounds, so one run reports one name.
void CheckEveryFileMade()
{
    for (int id = 0; id < PictureCount; ++id)
        if (!made[id]) Fail(std::string(pictureFiles[id].name) + " was not made");
    for (const SoundFile& f : soundFiles)
        if (!soundMade[f.number]) Fail(std::string(f.name) + " was not made");
}

void SaveKeyedPcx(const std::string& name, Canvas& c, Frames frames)
{
    Indexed pic = KeyedIndexed(name, c);
    if (!WritePcx8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    AddGallery(name, pic, true, frames, "8-bit PCX, top-left colour key");
}

void SaveKeyedBmp(const std::string& name, Canvas& c, Frames frames)
{
    Indexed pic = KeyedIndexed(name, c);
    if (!WriteBmp8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    AddGallery(name, pic, true, frames, "8-bit BMP, top-left colour key");
}

void SaveOpaquePcx8(const std::string& name, Canvas& c, Frames frames)
{
    Rgba px = CanvasPixels(c);
    // Composing first makes each pixel opaque, so Quantise skips none and the full 256 entries can
    // go to colours.
    ComposeOverBlack(px);
    Indexed pic = Quantise(px, 256, 0, 0);
    if (!WritePcx8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    AddGallery(name, pic, false, frames, "8-bit PCX, no key");
}

void SaveOpaquePcx24(const std::string& name, Canvas& c, Frames frames)
{
    Rgba px = CanvasPixels(c);
    ComposeOverBlack(px);
    std::vector<uint8_t> rgb(size_t(px.w) * px.h * 3);
    for (size_t i = 0; i < size_t(px.w) * px.h; ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = px.px[i * 4 + k];
    if (!WritePcx24(GfxFile(name), px.w, px.h, rgb)) Fail("cannot write " + GfxFile(name));
    // Stores the composed pixels, so the gallery shows the black backing that went into the file.
    gallery.push_back({name, px, frames, "24-bit PCX, no key"});
}

void SaveIndexedPcx(const std::string& name, const Indexed& pic, bool keyed, Frames frames)
{
    if (!WritePcx8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    // The keyed flag changes only the preview and its note; the written bytes are the same either
    // way.
    AddGallery(name, pic, keyed, frames, keyed ? "8-bit PCX, top-left colour key" : "8-bit PCX, no key");
}

void SaveSound(int number, std::vector<float> s)
{
    std::string name;
    for (const SoundFile& f : soundFiles)
        if (f.number == number) name = f.name;
    // Checked before soundMade is touched, so a number the manifest lacks never becomes an index.
    if (name.empty()) Fail("sound number " + std::to_string(number) + " is not in the manifest");
    soundMade[number] = true;
    if (s.empty()) Fail(name + ": empty sound");
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
    // Removing the offset first keeps it from counting as loudness, and turns a constant signal
    // into silence that is caught below.
    for (float& v : s) v = float(v - mean);
    // Loudness: the loudest 50 ms window is brought to a common RMS.
    const size_t win = SoundRate / 20;
    double loudest = 0, acc = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        acc += double(s[i]) * s[i];
        // A running sum of squares: the sample leaving the window is subtracted, so the cost does
        // not depend on the window length of 1102 samples.
        if (i >= win) acc -= double(s[i - win]) * s[i - win];
        // Rounding can leave the sum slightly below zero, hence the clamp before the root. Until
        // the window fills, the divisor is the number of samples seen, so sounds shorter than 50
        // ms are measured too.
        double rms = std::sqrt(std::max(0.0, acc) / double(std::min(win, i + 1)));
        loudest = std::max(loudest, rms);
    }
    if (loudest < 1e-6) Fail(name + ": silent sound");
    const double target = 0.22;  // about -13 dBFS
    double gain = target / loudest;
    // Soft limiter so peaks never clip.
    for (float& v : s) v = float(std::tanh(v * gain * 1.1) / 1.1);
    // At most 66 samples in and 264 out. The quarter-length cap keeps the two fades from
    // overlapping in very short sounds.
    size_t fadeIn = std::min(s.size() / 4, size_t(SoundRate * 0.003));
    size_t fadeOut = std::min(s.size() / 4, size_t(SoundRate * 0.012));
    for (size_t i = 0; i < fadeIn; ++i) s[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= float(i) / float(fadeOut);
    std::vector<int16_t> pcm(s.size());
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32000.0f));
    if (!WriteWav16(SfxFile(name), pcm, SoundRate, 1)) Fail("cannot write " + SfxFile(name));
}

void WriteGallery()
{
    for (const GalleryEntry& e : gallery) {
        // Small pictures are enlarged by whole factors: 150 x 150 is shown at 3, 250 x 100 at 2,
        // and 640 x 480 at 1.
        int scale = (e.pixels.w <= 200 && e.pixels.h <= 200) ? 3 : (e.pixels.w <= 400 && e.pixels.h <= 300) ? 2 : 1;
        int pw = e.pixels.w * scale, ph = e.pixels.h * scale;
        int head = 34;
        // The minimum width of 420 leaves room for the title above narrow pictures.
        int W = std::max(pw + 20, 420), H = ph + head + 10;
        Canvas c = NewCanvas(W, H);
        FillAll(c, Rgb(40, 40, 48));
        cairo_t* cr = c.cr;
        char title[256];
        std::snprintf(title, sizeof title, "%s   %d x %d   %s", e.name.c_str(), e.pixels.w, e.pixels.h, e.note.c_str());
        DrawText(cr, title, 10, 22, 13, true, Rgb(235, 235, 235));
        // Checkerboard, then the picture scaled by whole pixels.
        for (int y = 0; y < ph; y += 8)
            for (int x = 0; x < pw; x += 8) {
                bool dark = ((x / 8) + (y / 8)) & 1;
                SetColour(cr, dark ? Rgb(150, 150, 150) : Rgb(205, 205, 205));
                // The last tile is trimmed to the picture: at a width of 90 the tile at 88 is only
                // 2 wide.
                cairo_rectangle(cr, 10 + x, head + y, std::min(8, pw - x), std::min(8, ph - y));
                cairo_fill(cr);
            }
        // Cairo requires a flush before its pixels are touched directly and a mark_dirty
        // afterwards, or later drawing may work from stale contents.
        cairo_surface_flush(c.surface);
        unsigned char* data = cairo_image_surface_get_data(c.surface);
        int stride = cairo_image_surface_get_stride(c.surface);
        for (int y = 0; y < e.pixels.h; ++y)
            for (int x = 0; x < e.pixels.w; ++x) {
                const uint8_t* p = &e.pixels.px[(size_t(y) * e.pixels.w + x) * 4];
                // Skipped pixels let the checkerboard show through. The others are fully opaque,
                // so premultiplied and straight colour are the same here.
                if (p[3] == 0) continue;
                uint32_t v = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                for (int dy = 0; dy < scale; ++dy) {
                    // The stride counts bytes, so the row offset is added before the cast to
                    // 32-bit pixels.
                    uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(head + y * scale + dy) * stride);
                    for (int dx = 0; dx < scale; ++dx) row[10 + x * scale + dx] = v;
                }
            }
        cairo_surface_mark_dirty(c.surface);
        // Frame grid with numbers.
        if (e.frames.w > 0 && e.frames.h > 0) {
            // Whole frames only; a leftover strip at the right or bottom gets no grid cell.
            int cols = e.pixels.w / e.frames.w, rows = e.pixels.h / e.frames.h;
            cairo_set_line_width(cr, 1);
            for (int r = 0; r < rows; ++r)
                for (int col = 0; col < cols; ++col) {
                    double x = 10 + col * e.frames.w * scale, y = head + r * e.frames.h * scale;
                    SetColour(cr, Rgb(255, 220, 0, 0.8));
                    // The half-pixel offset centres the one-pixel line on pixels, which keeps it
                    // sharp and inside its own frame.
                    cairo_rectangle(cr, x + 0.5, y + 0.5, e.frames.w * scale - 1, e.frames.h * scale - 1);
                    cairo_stroke(cr);
                    char label[32];
                    std::snprintf(label, sizeof label, "%d,%d", col, r);
                    SetColour(cr, Rgb(0, 0, 0, 0.6));
                    cairo_rectangle(cr, x + 1, y + 1, 30, 12);
                    cairo_fill(cr);
                    DrawText(cr, label, x + 3, y + 11, 9, false, Rgb(255, 240, 120));
                }
        }
        // The picture's own extension stays in the name, so a BMP and a PCX with the same stem get
        // separate sheets.
        std::string out = galleryFolder + "/" + e.name + ".png";
        cairo_surface_flush(c.surface);
        if (cairo_surface_write_to_png(c.surface, out.c_str()) != CAIRO_STATUS_SUCCESS) Fail("cannot write " + out);
        FreeCanvas(c);
    }
}
