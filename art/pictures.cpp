// pictures.cpp -- the table from each picture of the manifest to its drawing.
#include "pictures.h"

#include "effects/effects.h"
#include "figures/figures.h"
#include "films/films.h"
#include "maps/world.h"
#include "screens/screens.h"

#include <cstdio>
#include <cstdlib>

// Ties each picture id to the function that draws it, and runs those functions. MakePictures first
// counts the rows per id and ends the program unless each id has exactly one, then walks the table
// from top to bottom; MakeTwins walks the same table again for one language, taking just the
// pictures with words. The drawing functions take no arguments, so the picture id and the language
// are set as shared state before a call and put back afterwards. Row order is drawing order, and
// rows are found by their id field, not by their index.
const PictureDrawing PictureDrawings[PictureCount] = {
    {PicFont, screens::MakeFont},                          // screens/font.cpp
    // the maps' backgrounds and their scene objects
    {PicMapGarden, world::MakeMapGarden},                  // maps/backgrounds.cpp
    {PicMapAttic, world::MakeMapAttic},
    {PicGardenSunflowers, world::MakeGardenSunflowers},    // objects/garden.cpp
    {PicGardenWashing, world::MakeGardenWashing},
    {PicGardenVane, world::MakeGardenVane},
    {PicGardenButterflies, world::MakeGardenButterflies},
    {PicGardenPots, world::MakeGardenPots},
    {PicGardenBlackbird, world::MakeGardenBlackbird},
    {PicGardenHose, world::MakeGardenHose},                // objects/garden_tools.cpp
    {PicGardenMower, world::MakeGardenMower},
    {PicAtticLantern, world::MakeAtticLantern},            // objects/attic.cpp
    {PicAtticSpider, world::MakeAtticSpider},
    {PicAtticFan, world::MakeAtticFan},
    {PicAtticPigeons, world::MakeAtticPigeons},
    {PicAtticDust, world::MakeAtticDust},
    {PicAtticCartwheel, world::MakeAtticCartwheel},
    {PicAtticMouse, world::MakeAtticMouse},
    {PicGardenMagpie, world::MakeGardenMagpie},            // objects/droppers.cpp
    {PicGardenMolehill, world::MakeGardenMolehill},        // objects/risers.cpp
    {PicGardenTulips, world::MakeGardenTulips},
    {PicGardenHedgehog, world::MakeGardenHedgehog},
    {PicAtticOwl, world::MakeAtticOwl},                    // objects/droppers.cpp
    {PicAtticHatch, world::MakeAtticHatch},                // objects/floor_doors.cpp
    {PicAtticBoard, world::MakeAtticBoard},
    {PicAtticChute, world::MakeAtticChute},
    // menus and screens
    {PicMainMenu1, screens::MakeMainMenu1},                // screens/main_menu.cpp
    {PicMainMenu2, screens::MakeMainMenu2},
    {PicMainMenu3, screens::MakeMainMenu3},
    {PicNumbers, screens::MakeNumbers},                    // screens/numbers.cpp
    {PicCursor, screens::MakeCursor},                      // screens/cursor.cpp
    {PicIntermezzo, screens::MakeIntermezzo},              // screens/intermezzo.cpp
    {PicGameOver, screens::MakeGameOver},                  // screens/game_over.cpp
    {PicWinner, screens::MakeWinner},
    {PicMenuBackground, screens::MakeMenuBackground},      // screens/game_menu.cpp
    {PicMenuBar1, screens::MakeMenuBar1},
    {PicMenuBar2, screens::MakeMenuBar2},
    {PicMenuBar3, screens::MakeMenuBar3},
    {PicMenuBar4, screens::MakeMenuBar4},
    {PicCredits, screens::MakeCredits},                    // screens/credits_help.cpp
    {PicHelp, screens::MakeHelp},
    {PicSettings, screens::MakeSettings},                  // screens/settings.cpp
    {PicSmallFrame, screens::MakeSmallFrame},              // screens/frames.cpp
    {PicLargeFrame, screens::MakeLargeFrame},
    {PicMapThumbnails, screens::MakeMapThumbnails},        // screens/thumbnails.cpp
    // the figures
    {PicSammy, figures::MakeSammy},                        // figures/sheets.cpp
    {PicSammyDark, figures::MakeSammy},
    {PicTeddy, figures::MakeTeddy},
    {PicTeddyDark, figures::MakeTeddy},
    {PicGhost, figures::MakeGhost},
    {PicCat, figures::MakeCat},
    {PicCatDark, figures::MakeCat},
    {PicCrow, figures::MakeCrow},
    {PicCrowDark, figures::MakeCrow},
    {PicPlayerBody, figures::MakePlayerBody},              // figures/bodies.cpp
    {PicEnemyBody, figures::MakeEnemyBody},
    {PicHudSammy, figures::MakeHudSammy},                  // figures/portraits.cpp
    {PicHudTeddy, figures::MakeHudTeddy},
    {PicHudSammyBlood, figures::MakeHudSammyBlood},
    // the effects
    {PicBonuses, effects::MakeBonuses},                    // effects/bonuses.cpp
    {PicBonusShadow, effects::MakeBonusShadow},
    {PicBarBack, effects::MakeBarBack},                    // effects/bars.cpp
    {PicBars, effects::MakeBars},
    {PicBomb, effects::MakeBomb},                          // effects/bomb.cpp
    {PicExplosion, effects::MakeExplosion},                // effects/explosion.cpp
    {PicBlood, effects::MakeBlood},                        // effects/blood.cpp
    {PicParalysed, effects::MakeParalysed},                // effects/paralysed.cpp
    {PicFilmStripe, films::MakeFilmStripe},                // films/stripe.cpp
};

