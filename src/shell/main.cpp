// main.cpp -- the program's entry: everything happens in RunGame.
#include "shell/game.h"

int main(int, char**)
{
    RunGame();
}
