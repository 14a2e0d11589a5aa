// screens.cpp -- menus, screens, the digit strip and the cursor.
#include "asset.h"
#include "families.h"

void MakeScreens() {}
