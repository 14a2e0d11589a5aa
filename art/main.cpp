// main.cpp -- the asset generator's driver: makes every picture and sound the
// game loads, into the game folder, and the review gallery.
//
// usage: sammy-art [--films] <game folder> <gallery folder> [<data folder>]
// The data folder holds the map grids and object files the maps are drawn
// from; it defaults to the repository's data/ folder. With --films it makes
// only the two films (Gfx/intro.mpg, Gfx/outro.mpg, encoded by ffmpeg) and
// their contact sheets, which take far longer than everything else and
// are a build step of their own; without it, everything but the films.
// Each language with a folder gets its twins of the pictures with words
// and of the films in Gfx/<folder>/, and its gallery sheets in
// <gallery folder>/<folder>/.
//
// usage: sammy-art --icons <icon folder>
// makes only the desktop icon, one PNG a size in the hicolor theme's
// folders (<size>x<size>/apps/), which is installed beside the game and
// never shipped in its folder.
#include "families.h"
#include "kit/asset.h"
#include "pictures.h"

#include <cstdio>
#include <string>
#include <sys/stat.h>

static void MakeFolder(const std::string& path) { mkdir(path.c_str(), 0755); }

// The folders of the languages' twins, in the game's picture folder and
// in the gallery.
static void MakeLanguageFolders(const std::string& game, const std::string& gallery)
{
    for (const LanguageInfo& l : languages)
        if (l.folder) {
            MakeFolder(game + "/Gfx/" + l.folder);
            MakeFolder(gallery + "/" + l.folder);
        }
}

int main(int argc, char** argv)
{
    const char* program = argv[0];
    if (argc == 3 && std::string(argv[1]) == "--icons") {
        MakeFolder(argv[2]);
        SetIconFolder(argv[2]);
        MakeIcons();
        return 0;
    }
    bool films = argc > 1 && std::string(argv[1]) == "--films";
    if (films) {
        argc -= 1;
        argv += 1;
    }
    if (argc != 3 && argc != 4) {
        std::fprintf(stderr, "usage: %s [--films] <game folder> <gallery folder> [<data folder>]\n"
                             "       %s --icons <icon folder>\n", program, program);
        return 2;
    }
    std::string game = argv[1], galleryDir = argv[2];
    MakeFolder(game);
    MakeFolder(game + "/Gfx");
    MakeFolder(game + "/sfx");
    MakeFolder(galleryDir);
    SetOutputFolders(game, galleryDir);
    SetDataFolder(argc == 4 ? argv[3] : SAMMY_DATA_DIR);
    MakeLanguageFolders(game, galleryDir);
    if (films) {
        MakeFilms();
        return 0;
    }

    MakePictures();
    MakeSounds();
    for (int language = 0; language < LanguageCount; ++language)
        if (languages[language].folder) MakeTwins(language);
    CheckEveryFileMade();
    WriteGallery();
    return 0;
}
