// draw.cpp -- drawing an actor (blinking, pictures, the effects' bars and
// their ends, the death sequence, marks) and Sammy's health column.
#include "actors/actor.h"
#include "audio/sound.h"
#include "shell/random.h"
#include "shell/clock.h"
#include "shell/graphics.h"
#include "shell/pictures.h"
#include "shell/state.h"
#include "world/blood.h"
#include "world/explosion.h"
#include "world/level.h"
#include "world/overlay.h"

#include <cstdlib>

namespace {

constexpr int BarWidth = 75;
constexpr int BarFrames = 10;
constexpr int BarFrameMs = 100;
constexpr int BlinkMs = 100;

// One bonus effect as its status bar sees it.
struct Effect {
    Uint8& on;
    Uint32 start;
    int durationMs;
    Sint32& barFrame;
    Uint32& barTime;
    int rowY;          // its row in "bonuses_stats.pcx"
};

// The picture an actor is drawn with on this frame.
SDL_Surface* BodyPicture(const Actor& a)
{
    const bool shaded = CellKindAt(a.column, a.row) == Shade;
    switch (a.kind) {
    case KindSammy: return a.ghost ? ghostPicture : shaded ? sammyDarkPicture : sammyPicture;
    case KindTeddy: return a.ghost ? ghostPicture : shaded ? teddyDarkPicture : teddyPicture;
    case KindCrow: return shaded ? crowDarkPicture : crowPicture;
    default: return shaded ? catDarkPicture : catPicture;
    }
}

}  // namespace

// The bars stack upward from just above the head, red lowest; each shrinks
// as its effect runs out, and the effect ends when it would be 2 pixels
// wide or less.
void Actor::DrawBars()
{
    Effect effects[3] = {
        {bombTrail, bombTrailStart, redMs, bombTrailBarFrame, bombTrailBarTime, 0},
        {ghost, ghostStart, blueMs, ghostBarFrame, ghostBarTime, 25},
        {deadlyTouch, deadlyTouchStart, greenMs, deadlyTouchBarFrame, deadlyTouchBarTime, 50},
    };
    const int px = PixelX(), py = PixelY();
    int k = 0;
    for (int e = 0; e < 3; ++e) {
        Effect& f = effects[e];
        if (!f.on) continue;
        const float t = float(GetTicks() - f.start);
        const float d = float(f.durationMs);
        const float w = (1.0f - t / d) * float(BarWidth);
        if (t >= d || !(w > 2.0f)) {
            f.on = 0;
            if (e == 0) IgniteTile(column, row);    // the tile underfoot goes off, bomb or not
            if (e == 1) stepDelay = baseStepDelay;
            continue;
        }
        const int x = px - 20, y = py - 70 - 20 * k;
        DrawPictureFrame(barBackPicture, x, y, BarWidth, 25, 0, 0);
        DrawPictureFrame(barPicture, x, y, int(w), 25, f.barFrame * BarWidth, f.rowY);
        k += 1;
        if (GetTicks() - f.barTime > Uint32(BarFrameMs)) {
            f.barTime = GetTicks();
            f.barFrame = (f.barFrame + 1) % BarFrames;
        }
    }
}

void Actor::DrawActor()
{
    if (hurt) {
        if (GetTicks() - blinkTime >= Uint32(BlinkMs)) {
            blinkTime = GetTicks();
            blinkHidden = !blinkHidden;
        }
        if (blinkHidden) return;
    }
    const int px = PixelX(), py = PixelY();

    if (!corpseLeft) {
        if (IsPlayer()) {
            if (!moving) frame = 6;   // the standing frame
            DrawPictureFrame(BodyPicture(*this), px - PlayerFigure.frame.left, py - PlayerFigure.frame.up, 75, 100,
                             frame * 75, direction * 100);
            DrawBars();
        } else {
            DrawPictureFrame(BodyPicture(*this), px - EnemyFigure.frame.left, py - EnemyFigure.frame.up, 125, 125,
                             direction * 125, frame * 125);
        }
    }

    if (dying) {
        const int f = DrawBlood(bloodSlot);
        if (f == -1) {
            dying = 0;
            inUse = 0;
            if (kind == KindSammy && !twoPlayer) {
                gameOver = 1;
            } else if (IsPlayer() && twoPlayer) {
                // Back at a random respawn cell, in the slot just freed, with
                // the death counted.
                const int d = deaths + 1;
                const GridCell* cell = nullptr;
                if (currentMap && currentMap->respawnCellCount > 0)
                    cell = &currentMap->respawnCells[GameRandom() % currentMap->respawnCellCount];
                if (cell) {
                    const int s = SpawnActor(cell->column, cell->row, kind);
                    if (s >= 0) actors[s].deaths = d;
                }
            }
            return;
        }
        if (f >= 2 && !corpseLeft) {
            if (IsEnemy())
                // every enemy body looks the same
                AddCorpse(px - EnemyBodyFigure.frame.left, py - EnemyBodyFigure.frame.up, KindCat, direction);
            else
                AddCorpse(px - PlayerBodyFigure.frame.left, py - PlayerBodyFigure.frame.up, kind, direction);
            corpseLeft = 1;
        }
        if (!deathSoundPlayed) {
            deathSoundPlayed = 1;
            PlaySfx(kind == KindCat ? SfxCatDeath : kind == KindCrow ? SfxCrowDeath : SfxSammyHit);
        }
    }

    if (paralysed) {
        const FrameOnTile& mark = IsEnemy() ? EnemyParalysedMark : PlayerParalysedMark;
        DrawPictureFrame(paralysedPicture, px - mark.left, py - mark.up, 25, 50, 0, 0);
    }

    if (overlayOn) {
        DrawCellGlyph((column + offsetX / TILE) * TILE, (row + offsetY / TILE) * TILE, GlyphActor);
        DrawCellGlyph(targetColumn * TILE, targetRow * TILE, GlyphTarget);
    }
}

void Actor::DrawHud()
{
    if (kind != KindSammy) return;
    const ScreenRect& r = HealthColumnRect;
    DrawPictureFrame(hudSammyPicture, r.x, r.y, r.w, r.h, 0, 0);
    // The bloody portrait covers the clean one below 3 pixels per point of health.
    DrawPictureFrame(hudSammyBloodPicture, r.x, r.y + health * 3, r.w, r.h - health * 3, 0, health * 3);
}
