// main.cpp -- the asset generator's driver: makes every picture and sound the
// game loads, into the game folder, and the review gallery.
//
// usage: sammy-art <game folder> <gallery folder>
#include "asset.h"
#include "families.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

static void MakeFolder(const std::string& path) { mkdir(path.c_str(), 0755); }

int main(int argc, char** argv)
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s <game folder> <gallery folder>\n", argv[0]);
        return 2;
    }
    std::string game = argv[1], galleryDir = argv[2];
    MakeFolder(game);
    MakeFolder(game + "/Gfx");
    MakeFolder(game + "/sfx");
    MakeFolder(galleryDir);
    SetOutputFolders(game, galleryDir);

    MakeFont();
    MakeScreens();
    MakeCharacters();
    MakeEffects();
    MakeSounds();
    CheckEveryFileMade();
    WriteGallery();
    return 0;
}
