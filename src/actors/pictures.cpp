// pictures.cpp -- loading the characters' pictures, in their fixed order.
#include "actors/pictures.h"

#include "shell/graphics.h"

// Holds the surfaces that the drawing code reads as globals, and fills them in one pass over a
// table of file names. Each pointer is null until LoadActorPictures has run, so that call has to
// come before the first actor, splat or body is drawn.
SDL_Surface* gameOverPicture = nullptr;
SDL_Surface* winnerPicture = nullptr;
SDL_Surface* crowPicture = nullptr;
SDL_Surface* crowDarkPicture = nullptr;
SDL_Surface* sammyPicture = nullptr;
SDL_Surface* teddyPicture = nullptr;
SDL_Surface* sammyDarkPicture = nullptr;
SDL_Surface* teddyDarkPicture = nullptr;
SDL_Surface* ghostPicture = nullptr;
SDL_Surface* catPicture = nullptr;
SDL_Surface* catDarkPicture = nullptr;
SDL_Surface* barBackPicture = nullptr;
SDL_Surface* barPicture = nullptr;
SDL_Surface* bombPicture = nullptr;
SDL_Surface* explosionPicture = nullptr;
// Crows share this body: DrawActor files every enemy corpse as KindCat.
SDL_Surface* enemyBodyPicture = nullptr;
SDL_Surface* bloodPicture = nullptr;
SDL_Surface* playerBodyPicture = nullptr;
SDL_Surface* paralysedPicture = nullptr;
SDL_Surface* hudSammyPicture = nullptr;
SDL_Surface* hudSammyBloodPicture = nullptr;
SDL_Surface* hudTeddyPicture = nullptr;

void LoadActorPictures()
{
    struct Entry {
        const char* file;
        // The address of the global, not its value: the loop writes through it, whereas a plain
        // surface pointer would only copy the null held at that moment.
        SDL_Surface** picture;
    };
    // Files load from top to bottom. A new picture needs a row here besides its definition above
    // and its extern in the header; without the row its pointer stays null.
    static const Entry table[] = {
        {"game_over.pcx", &gameOverPicture},
        {"menu_MP_winner.pcx", &winnerPicture},
        {"crow.pcx", &crowPicture},
        {"crow_dark.pcx", &crowDarkPicture},
        {"sammy.pcx", &sammyPicture},
        {"teddy.pcx", &teddyPicture},
        {"sammy_dark.pcx", &sammyDarkPicture},
        {"teddy_dark.pcx", &teddyDarkPicture},
        {"sammy_ghost.pcx", &ghostPicture},
        {"cat.pcx", &catPicture},
        {"cat_dark.pcx", &catDarkPicture},
        {"bonuses_stats_bg.pcx", &barBackPicture},
        {"bonuses_stats.pcx", &barPicture},
        {"znacka.pcx", &bombPicture},
        {"explo.pcx", &explosionPicture},
        {"cat_death.pcx", &enemyBodyPicture},
        {"blood.pcx", &bloodPicture},
        {"sammy_death.pcx", &playerBodyPicture},
        {"paralized.pcx", &paralysedPicture},
        {"hud_sammy.pcx", &hudSammyPicture},
        {"hud_sammy_blood.pcx", &hudSammyBloodPicture},
        {"hud_teddy.pcx", &hudTeddyPicture},
    };
    for (const Entry& e : table) *e.picture = LoadPicture(e.file, "Gfx\\", KeyTopLeft);
}
