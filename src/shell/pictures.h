// pictures.h -- every picture of the characters and their effects, loaded
// once at start-up: bodies, blood, explosions, bars, marks and portraits.
// Their files, sizes and frame grids are in the content manifest
// (shell/manifest.h).
#pragma once

#include <SDL.h>

extern SDL_Surface* gameOverPicture;
extern SDL_Surface* winnerPicture;
extern SDL_Surface* crowPicture;           // frames: column = direction, row = frame
extern SDL_Surface* crowDarkPicture;
extern SDL_Surface* sammyPicture;          // frames: column = frame, row = direction
extern SDL_Surface* teddyPicture;
extern SDL_Surface* sammyDarkPicture;
extern SDL_Surface* teddyDarkPicture;
extern SDL_Surface* ghostPicture;          // either player while a ghost
extern SDL_Surface* catPicture;
extern SDL_Surface* catDarkPicture;
extern SDL_Surface* barBackPicture;        // status bar background
extern SDL_Surface* barPicture;            // status bars: rows red, blue, green
extern SDL_Surface* bombPicture;           // "znacka.pcx"
extern SDL_Surface* explosionPicture;
extern SDL_Surface* enemyBodyPicture;      // "cat_death.pcx", the body of a cat or a crow
extern SDL_Surface* bloodPicture;
extern SDL_Surface* playerBodyPicture;
extern SDL_Surface* paralysedPicture;
extern SDL_Surface* hudSammyPicture;
extern SDL_Surface* hudSammyBloodPicture;
extern SDL_Surface* hudTeddyPicture;

void LoadActorPictures();
