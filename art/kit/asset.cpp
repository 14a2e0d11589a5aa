// asset.cpp -- palette reduction, output folders, sound levelling and the
// PNG review gallery of the asset generator.
#include "asset.h"

#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <sys/stat.h>

namespace {

// The frame grid of a picture, for the gallery's labels. 0 x 0 means the
// picture is one frame.
struct Frames {
    int w = 0;
    int h = 0;
};

// These settings are shared by the path functions and savers below and are read at the time of
// each call, so folders and language must be set before anything is saved.
std::string gameFolder;
std::string galleryFolder;
std::string dataFolder;
int artLanguage = LangCzech;
int pictureBeingDrawn = -1;

// What the gallery shows: the picture as it was written.
struct GalleryEntry {
    int language;     // Language the picture was drawn in
    std::string name;
    Rgba pixels;      // alpha 0 where the key makes a pixel transparent
    Frames frames;
    std::string note; // format line
};
// Grows by one entry with each picture saved, in all languages, and is read only by WriteGallery.
// Pixels are held in memory until then, which lets a twin find its designed picture whatever the
// order of saving.
std::vector<GalleryEntry> gallery;

// Prints the message and exits with status 1. As it never returns, callers need no error path
// after it and release nothing before it.
[[noreturn]] void Fail(const std::string& what)
{
    std::fprintf(stderr, "art: %s\n", what.c_str());
    std::exit(1);
}

// Expands palette indices to RGBA for the gallery. Transparency is decided by index, not by
// colour: with keyed set, each pixel sharing the top-left pixel's index gets alpha 0, even if
// another entry has the same colour.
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
        out.px[i * 4 + 3] = (keyed && k == pic.index[0]) ? 0 : 255;
    }
    return out;
}

