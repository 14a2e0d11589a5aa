// bonus.cpp -- bonus pictures, the random seed and the lottery.
#include "world/bonus.h"

#include "shell/random.h"
#include "shell/replay.h"
#include "shell/clock.h"
#include "shell/exits.h"
#include "shell/graphics.h"
#include "world/level.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

// Bonuses pass through a fixed ring of slots: AddBonus fills the next one, UpdateBonus animates
// and draws it, and TakeBonus or ExpireBonuses empties it by clearing its active flag. The kind is
// picked separately, from a lottery table that set_bonus_probability fills. InitBonuses has to run
// before anything is drawn, since it loads both pictures.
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
    // This seeds every random choice of the game: the time of day, or in a
    // replay the seed its record holds.
    SeedRandom(TakeSeed(StartSeed()));
    ResetBonusRing();
}

void ResetBonusRing()
{
    for (Bonus& b : bonuses) b = Bonus{};
    nextBonusSlot = 0;
}

void set_bonus_probability(int red, int blue, int green)
{
    // The three counts must fill the table exactly: with 5, 5 and 5 each kind has a chance of 5 in
    // 15.
    if (red < 0 || blue < 0 || green < 0 || red + blue + green != LotterySize) {
        printf("set_bonus_probability\n");
        exit(ExitBonusOdds);
    }
    int i = 0;
    for (int k = 0; k < red; ++k) bonusLottery[i++] = BonusRed;
    for (int k = 0; k < blue; ++k) bonusLottery[i++] = BonusBlue;
    for (int k = 0; k < green; ++k) bonusLottery[i++] = BonusGreen;
}

int RandomBonusKind() { return bonusLottery[GameRandom() % LotterySize]; }

void AddBonus(int x, int y, int kind, int lifetimeSeconds)
{
    // The slot is reused without a look at its active flag, so a 51st bonus replaces the first
    // even if that still lies on the map.
    Bonus& b = bonuses[nextBonusSlot];
    b.x = x;
    b.y = y;
    b.frameWidth = 25;
    b.frameHeight = 25;
    b.reach = 15;
    b.frameCount = 10;
    b.frame = 0;
    b.bonusKind = kind;
    b.frameStamp = 0;
    b.secondsPerFrame = 0.05f;
    b.lifetime = float(lifetimeSeconds);
    b.createdAt = float(ProcessClock());
    b.active = 1;
    nextBonusSlot = (nextBonusSlot + 1) % BonusSlots;
}

namespace {

void RemoveBonus(Bonus& b)
{
    b.createdAt = 0;
    b.lifetime = 0;
    b.active = 0;
}

}  // namespace

int TakeBonus(int x, int y, int reach)
{
    for (Bonus& b : bonuses) {
        if (!b.active) continue;
        int r = reach + b.reach;
        if (DistanceSquared(x, y, b.x, b.y) < r * r) {
            RemoveBonus(b);
            // Still valid after the removal, which leaves bonusKind untouched.
            return b.bonusKind;
        }
    }
    return -1;
}

void UpdateBonus(Bonus& b)
{
    if (b.active != 1) return;
    if (b.frameStamp == 0) {
        b.frameStamp = Sint32(ProcessClock());
        b.frame = 0;
    }
    // At most one frame per call, so a slow game frame delays the animation instead of skipping
    // pictures.
    if (float(ProcessClock() - b.frameStamp) > b.secondsPerFrame * 1000.0f) {
        b.frameStamp = Sint32(ProcessClock());
        b.frame += 1;
    }
    if (b.frame >= b.frameCount) {
        b.frame = 0;
        // A zero stamp makes the next call start the cycle afresh.
        b.frameStamp = 0;
    }
    DrawPicture(bonusShadowPicture, b.x - BonusShadowFrame.left, b.y - BonusShadowFrame.up);
    // Frame 3 of a green bonus is cut from (75, 50) in the sheet.
    DrawPictureFrame(bonusPicture, b.x, b.y, b.frameWidth, b.frameHeight, b.frame * b.frameWidth,
                     b.bonusKind * b.frameHeight);
}

void ExpireBonuses()
{
    // Empty slots may pass the test too; removing them again changes nothing.
    for (Bonus& b : bonuses)
        if (float(ProcessClock()) - b.createdAt > b.lifetime * 1000.0f) RemoveBonus(b);
}
