// main.cpp -- the program's entry: everything happens in RunGame.
#include "game/game.h"

int main(int, char**)
{
    RunGame();
}
