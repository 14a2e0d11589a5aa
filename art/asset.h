// asset.h -- how an asset family hands its finished pictures and sounds to
// the generator: palette reduction, the file writers, and the review gallery.
#pragma once

#include "canvas.h"
#include "formats.h"
#include "shell/manifest.h"

#include <string>
#include <vector>

// The frame grid of a picture, for the gallery's labels. 0 x 0 means the
// picture is one frame.
struct Frames {
    int w = 0;
    int h = 0;
};

// The pictures of the game's content manifest (src/shell/manifest.h),
// which fixes their names, sizes, colour-key modes and frame grids.
const PictureFile& Picture(PictureId id);
Canvas NewPictureCanvas(PictureId id);            // transparent, of the picture's size
// Writes a manifest picture: keyed pictures as 8-bit PCX or BMP (by the
// name) with index 0 the key, the others as 24-bit PCX. The canvas must
// have the manifest's size; the gallery shows the manifest's frame grid.
void SavePicture(PictureId id, Canvas& c);
void SavePicture(PictureId id, const Indexed& pic);   // palettised by hand (the font)
// Ends the generator with a message if a picture or sound of the manifest
// was not made.
void CheckEveryFileMade();

// Output folders, set once by the driver.
void SetOutputFolders(const std::string& gameDir, const std::string& galleryDir);
std::string GfxFile(const std::string& name);   // <game>/Gfx/<name>
std::string SfxFile(const std::string& name);   // <game>/sfx/<name>

// Pictures the game loads with the top-left colour key. Pixels whose alpha
// is below one half become palette index 0, the key; every visible pixel gets
// an index from 1 to 255, so the key never shows inside the figure. The
// top-left pixel must therefore be transparent; the writer checks that.
void SaveKeyedPcx(const std::string& name, Canvas& c, Frames frames = {});
void SaveKeyedBmp(const std::string& name, Canvas& c, Frames frames = {});

// Pictures the game loads without a key: alpha is composed over black.
void SaveOpaquePcx8(const std::string& name, Canvas& c, Frames frames = {});
void SaveOpaquePcx24(const std::string& name, Canvas& c, Frames frames = {});

// A palettised picture made by hand (the font). `keyed` tells the gallery to
// show index 0 as transparent.
void SaveIndexedPcx(const std::string& name, const Indexed& pic, bool keyed, Frames frames = {});

// Reduces a straight RGBA picture to at most `colours` palette entries
// (median cut refined by a few k-means rounds, no dithering), writing them
// from palette index `firstIndex` on. Pixels with alpha below 128 get index
// `transparentIndex`. Deterministic.
Indexed Quantise(const Rgba& pic, int colours, int firstIndex, int transparentIndex);

// Sounds: mono samples at 22050 Hz in -1..1. The writer removes any DC
// offset, brings the level to the common loudness, adds short fades at both
// ends so nothing clicks, and writes 16-bit PCM.
constexpr int SoundRate = 22050;
void SaveSound(int number, std::vector<float> samples);   // the manifest's file of that sound number

// Writes one PNG contact sheet per picture into the gallery folder.
void WriteGallery();
