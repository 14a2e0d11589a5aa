// screens.cpp -- every screen in turn.
#include "screens/screens.h"

#include <algorithm>
#include <cmath>

using namespace screens;

// Draws the pictures one after another; MainMenu and SliderFrame serve several pictures each, so
// the picture's id is passed along to tell them apart.
void MakeScreens()
{
    MainMenu(0, PicMainMenu1);
    MainMenu(1, PicMainMenu2);
    MainMenu(2, PicMainMenu3);
    Numbers();
    Cursor();
    Intermezzo();
    GameOver();
    WinnerBanner();
    GameMenu();
    Credits();
    Help();
    MultiSettings();
    SliderFrame(PicSmallFrame);
    SliderFrame(PicLargeFrame);
    MapThumbnails();
}