// Works in two passes, so a faulty table stops the program before any picture is drawn.
void MakePictures()
{
    // Counts rows per id. A table with too few rows still compiles: C++ zero-fills the rest,
    // leaving id 0 and a null make, and the test on make keeps such rows from counting towards
    // picture 0.
    int listed[PictureCount] = {};
    for (const PictureDrawing& d : PictureDrawings)
        if (d.make) ++listed[d.id];
    // The array has exactly PictureCount rows, so a doubled id always means another is absent. If
    // PicCatDark's row named PicCat by mistake, PicCat would count 2 and PicCatDark 0; the lower
    // id of the two is reported and the program exits with status 1.
    for (int id = 0; id < PictureCount; ++id)
        if (listed[id] != 1) {
            std::fprintf(stderr, "art: %s is in the picture table %d times\n", pictureFiles[id].name, listed[id]);
            std::exit(1);
        }
    for (int i = 0; i < PictureCount; ++i) {
        bool made = false;   // a twin's function has run already with its light picture
        // Compares function pointers with all earlier rows. PicSammyDark shares figures::MakeSammy
        // with PicSammy just above it, so its row is skipped. The first row with a function
        // supplies the id set for its run, so a light picture must stay above its dark twin.
        for (int k = 0; k < i; ++k) made = made || PictureDrawings[k].make == PictureDrawings[i].make;
        if (made) continue;
        SetPictureBeingDrawn(PictureDrawings[i].id);
        PictureDrawings[i].make();
    }
    // -1 is no picture's id, so it marks that no drawing is under way.
    SetPictureBeingDrawn(-1);
}

// Calls make without testing for null, so it relies on the full table that MakePictures checks
// for.
void MakeTwins(int language)
{
    SetArtLanguage(language);
    // Unlike MakePictures, this loop does not skip repeated functions: two worded rows sharing one
    // would run it twice.
    for (const PictureDrawing& d : PictureDrawings)
        if (HasWords(d.id)) {
            SetPictureBeingDrawn(d.id);
            d.make();
        }
    SetPictureBeingDrawn(-1);
    // The language outlasts this call, so Czech is put back for whatever is drawn next.
    SetArtLanguage(LangCzech);
}
