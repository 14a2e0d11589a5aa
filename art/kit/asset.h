// asset.h -- how an asset family hands its finished pictures and sounds to
// the generator: palette reduction, the file writers, and the review gallery.
#pragma once

#include "canvas.h"
#include "formats.h"
#include "shell/manifest.h"

#include <string>
#include <vector>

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
// was not made (in a language of its own: a twin of a worded picture).
void CheckEveryFileMade();

// The language the pictures are drawn in (Language of the manifest): Czech
// as designed, or another whose twins of the pictures with words, films
// and subtitles go to the language's folder, Gfx/<folder>/ (GfxFile and
// GalleryFile follow it). Set by the driver between the passes.
void SetArtLanguage(int language);
int ArtLanguage();
// The words of a drawing in the language being drawn. A picture that is
// not one of the manifest's worded pictures may have none: the generator
// ends with a message when one asks for words. PictureBeingDrawn names
// the picture the driver is making (-1: a film, or none).
const char* Say(const char* czech, const char* english);
void SetPictureBeingDrawn(int id);
// Every text drawn: in another language than Czech, a Czech letter in it
// ends the generator with a message (words left untranslated).
void CheckWords(const char* utf8);

// Output folders, set once by the driver.
void SetOutputFolders(const std::string& gameDir, const std::string& galleryDir);
std::string GfxFile(const std::string& name);   // <game>/Gfx/<name>
std::string SfxFile(const std::string& name);   // <game>/sfx/<name>
std::string GalleryFile(const std::string& name);   // <gallery>/<name>
// The repository's folder of hand-written sources (map grids, object files),
// which some families read.
void SetDataFolder(const std::string& dataDir);
std::string DataFile(const std::string& name);  // <data>/<name>

// Reduces a straight RGBA picture to at most `colours` palette entries with
// libimagequant (a light dither), writing them from palette index
// `firstIndex` on. Pixels with alpha below 128 get index `transparentIndex`.
// Deterministic (the same on any number of threads).
Indexed Quantise(const Rgba& pic, int colours, int firstIndex, int transparentIndex);

// Sounds: mono samples at 22050 Hz in -1..1. The writer removes any DC
// offset, brings the level to the common loudness, adds short fades at both
// ends so nothing clicks, and writes 16-bit PCM.
constexpr int SoundRate = 22050;
void SaveSound(int number, std::vector<float> samples);   // the manifest's file of that sound number
// The common loudness: the RMS of a sound's loudest 50 ms window (about
// -13 dBFS), and how that window of a sound at SoundRate measures.
constexpr double SoundLevel = 0.22;
double LoudestWindow(const std::vector<float>& samples);

// Writes one PNG contact sheet per picture into the gallery folder, and
// for each twin in another language one sheet of the designed picture and
// its twin side by side, <gallery>/<folder>/<name>.png.
void WriteGallery();

// The desktop icon (IconFile at each of iconSizes in the manifest), kept
// apart from the game folder: SaveIcon writes a square canvas of a listed
// size as a PNG with its alpha into <icon folder>/<size>x<size>/apps/, the
// layout of the hicolor icon theme. Each ends the generator with a message
// on a size the manifest does not list, a file it cannot write or, for the
// check, a size not made.
void SetIconFolder(const std::string& iconDir);
void SaveIcon(Canvas& c);
void CheckEveryIconMade();
