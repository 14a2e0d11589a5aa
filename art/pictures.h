// pictures.h -- the index from each picture of the manifest to the function
// that draws it.
#pragma once

#include "shell/manifest.h"

// A picture of the manifest (src/shell/manifest.h) and the function that
// draws and saves it: Make followed by the picture's name without "Pic"
// (PicCat: figures::MakeCat), in the folder its namespace names. A dark
// twin (PicCatDark) is made from its light picture's sheet, by the same
// function.
struct PictureDrawing {
    PictureId id;
    void (*make)();
};

// Every picture once, in the order the generator makes them (the maps
// first: the screens' thumbnails show them).
extern const PictureDrawing PictureDrawings[PictureCount];

// Makes every picture: each function of the table once, in its order.
// Ends the generator with a message if the table misses a picture or names
// one twice.
void MakePictures();
// Makes the language's twin of every picture with words (the manifest's
// wordedPictures) into its folder, from the same functions.
void MakeTwins(int language);