void ComposeOverBlack(Rgba& p)
{
    for (size_t i = 0; i < p.px.size(); i += 4) {
        int a = p.px[i + 3];
        // Over black only the picture's own share remains, so each channel is scaled by alpha;
        // adding 127 rounds the division. A channel of 200 at alpha 128 becomes (25600 + 127) /
        // 255 = 100.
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

// The language's own folder, "" for the designed files.
static std::string LanguageFolder()
{
    // A language without a folder has a null pointer here, which must be tested before a
    // std::string is built from it.
    const char* folder = languages[artLanguage].folder;
    return folder ? std::string(folder) + "/" : "";
}

// The path depends on the current art language, so the same name leads to a different file after
// SetArtLanguage. With game folder "g" and language folder "xx", "a.pcx" becomes "g/Gfx/xx/a.pcx".
// SfxFile has no language part: sounds are shared.
std::string GfxFile(const std::string& name) { return gameFolder + "/Gfx/" + LanguageFolder() + name; }
std::string SfxFile(const std::string& name) { return gameFolder + "/sfx/" + name; }
std::string GalleryFile(const std::string& name) { return galleryFolder + "/" + LanguageFolder() + name; }

void SetArtLanguage(int language) { artLanguage = language; }
int ArtLanguage() { return artLanguage; }
void SetPictureBeingDrawn(int id) { pictureBeingDrawn = id; }

const char* Say(const char* czech, const char* english)
{
    // The check runs in the Czech pass too, so a picture missing from the worded list is caught
    // even when no twin is being drawn. With pictureBeingDrawn at -1 it is skipped.
    if (pictureBeingDrawn >= 0 && !HasWords(pictureBeingDrawn))
        Fail(std::string(pictureFiles[pictureBeingDrawn].name) + " has words (\"" + czech +
             "\"): add it to the manifest's wordedPictures");
    return artLanguage == LangEnglish ? english : czech;
}

void CheckWords(const char* utf8)
{
    if (artLanguage == LangCzech) return;
    // A plain byte search is enough, because in UTF-8 the bytes of one letter cannot match in the
    // middle of another.
    for (const CzechLetter& l : czechLetters)
        if (std::strstr(utf8, l.utf8))
            Fail(std::string("\"") + utf8 + "\" drawn in " + languages[artLanguage].code + ": a Czech word left");
}
void SetDataFolder(const std::string& dataDir) { dataFolder = dataDir; }
std::string DataFile(const std::string& name) { return dataFolder + "/" + name; }

// libimagequant does the reduction; its palette entries become our indices
// from firstIndex on, and the transparent pixels (alpha made 0 or 255
// first, as the colour key knows only two) go to transparentIndex.
Indexed Quantise(const Rgba& pic, int colours, int firstIndex, int transparentIndex)
{
    Indexed out;
    out.w = pic.w;
    out.h = pic.h;
    // Every pixel starts as transparent, so a picture with nothing visible can be returned as it
    // stands further down, without calling the library.
    out.index.assign(size_t(pic.w) * pic.h, uint8_t(transparentIndex));
    // A working copy, since alpha and hidden colours are changed below. The library's image refers
    // to this buffer rather than copying it, so it must stay alive and unmoved until
    // liq_image_destroy.
    std::vector<uint8_t> rgba = pic.px;
    bool anyTransparent = false, anyVisible = false;
    for (size_t i = 0; i < rgba.size(); i += 4) {
        bool visible = rgba[i + 3] >= 128;
        rgba[i + 3] = visible ? 255 : 0;
        // Hidden pixels may carry leftover colours. Blackening them makes them all alike, so they
        // take up a single palette entry at most.
        if (!visible) rgba[i] = rgba[i + 1] = rgba[i + 2] = 0;
        anyTransparent |= !visible;
        anyVisible |= visible;
    }
    if (!anyVisible) return out;
    liq_attr* attr = liq_attr_create();
    // The transparent entry is asked for on top of the wanted colours, as it is mapped to
    // transparentIndex and takes no place from firstIndex on.
    liq_set_max_colors(attr, colours + (anyTransparent ? 1 : 0));
    liq_set_speed(attr, 3);
    liq_image* image = liq_image_create_rgba(attr, rgba.data(), pic.w, pic.h, 0);
    liq_result* result = nullptr;
    if (!image || liq_image_quantize(image, attr, &result) != LIQ_OK) Fail("libimagequant could not reduce a picture");
    // Sharp edges matter more than smooth gradients in small sprites: a
    // light dither only.
    liq_set_dithering_level(result, 0.5f);
    std::vector<uint8_t> remapped(size_t(pic.w) * pic.h);
    liq_write_remapped_image(result, image, remapped.data(), remapped.size());
    // The palette is fetched after the remap because libimagequant may still adjust its entries
    // while remapping.
    const liq_palette* pal = liq_get_palette(result);
    int map[256];
    int next = firstIndex;
    // Visible entries are packed from firstIndex without gaps, and transparent ones take no slot.
    // With firstIndex 1 and entries transparent, red, blue, the map becomes transparentIndex, 1, 2
    // and next ends at 3.
    for (unsigned k = 0; k < pal->count; ++k) {
        if (pal->entries[k].a < 128) {
            map[k] = transparentIndex;
            continue;
        }
        map[k] = next;
        out.palette[next][0] = pal->entries[k].r;
        out.palette[next][1] = pal->entries[k].g;
        out.palette[next][2] = pal->entries[k].b;
        next += 1;
    }
    // The source alpha decides before the library's choice does, so dithering cannot turn a hidden
    // pixel into a visible one.
    for (size_t i = 0; i < remapped.size(); ++i)
        out.index[i] = uint8_t(rgba[i * 4 + 3] ? map[remapped[i]] : transparentIndex);
    // A visible pixel that the remap put on a transparent entry keeps the
    // nearest visible one.
    for (size_t i = 0; i < remapped.size(); ++i) {
        // When firstIndex equals transparentIndex, that index is also a real colour, so finding it
        // on a visible pixel proves nothing and the repair is skipped.
        if (!rgba[i * 4 + 3] || out.index[i] != transparentIndex || firstIndex == transparentIndex) continue;
        long best = 1L << 40;
        for (int q = firstIndex; q < next; ++q) {
            long dr = rgba[i * 4] - out.palette[q][0], dg = rgba[i * 4 + 1] - out.palette[q][1], db = rgba[i * 4 + 2] - out.palette[q][2];
            long d = dr * dr + dg * dg + db * db;
            // Squared RGB distance picks the entry; on a tie the lower index stays, which keeps
            // the result repeatable.
            if (d < best) {
                best = d;
                out.index[i] = uint8_t(q);
            }
        }
    }
    liq_result_destroy(result);
    liq_image_destroy(image);
    liq_attr_destroy(attr);
    return out;
}

// Common step of both keyed writers. The top-left pixel has to be transparent because its index is
// taken as the key; were it visible, its colour would be the one cut out.
static Indexed KeyedIndexed(const std::string& name, Canvas& c)
{
    Rgba px = CanvasPixels(c);
    if (px.px[3] >= 128) Fail(name + ": the top-left pixel must be transparent (it is the colour key)");
    // Index 0 is reserved for the key, and 255 colours from index 1 end at 255, the highest a byte
    // can hold.
    Indexed pic = Quantise(px, 255, 1, 0);
    // The key colour: a dark green that the figures never use.
    pic.palette[0][0] = 0;
    pic.palette[0][1] = 64;
    pic.palette[0][2] = 0;
    return pic;
}

static void AddGallery(const std::string& name, const Indexed& pic, bool keyed, Frames frames, const std::string& note)
{
    gallery.push_back({artLanguage, name, IndexedToRgba(pic, keyed), frames, note});
}

const PictureFile& Picture(PictureId id) { return pictureFiles[id]; }

Canvas NewPictureCanvas(PictureId id) { return NewCanvas(Picture(id).width, Picture(id).height); }

namespace {

// One flag per language and picture, set by CheckedFrames and compared with the manifest by
// CheckEveryFileMade at the end.
bool made[LanguageCount][PictureCount] = {};
bool soundMade[SoundCount] = {};

// The manifest's size, checked; its frame grid, for the gallery.
Frames CheckedFrames(PictureId id, int w, int h)
{
    const PictureFile& p = Picture(id);
    // A manifest width of 0 accepts any width, but the height has to match regardless.
    if ((p.width && w != p.width) || h != p.height)
        Fail(std::string(p.name) + ": made " + std::to_string(w) + " x " + std::to_string(h) + ", the manifest says " +
             std::to_string(p.width) + " x " + std::to_string(p.height));
    // Marked before the file is written, which does no harm: a failed write ends the program, so
    // CheckEveryFileMade is never reached with a false mark.
    made[artLanguage][id] = true;
    if (p.frameCount <= 1) return {};
    return {p.frameWidth, p.frameHeight};
}

bool EndsWith(const std::string& s, const char* tail)
{
    size_t n = std::char_traits<char>::length(tail);
    // The length test comes first because s.size() - n is unsigned and would wrap for a name
    // shorter than the tail. The comparison is case-sensitive.
    return s.size() >= n && s.compare(s.size() - n, n, tail) == 0;
}

}  // namespace

static void SaveKeyedPcx(const std::string& name, Canvas& c, Frames frames)
{
    Indexed pic = KeyedIndexed(name, c);
    if (!WritePcx8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    AddGallery(name, pic, true, frames, "8-bit PCX, top-left colour key");
}

static void SaveKeyedBmp(const std::string& name, Canvas& c, Frames frames)
{
    Indexed pic = KeyedIndexed(name, c);
    if (!WriteBmp8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    AddGallery(name, pic, true, frames, "8-bit BMP, top-left colour key");
}

// Pictures without a key: 24-bit, as PCX or BMP by the name.
static void SaveOpaque24(const std::string& name, Canvas& c, Frames frames)
{
    Rgba px = CanvasPixels(c);
    // These formats carry no alpha, so soft edges are settled against black before the fourth
    // channel is dropped. The gallery then shows the composed pixels, as in the file.
    ComposeOverBlack(px);
    std::vector<uint8_t> rgb(size_t(px.w) * px.h * 3);
    for (size_t i = 0; i < size_t(px.w) * px.h; ++i)
        for (int k = 0; k < 3; ++k) rgb[i * 3 + k] = px.px[i * 4 + k];
    bool bmp = EndsWith(name, ".bmp");
    if (!(bmp ? WriteBmp24(GfxFile(name), px.w, px.h, rgb) : WritePcx24(GfxFile(name), px.w, px.h, rgb)))
        Fail("cannot write " + GfxFile(name));
    gallery.push_back({artLanguage, name, px, frames, bmp ? "24-bit BMP, no key" : "24-bit PCX, no key"});
}

static void SaveIndexedPcx(const std::string& name, const Indexed& pic, bool keyed, Frames frames)
{
    if (!WritePcx8(GfxFile(name), pic)) Fail("cannot write " + GfxFile(name));
    AddGallery(name, pic, keyed, frames, keyed ? "8-bit PCX, top-left colour key" : "8-bit PCX, no key");
}

void SavePicture(PictureId id, Canvas& c)
{
    const PictureFile& p = Picture(id);
    // The size is checked before a writer is chosen, so a picture of the wrong size ends the run
    // without leaving a file.
    Frames frames = CheckedFrames(id, c.w, c.h);
    if (p.keyMode == KeyTopLeft && EndsWith(p.name, ".bmp"))
        SaveKeyedBmp(p.name, c, frames);
    else if (p.keyMode == KeyTopLeft)
        SaveKeyedPcx(p.name, c, frames);
    else
        SaveOpaque24(p.name, c, frames);
}

// Skips Quantise, so the caller's indices and palette are written as given. For a keyed picture
// the caller must therefore put the key's index in the top-left pixel itself.
void SavePicture(PictureId id, const Indexed& pic)
{
    const PictureFile& p = Picture(id);
    Frames frames = CheckedFrames(id, pic.w, pic.h);
    SaveIndexedPcx(p.name, pic, p.keyMode == KeyTopLeft, frames);
}

void CheckEveryFileMade()
{
    for (int id = 0; id < PictureCount; ++id)
        if (!made[LangCzech][id]) Fail(std::string(pictureFiles[id].name) + " was not made");
    // For each language with a folder the test works both ways: a worded picture without its twin
    // fails, and so does a twin of a picture without words.
    for (int language = 0; language < LanguageCount; ++language)
        for (int id = 0; id < PictureCount && languages[language].folder; ++id)
            if (made[language][id] != HasWords(id))
                Fail(std::string(languages[language].folder) + "/" + pictureFiles[id].name +
                     (HasWords(id) ? " was not made" : " was made, and the picture has no words"));
    for (const SoundFile& f : soundFiles)
        if (!soundMade[f.number]) Fail(std::string(f.name) + " was not made");
}

// Slides a window of 1102 samples along the sound, adding the newest square and dropping the
// oldest, so the cost does not grow with the window. An empty sound gives 0.
double LoudestWindow(const std::vector<float>& s)
{
    const size_t win = SoundRate / 20;
    double loudest = 0, acc = 0;
    for (size_t i = 0; i < s.size(); ++i) {
        acc += double(s[i]) * s[i];
        // From sample 1102 on, the sample that has just left the window is taken off; at i = 1102
        // that is sample 0.
        if (i >= win) acc -= double(s[i - win]) * s[i - win];
        // Rounding in the running sum can leave it slightly below zero after a loud passage, and
        // the square root would then be NaN. Until the window is full, the mean is taken over the
        // i + 1 samples seen so far.
        double rms = std::sqrt(std::max(0.0, acc) / double(std::min(win, i + 1)));
        loudest = std::max(loudest, rms);
    }
    return loudest;
}

void SaveSound(int number, std::vector<float> s)
{
    std::string name;
    for (const SoundFile& f : soundFiles)
        if (f.number == number) name = f.name;
    // The number has to be found in the manifest before it is used as an index into soundMade.
    if (name.empty()) Fail("sound number " + std::to_string(number) + " is not in the manifest");
    soundMade[number] = true;
    if (s.empty()) Fail(name + ": empty sound");
    // The offset is removed before measuring, as it would count as loudness and lower the gain.
    // The test for an empty sound above keeps this division valid.
    double mean = std::accumulate(s.begin(), s.end(), 0.0) / double(s.size());
    for (float& v : s) v = float(v - mean);
    // Loudness: the loudest 50 ms window is brought to a common RMS.
    double loudest = LoudestWindow(s);
    // Stops near-silence from producing an enormous or infinite gain.
    if (loudest < 1e-6) Fail(name + ": silent sound");
    double gain = SoundLevel / loudest;
    // Soft limiter so peaks never clip.
    for (float& v : s) v = float(std::tanh(v * gain * 1.1) / 1.1);
    // The fades last 66 and 264 samples, but never more than a quarter of the sound each, so they
    // cannot overlap. Below four samples both are 0 and the loops, with their divisions, do not
    // run.
    size_t fadeIn = std::min(s.size() / 4, size_t(SoundRate * 0.003));
    size_t fadeOut = std::min(s.size() / 4, size_t(SoundRate * 0.012));
    for (size_t i = 0; i < fadeIn; ++i) s[i] *= float(i) / float(fadeIn);
    for (size_t i = 0; i < fadeOut; ++i) s[s.size() - 1 - i] *= float(i) / float(fadeOut);
    std::vector<int16_t> pcm(s.size());
    // Scaling by 32000 keeps even a full 1.0 inside the 16-bit range; after the limiter the peak
    // is about 29091.
    for (size_t i = 0; i < s.size(); ++i) pcm[i] = int16_t(std::lround(std::clamp(s[i], -1.0f, 1.0f) * 32000.0f));
    if (!WriteWav16(SfxFile(name), pcm, SoundRate, 1)) Fail("cannot write " + SfxFile(name));
}

// One picture's contact sheet: its name and format over it, the picture
// scaled by whole pixels on a checkerboard where it is transparent, and
// its frame grid with numbers. The caller frees the canvas.
static Canvas ContactSheet(const GalleryEntry& e)
{
    // Small pictures are enlarged: up to 200 x 200 three times, up to 400 x 300 twice, larger ones
    // not at all. A 64 x 64 picture fills 192 x 192 on a sheet 420 wide, the minimum that leaves
    // room for the title.
    int scale = (e.pixels.w <= 200 && e.pixels.h <= 200) ? 3 : (e.pixels.w <= 400 && e.pixels.h <= 300) ? 2 : 1;
    int pw = e.pixels.w * scale, ph = e.pixels.h * scale;
    int head = 34;
    int W = std::max(pw + 20, 420), H = ph + head + 10;
    Canvas c = NewCanvas(W, H);
    FillAll(c, Rgb(40, 40, 48));
    cairo_t* cr = c.cr;
    char title[256];
    const char* folder = languages[e.language].folder;
    std::snprintf(title, sizeof title, "%s%s%s   %d x %d   %s", folder ? folder : "", folder ? "/" : "", e.name.c_str(),
                  e.pixels.w, e.pixels.h, e.note.c_str());
    DrawText(cr, title, 10, 22, 13, true, Rgb(235, 235, 235));
    // Checkerboard, then the picture scaled by whole pixels.
    for (int y = 0; y < ph; y += 8)
        for (int x = 0; x < pw; x += 8) {
            bool dark = ((x / 8) + (y / 8)) & 1;
            SetColour(cr, dark ? Rgb(150, 150, 150) : Rgb(205, 205, 205));
            // The last square of a row or column is cut to the picture's edge, so the board does
            // not run into the margin.
            cairo_rectangle(cr, 10 + x, head + y, std::min(8, pw - x), std::min(8, ph - y));
            cairo_fill(cr);
        }
    // Cairo requires a flush before its pixels are written directly and cairo_surface_mark_dirty
    // afterwards; without them, pending drawing or cached content could hide the picture.
    cairo_surface_flush(c.surface);
    unsigned char* data = cairo_image_surface_get_data(c.surface);
    int stride = cairo_image_surface_get_stride(c.surface);
    for (int y = 0; y < e.pixels.h; ++y)
        for (int x = 0; x < e.pixels.w; ++x) {
            const uint8_t* p = &e.pixels.px[(size_t(y) * e.pixels.w + x) * 4];
            if (p[3] == 0) continue;
            // Entries hold only alpha 0, skipped above, or 255, so the pixel can be written fully
            // opaque and needs no premultiplying.
            uint32_t v = 0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
            for (int dy = 0; dy < scale; ++dy) {
                uint32_t* row = reinterpret_cast<uint32_t*>(data + size_t(head + y * scale + dy) * stride);
                for (int dx = 0; dx < scale; ++dx) row[10 + x * scale + dx] = v;
            }
        }
    cairo_surface_mark_dirty(c.surface);
    // Frame grid with numbers.
    if (e.frames.w > 0 && e.frames.h > 0) {
        // Whole-number division leaves out a partial frame at the right or bottom edge. Labels are
        // column, row, both counted from 0.
        int cols = e.pixels.w / e.frames.w, rows = e.pixels.h / e.frames.h;
        cairo_set_line_width(cr, 1);
        for (int r = 0; r < rows; ++r)
            for (int col = 0; col < cols; ++col) {
                double x = 10 + col * e.frames.w * scale, y = head + r * e.frames.h * scale;
                SetColour(cr, Rgb(255, 220, 0, 0.8));
                // The half-pixel offset puts the one-pixel line on pixel centres, so it stays
                // sharp, and the size less 1 keeps it inside the frame.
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
    cairo_surface_flush(c.surface);
    return c;
}

static void WritePng(Canvas& c, const std::string& out)
{
    cairo_surface_flush(c.surface);
    if (cairo_surface_write_to_png(c.surface, out.c_str()) != CAIRO_STATUS_SUCCESS) Fail("cannot write " + out);
}

void WriteGallery()
{
    for (const GalleryEntry& e : gallery) {
        Canvas c = ContactSheet(e);
        if (e.language == LangCzech) {
            // The picture's own extension stays in the name, so "a.pcx" and "a.bmp" get separate
            // sheets.
            WritePng(c, galleryFolder + "/" + e.name + ".png");
            FreeCanvas(c);
            continue;
        }
        // A twin beside the designed picture of the same name.
        const GalleryEntry* designed = nullptr;
        for (const GalleryEntry& d : gallery)
            if (d.language == LangCzech && d.name == e.name) designed = &d;
        // The search covers the whole gallery, so this means that no Czech picture of that name
        // was saved at all.
        if (!designed) Fail(e.name + ": a twin without its designed picture");
        Canvas left = ContactSheet(*designed);
        // The pair is as wide as both sheets and as high as the taller one; the fill covers the
        // space left under the shorter.
        Canvas pair = NewCanvas(left.w + c.w, std::max(left.h, c.h));
        FillAll(pair, Rgb(40, 40, 48));
        cairo_set_source_surface(pair.cr, left.surface, 0, 0);
        cairo_paint(pair.cr);
        cairo_set_source_surface(pair.cr, c.surface, left.w, 0);
        cairo_paint(pair.cr);
        const std::string folder = galleryFolder + "/" + languages[e.language].folder;
        // The result is ignored because the folder already exists from the second twin on; if it
        // could not be created, WritePng fails and reports the path.
        mkdir(folder.c_str(), 0755);
        WritePng(pair, folder + "/" + e.name + ".png");
        FreeCanvas(pair);
        FreeCanvas(left);
        FreeCanvas(c);
    }
}
