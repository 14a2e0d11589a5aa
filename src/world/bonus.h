// bonus.h -- the three bonus kinds, the bonus ring and the lottery that
// draws the kind of the next bonus.
#pragma once

#include <SDL.h>

enum BonusKind {
    BonusRed = 0,     // bomb trail
    BonusBlue = 1,    // ghost
    BonusGreen = 2,   // deadly touch
};

constexpr int BonusSlots = 50;
constexpr int LotterySize = 15;

struct Bonus {
    Sint32 x, y;                         // pixel position of the top-left corner
    Sint32 frameWidth, frameHeight;      // 25 x 25
    Sint32 reach;                        // the bonus's share of the pick-up distance, 15
    Sint32 bonusKind;                    // BonusKind
    Uint8 active;                        // lies on the map
    float lifetime;                      // seconds it stays
    float createdAt;                     // process clock (ms) when it was put down
    Sint32 frame;                        // animation frame
    Sint32 frameCount;                   // 10
    Sint32 frameStamp;                   // process clock when the frame began; 0 = not started
    float secondsPerFrame;               // 0.05
};

// For the whole run; levels do not clear the ring.
extern Bonus bonuses[BonusSlots];
extern int nextBonusSlot;                // slot the next bonus fills
extern Uint8 bonusLottery[LotterySize];  // kinds, drawn with GameRandom() % 15
extern SDL_Surface* bonusPicture;        // "bonuses.pcx": 10 frames of 25 x 25 a row, rows red, blue, green
extern SDL_Surface* bonusShadowPicture;  // "bonus_shadow.bmp", drawn half-transparent

void InitBonuses();
void ResetBonusRing();                   // every slot empty, the next bonus into slot 0
void set_bonus_probability(int red, int blue, int green);
int RandomBonusKind();
void AddBonus(int x, int y, int kind, int lifetimeSeconds);   // into the ring's next slot
// The kind of the first bonus (in slot order) whose corner lies nearer than
// reach + its own reach to (x, y), which is taken off the map; -1 if none.
int TakeBonus(int x, int y, int reach);
void UpdateBonus(Bonus& bonus);          // advances and draws one bonus on the map
void ExpireBonuses();                    // once per game frame: bonuses whose time is up leave
