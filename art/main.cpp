// main.cpp -- the asset generator's driver: makes every picture and sound the
// game loads, into the game folder, and the review gallery.
//
// usage: sammy-art <game folder> <gallery folder> [<data folder>]
// The data folder holds the map grids and object files the maps are drawn
// from; it defaults to the repository's data/ folder.
#include "asset.h"
#include "families.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

static void MakeFolder(const std::string& path) { mkdir(path.c_str(), 0755); }

int main(int argc, char** argv)
{
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s <game folder> <gallery folder> [<data folder>]\n", argv[0]);
        return 2;
    }
    std::string game = argv[1], galleryDir = argv[2];
    MakeFolder(game);
    MakeFolder(game + "/Gfx");
    MakeFolder(game + "/sfx");
    MakeFolder(galleryDir);
    SetOutputFolders(game, galleryDir);
    SetDataFolder(argc == 4 ? argv[3] : SAMMY_DATA_DIR);

    MakeFont();
    MakeWorld();      // before the screens, whose map thumbnails show the maps
    MakeScreens();
    MakeCharacters();
    MakeEffects();
    MakeSounds();
    CheckEveryFileMade();
    WriteGallery();
    return 0;
}
