// bonus.cpp -- bonus pictures, the random seed and the lottery.
#include "world/bonus.h"

#include "shell/graphics.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

Bonus bonuses[BonusSlots] = {};
int nextBonusSlot = 0;
Uint8 bonusLottery[LotterySize] = {};
SDL_Surface* bonusPicture = nullptr;
SDL_Surface* bonusShadowPicture = nullptr;

void InitBonuses()
{
    LoadPictureInto(bonusPicture, PicBonuses);
    LoadPictureInto(bonusShadowPicture, PicBonusShadow);
    SDL_SetAlpha(bonusShadowPicture, SDL_SRCALPHA, 128);
    // This seeds every random choice of the game.
    srand(unsigned(time(nullptr)));
    ResetBonusRing();
}

void ResetBonusRing()
{
    for (Bonus& b : bonuses) b = Bonus{};
    nextBonusSlot = 0;
}

void set_bonus_probability(int red, int blue, int green)
{
    if (red < 0 || blue < 0 || green < 0 || red + blue + green != LotterySize) {
        printf("set_bonus_probability\n");
        exit(548);
    }
    int i = 0;
    for (int k = 0; k < red; ++k) bonusLottery[i++] = BonusRed;
    for (int k = 0; k < blue; ++k) bonusLottery[i++] = BonusBlue;
    for (int k = 0; k < green; ++k) bonusLottery[i++] = BonusGreen;
}

int RandomBonusKind() { return bonusLottery[rand() % LotterySize]; }

// Bonuses come onto the map with the drop cycle.
void ExpireBonuses() {}
