// pictures.h -- every picture of the characters and their effects, loaded
// once at start-up: bodies, blood, explosions, bars, marks and portraits.
#pragma once

#include <SDL.h>

extern SDL_Surface* gameOverPicture;       // "game_over.pcx", 306 x 214
extern SDL_Surface* winnerPicture;         // "menu_MP_winner.pcx", 195 x 30
extern SDL_Surface* crowPicture;           // 125 x 125 frames: column = direction, row = frame
extern SDL_Surface* crowDarkPicture;
extern SDL_Surface* sammyPicture;          // 75 x 100 frames: column = frame, row = direction
extern SDL_Surface* teddyPicture;
extern SDL_Surface* sammyDarkPicture;
extern SDL_Surface* teddyDarkPicture;
extern SDL_Surface* ghostPicture;          // either player while a ghost
extern SDL_Surface* catPicture;
extern SDL_Surface* catDarkPicture;
extern SDL_Surface* barBackPicture;        // status bar background, 75 x 25
extern SDL_Surface* barPicture;            // status bars: 10 frames of 75 x 25, rows red, blue, green
extern SDL_Surface* bombPicture;           // "znacka.pcx", 25 x 25
extern SDL_Surface* explosionPicture;      // 14 frames of 96 x 96
extern SDL_Surface* enemyBodyPicture;      // "cat_death.pcx", 90 x 90 per direction
extern SDL_Surface* bloodPicture;          // 7 frames of 100 x 100
extern SDL_Surface* playerBodyPicture;     // "sammy_death.pcx", 65 x 65
extern SDL_Surface* paralysedPicture;      // 25 x 50
extern SDL_Surface* hudSammyPicture;       // 60 x 60
extern SDL_Surface* hudSammyBloodPicture;  // 60 x 60
extern SDL_Surface* hudTeddyPicture;       // 60 x 60

void LoadActorPictures();
