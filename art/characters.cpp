// characters.cpp -- Sammy, Teddy, cats and crows, portraits and bodies.
#include "asset.h"
#include "families.h"

void MakeCharacters() {}
