// pictures.cpp -- loading the characters' pictures, in their fixed order.
#include "shell/pictures.h"

#include "shell/graphics.h"

// Keeps the surface pointers for the actors' pictures and fills them in one pass.
// LoadActorPictures lines up a table of the pointers' addresses with the run of picture ids from
// ActorPictureFirst to ActorPictureLast and hands each pair to LoadPictureInto. The pointers start
// out null, so code that draws with them has to run after that call.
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
SDL_Surface* enemyBodyPicture = nullptr;
SDL_Surface* bloodPicture = nullptr;
SDL_Surface* playerBodyPicture = nullptr;
SDL_Surface* paralysedPicture = nullptr;
SDL_Surface* hudSammyPicture = nullptr;
SDL_Surface* hudSammyBloodPicture = nullptr;
SDL_Surface* hudTeddyPicture = nullptr;

void LoadActorPictures()
{
    // In the manifest's order, which is the order of loading.
    SDL_Surface** const into[] = {
        &gameOverPicture, &winnerPicture,      &crowPicture,          &crowDarkPicture,  &sammyPicture,
        &teddyPicture,    &sammyDarkPicture,   &teddyDarkPicture,     &ghostPicture,     &catPicture,
        &catDarkPicture,  &barBackPicture,     &barPicture,           &bombPicture,      &explosionPicture,
        &enemyBodyPicture, &bloodPicture,      &playerBodyPicture,    &paralysedPicture, &hudSammyPicture,
        &hudSammyBloodPicture, &hudTeddyPicture,
    };
    // Compares counts only: a picture added on one side stops the build, but two swapped rows
    // still compile and load into each other's pointers.
    static_assert(sizeof into / sizeof into[0] == ActorPictureLast - ActorPictureFirst + 1);
    // Ids need not start at 0; ActorPictureFirst + 2, for example, fills into[2], crowPicture.
    for (int id = ActorPictureFirst; id <= ActorPictureLast; ++id)
        LoadPictureInto(*into[id - ActorPictureFirst], PictureId(id));
}
