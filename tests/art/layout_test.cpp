// layout_test.cpp -- the fixed places of the screen against the pictures
// drawn for them: highlight frames on their wells, bars on their items, and
// every number the game draws inside its box.
#include "generated.h"
#include "shell/manifest.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A generated picture, read as the game reads it.
struct Picture {
    SDL_Surface* s = nullptr;
    explicit Picture(PictureId id) : s(IMG_Load((Game() + "/Gfx/" + pictureFiles[id].name).c_str()))
    {
        if (!s) ADD_FAILURE() << pictureFiles[id].name << ": " << IMG_GetError();
    }
    ~Picture() { SDL_FreeSurface(s); }
    Uint32 Raw(int x, int y) const { return ::Raw(s, x, y); }
    // Shown by a top-left keyed blit.
    bool Visible(int x, int y) const { return Raw(x, y) != Raw(0, 0); }
    void Rgb(int x, int y, int& r, int& g, int& b) const
    {
        Uint8 rr, gg, bb;
        SDL_GetRGB(Raw(x, y), s->format, &rr, &gg, &bb);
        r = rr;
        g = gg;
        b = bb;
    }
    int Luma(int x, int y) const
    {
        int r, g, b;
        Rgb(x, y, r, g, b);
        return (r * 30 + g * 59 + b * 11) / 100;
    }
};

bool Inside(const ScreenRect& r, int x, int y) { return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h; }

bool SameSize(const ScreenRect& r, PictureId id) { return r.w == pictureFiles[id].width && r.h == pictureFiles[id].height; }

TEST(Layout, EveryPictureFitsThePlaceItIsDrawnAt)
{
    EXPECT_TRUE(SameSize(MainMenuPictureRect, PicMainMenu1));
    for (int i = 0; i < 4; ++i) EXPECT_TRUE(SameSize(GameMenuBarRects[i], PictureId(PicMenuBar1 + i))) << i;
    // Each highlight frame is exactly the size of what it highlights.
    EXPECT_TRUE(SameSize(LimitWellRect, PicSmallFrame));
    EXPECT_TRUE(SameSize(StartButtonRect, PicSmallFrame));
    EXPECT_TRUE(SameSize(MapWellRect, PicLargeFrame));
    EXPECT_EQ(pictureFiles[PicMapThumbnails].frameWidth, MapWellRect.w);
    EXPECT_EQ(pictureFiles[PicMapThumbnails].frameHeight, MapWellRect.h);
    EXPECT_TRUE(SameSize(MapChoiceRect, PicMapThumbnails));
    EXPECT_EQ(MapChoiceFrameFirstX, MapChoiceRect.x);
    EXPECT_EQ(MapChoiceFrameSecondX, MapChoiceRect.x + pictureFiles[PicMapThumbnails].frameWidth);
    EXPECT_TRUE(SameSize(GameOverRect, PicGameOver));
    EXPECT_TRUE(SameSize(WinnerPortraitRect, PicHudSammy));
    EXPECT_TRUE(SameSize(WinnerBannerRect, PicWinner));
    EXPECT_TRUE(SameSize(HealthColumnRect, PicHudSammy));
    EXPECT_TRUE(SameSize(TeddyScorePortraitRect, PicHudTeddy));
    EXPECT_TRUE(SameSize(SammyScorePortraitRect, PicHudSammy));
    // The winner's portrait and banner lie on the game-over picture.
    for (const ScreenRect& r : {WinnerPortraitRect, WinnerBannerRect}) {
        EXPECT_TRUE(Inside(GameOverRect, r.x, r.y) && Inside(GameOverRect, r.x + r.w - 1, r.y + r.h - 1));
    }
}

// Mean brightness of the pixels of a band `from` to `to` pixels outside the
// rectangle's edge (negative: inside).
double BandLuma(const Picture& p, const ScreenRect& r, int from, int to)
{
    double sum = 0;
    int n = 0;
    for (int y = r.y - to; y < r.y + r.h + to; ++y)
        for (int x = r.x - to; x < r.x + r.w + to; ++x) {
            bool inInner = x >= r.x - from && x < r.x + r.w + from && y >= r.y - from && y < r.y + r.h + from;
            if (inInner || x < 0 || y < 0 || x >= p.s->w || y >= p.s->h) continue;
            sum += p.Luma(x, y);
            n += 1;
        }
    return n ? sum / n : 0;
}

// A dark recessed well fills each rectangle where the game draws into the
// settings picture, and the panel around it is lighter.
TEST(Layout, TheSettingsWellsLieWhereTheGameDrawsIntoThem)
{
    Picture settings(PicSettings);
    for (const ScreenRect& well : {LimitWellRect, MapWellRect}) {
        double inside = BandLuma(settings, well, -well.h / 2, -6);   // all but the edge
        double rim = BandLuma(settings, well, -3, -1);               // just inside the edge
        double around = BandLuma(settings, well, 3, 8);              // the panel around
        EXPECT_LT(inside, 40) << "well at " << well.x << "," << well.y;
        EXPECT_LT(rim, around - 10) << "well at " << well.x << "," << well.y;
        EXPECT_GT(around, inside + 15) << "well at " << well.x << "," << well.y;
    }
}

TEST(Layout, TheStartButtonFillsItsFrame)
{
    Picture settings(PicSettings);
    const ScreenRect& b = StartButtonRect;
    auto green = [&](int x, int y) {
        int r, g, bl;
        settings.Rgb(x, y, r, g, bl);
        return g > r + 25 && g > bl + 25;
    };
    int inside = 0, total = 0;
    for (int y = b.y + 4; y < b.y + b.h - 4; ++y)
        for (int x = b.x + 4; x < b.x + b.w - 4; ++x) {
            total += 1;
            inside += green(x, y);
        }
    EXPECT_GT(inside, total / 2) << "the button is not where its frame goes";
    int outside = 0;
    for (int x = b.x - 6; x < b.x + b.w + 6; ++x) outside += green(x, b.y - 4) + green(x, b.y + b.h + 3);
    for (int y = b.y; y < b.y + b.h; ++y) outside += green(b.x - 4, y) + green(b.x + b.w + 3, y);
    EXPECT_EQ(outside, 0) << "the button reaches past its frame";
}

// The winner's portrait and banner lie on the band of the game-over
// picture that is drawn for them, between its two gold rules.
TEST(Layout, TheWinnerLiesOnItsBandOfTheGameOverPicture)
{
    Picture over(PicGameOver);
    int top = std::min(WinnerPortraitRect.y, WinnerBannerRect.y) - GameOverRect.y;
    int bottom = std::max(WinnerPortraitRect.y + WinnerPortraitRect.h, WinnerBannerRect.y + WinnerBannerRect.h) -
                 GameOverRect.y;
    // Rows where the middle of the picture is bright gold.
    std::vector<int> rules;
    for (int y = 0; y < over.s->h; ++y) {
        int r, g, b;
        over.Rgb(over.s->w / 2, y, r, g, b);
        if (r > 200 && g > 150 && b < 150) rules.push_back(y);
    }
    auto ruleIn = [&](int from, int to) {
        for (int y : rules)
            if (y >= from && y <= to) return true;
        return false;
    };
    EXPECT_TRUE(ruleIn(top - 5, top - 1)) << "no gold rule just above the winner";
    EXPECT_TRUE(ruleIn(bottom, bottom + 6)) << "no gold rule just below the winner";
    EXPECT_FALSE(ruleIn(top, bottom - 1)) << "a gold rule runs through the winner";
}

// A highlighted bar differs from the background over its whole rectangle:
// the lit board of each item lies on the item's rectangle.
TEST(Layout, EachGameMenuBarLiesOnItsItem)
{
    Picture background(PicMenuBackground);
    for (int i = 0; i < 4; ++i) {
        Picture bar(PictureId(PicMenuBar1 + i));
        const ScreenRect& r = GameMenuBarRects[i];
        int x0 = r.w, y0 = r.h, x1 = -1, y1 = -1;
        for (int y = 0; y < r.h; ++y)
            for (int x = 0; x < r.w; ++x) {
                int br, bg, bb, gr, gg, gb;
                bar.Rgb(x, y, br, bg, bb);
                background.Rgb(r.x + x, r.y + y, gr, gg, gb);
                if (abs(br - gr) + abs(bg - gg) + abs(bb - gb) < 40) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
        EXPECT_LE(x0, 6) << "bar " << i + 1;
        EXPECT_LE(y0, 6) << "bar " << i + 1;
        EXPECT_GE(x1, r.w - 7) << "bar " << i + 1;
        EXPECT_GE(y1, r.h - 7) << "bar " << i + 1;
    }
}

// DrawActor draws an enemy's 125 x 125 frame at the manifest's EnemyFigure
// from the top-left corner of the actor's tile (48 pixels left of and 50
// above it), so in the frame the tile covers x 48..72 and y 50..74.
constexpr int EnemyTileX = EnemyFigure.frame.left, EnemyTileY = EnemyFigure.frame.up, TileSize = TILE;

// The enemies stand on their tiles, fit their frames and are big enough to
// read: no frame runs into its cell's edge (where the drawing is cut off),
// every standing figure is centred on the tile with its feet at the tile's
// lower edge, and the widest or tallest view spans most of the frame.
TEST(Layout, TheEnemiesStandOnTheirTilesInsideTheirFrames)
{
    for (PictureId id : {PicCat, PicCatDark, PicCrow, PicCrowDark}) {
        Picture sheet(id);
        ASSERT_NE(sheet.s, nullptr);
        const PictureFile& f = pictureFiles[id];
        const char* name = f.name;
        int biggest = 0;
        for (int dir = 0; dir < sheet.s->w / f.frameWidth; ++dir)
            for (int row = 0; row < sheet.s->h / f.frameHeight; ++row) {
                const int fx = dir * f.frameWidth, fy = row * f.frameHeight;
                int x0 = f.frameWidth, y0 = f.frameHeight, x1 = -1, y1 = -1;
                for (int y = 0; y < f.frameHeight; ++y)
                    for (int x = 0; x < f.frameWidth; ++x)
                        if (sheet.Visible(fx + x, fy + y)) {
                            x0 = std::min(x0, x);
                            y0 = std::min(y0, y);
                            x1 = std::max(x1, x);
                            y1 = std::max(y1, y);
                        }
                ASSERT_GE(x1, 0) << name << " direction " << dir << " frame " << row << " is empty";
                EXPECT_TRUE(x0 >= 2 && y0 >= 2 && x1 <= f.frameWidth - 3 && y1 <= f.frameHeight - 3)
                    << name << " direction " << dir << " frame " << row << " is cut off: " << x0 << "," << y0 << " to "
                    << x1 << "," << y1;
                if (row != 0) continue;   // the standing frame
                const double centre = (x0 + x1) / 2.0, tileCentre = EnemyTileX + (TileSize - 1) / 2.0;
                EXPECT_NEAR(centre, tileCentre, 8) << name << " direction " << dir << " is off its tile";
                EXPECT_GE(y1, EnemyTileY + TileSize - 1) << name << " direction " << dir << " floats above its tile";
                EXPECT_LE(y1, EnemyTileY + TileSize + 15) << name << " direction " << dir << " stands below its tile";
                biggest = std::max({biggest, x1 - x0 + 1, y1 - y0 + 1});
            }
        EXPECT_GE(biggest, 72) << name << " is drawn too small";
    }
}

// The ink of one frame: its bounding box and the mean of its pixels, in
// the frame's own coordinates.
struct Ink {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    double meanX = 0, meanY = 0;
    int count = 0;
    bool Empty() const { return count == 0; }
    double MiddleX() const { return (x0 + x1) / 2.0; }
    double MiddleY() const { return (y0 + y1) / 2.0; }
};

Ink FrameInk(const Picture& p, int fx, int fy, int w, int h)
{
    Ink k;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if (p.Visible(fx + x, fy + y)) {
                k.x0 = std::min(k.x0, x);
                k.y0 = std::min(k.y0, y);
                k.x1 = std::max(k.x1, x);
                k.y1 = std::max(k.y1, y);
                k.meanX += x;
                k.meanY += y;
                k.count += 1;
            }
    if (k.count) {
        k.meanX /= k.count;
        k.meanY /= k.count;
    }
    return k;
}

// A ground point lies on its tile, edges included. A standing figure's
// feet are on the middle of its columns and in its lower half or just below
// it (seen from above, the feet reach a little into the tile below).
bool GroundOnTile(const FigureAnchor& a, bool standing)
{
    const double x = a.groundX - a.frame.left, y = a.groundY - a.frame.up;
    if (standing) return std::abs(x - TILE / 2.0) <= 2 && y >= TILE / 2.0 && y <= TILE + 3;
    return x >= 0 && x <= TILE && y >= 0 && y <= TILE;
}

// The standing figures of the sheets, each drawn with its ground point at
// the manifest's place in the frame: `above` and `below` bound where its
// lowest ink may be against the ground point, over every frame (a hop or a
// hover lifts it, shoes, paws and their outline reach below it).
struct StandingCase {
    PictureId id;
    const FigureAnchor& anchor;
    bool columnIsFrame;     // players: column = frame, row = direction; enemies the other way round
    int standingFrame;      // the frame drawn while the actor stands still
    int above, below;       // pixels
    const FrameOnTile& mark;   // the paralysis mark over the head
};

const StandingCase standingCases[] = {
    {PicSammy, PlayerFigure, true, 6, 1, 7, PlayerParalysedMark},
    {PicTeddy, PlayerFigure, true, 6, 1, 7, PlayerParalysedMark},
    {PicSammyDark, PlayerFigure, true, 6, 1, 7, PlayerParalysedMark},
    {PicTeddyDark, PlayerFigure, true, 6, 1, 7, PlayerParalysedMark},
    {PicGhost, PlayerFigure, true, 6, 3, 1, PlayerParalysedMark},
    {PicCat, EnemyFigure, false, 0, -3, 13, EnemyParalysedMark},
    {PicCatDark, EnemyFigure, false, 0, -3, 13, EnemyParalysedMark},
    {PicCrow, EnemyFigure, false, 0, 6, 11, EnemyParalysedMark},
    {PicCrowDark, EnemyFigure, false, 0, 6, 11, EnemyParalysedMark},
};

// Every frame of every direction stands on the ground point the game draws
// it for: the figure's middle over it (so on the actor's tile), its lowest
// ink at it. The paralysis mark floats just over the standing figure's head.
TEST(Layout, TheFiguresStandOnTheirTilesWhereTheGameDrawsThem)
{
    const Picture mark(PicParalysed);
    ASSERT_NE(mark.s, nullptr);
    const Ink markInk = FrameInk(mark, 0, 0, mark.s->w, mark.s->h);
    for (const StandingCase& c : standingCases) {
        const PictureFile& f = pictureFiles[c.id];
        EXPECT_TRUE(GroundOnTile(c.anchor, true)) << f.name;
        Picture sheet(c.id);
        ASSERT_NE(sheet.s, nullptr);
        const int columns = f.width / f.frameWidth, rows = f.height / f.frameHeight;
        const int directions = c.columnIsFrame ? rows : columns, frames = c.columnIsFrame ? columns : rows;
        for (int dir = 0; dir < directions; ++dir)
            for (int frame = 0; frame < frames; ++frame) {
                const int column = c.columnIsFrame ? frame : dir, row = c.columnIsFrame ? dir : frame;
                const Ink k = FrameInk(sheet, column * f.frameWidth, row * f.frameHeight, f.frameWidth, f.frameHeight);
                ASSERT_FALSE(k.Empty()) << f.name << " direction " << dir << " frame " << frame;
                const std::string at = std::string(f.name) + " direction " + std::to_string(dir) + " frame " +
                                       std::to_string(frame);
                EXPECT_NEAR(k.MiddleX(), c.anchor.groundX, 7) << at << " is off its tile";
                EXPECT_GE(k.y1, c.anchor.groundY - c.above) << at << " floats above its ground";
                EXPECT_LE(k.y1, c.anchor.groundY + c.below) << at << " stands below its ground";
                if (frame != c.standingFrame) continue;
                // The mark's lowest ink against the head's top, both from the tile.
                const int markBottom = markInk.y1 - c.mark.up, headTop = k.y0 - c.anchor.frame.up;
                EXPECT_LT(markBottom, headTop) << at << ": the paralysis mark covers the head";
                EXPECT_LE(headTop - markBottom, 36) << at << ": the paralysis mark floats away from the head";
                const double markMiddle = markInk.MiddleX() - c.mark.left;
                const double figureMiddle = k.MiddleX() - c.anchor.frame.left;
                EXPECT_NEAR(markMiddle, figureMiddle, 8) << at << ": the paralysis mark is not over the head";
            }
    }
}

// Bodies and the blood splat are drawn round the ground point the game
// places them by: the middle of their ink lies near it, in every frame.
struct LyingCase {
    PictureId id;
    const FigureAnchor& anchor;
    double near;            // pixels
};

const LyingCase lyingCases[] = {
    {PicPlayerBody, PlayerBodyFigure, 7},
    {PicEnemyBody, EnemyBodyFigure, 7},
    {PicBlood, BloodFigure, 2},
};

TEST(Layout, BodiesAndBloodLieWhereTheActorDied)
{
    for (const LyingCase& c : lyingCases) {
        const PictureFile& f = pictureFiles[c.id];
        EXPECT_TRUE(GroundOnTile(c.anchor, false)) << f.name;
        Picture sheet(c.id);
        ASSERT_NE(sheet.s, nullptr);
        for (int i = 0; i < f.frameCount; ++i) {
            const Ink k = FrameInk(sheet, i * f.frameWidth, 0, f.frameWidth, f.frameHeight);
            ASSERT_FALSE(k.Empty()) << f.name << " frame " << i;
            EXPECT_NEAR(k.meanX, c.anchor.groundX, c.near) << f.name << " frame " << i;
            EXPECT_NEAR(k.meanY, c.anchor.groundY, c.near) << f.name << " frame " << i;
        }
    }
}

// The explosion is centred on its tile while the fire burns (the first
// half of the frames); the smoke that follows drifts and rises, but stays
// over the tile's columns.
TEST(Layout, TheExplosionIsCentredOnItsTile)
{
    const PictureFile& f = pictureFiles[PicExplosion];
    Picture sheet(PicExplosion);
    ASSERT_NE(sheet.s, nullptr);
    const double centreX = ExplosionFrame.left + (TILE - 1) / 2.0, centreY = ExplosionFrame.up + (TILE - 1) / 2.0;
    for (int i = 0; i < f.frameCount; ++i) {
        const Ink k = FrameInk(sheet, i * f.frameWidth, 0, f.frameWidth, f.frameHeight);
        ASSERT_FALSE(k.Empty()) << "frame " << i;
        EXPECT_NEAR(k.MiddleX(), centreX, 4.5) << "frame " << i;
        if (i < f.frameCount / 2) {
            EXPECT_NEAR(k.MiddleY(), centreY, 3) << "frame " << i;
        }
    }
}

// The dropper puts the bonus down on its tile as it reaches its drop
// frame: in the frame before, the marble falling onto the tile covers the
// orb of the bonus to come (its upper part, more than any other frame);
// from the drop frame on, the bird and its shadow leave every pixel of the
// bonus (any kind, any of its frames) clear.
TEST(Layout, TheDropperDropsTheBonusOnItsTileAtTheDropFrame)
{
    const Picture bonuses(PicBonuses);
    ASSERT_NE(bonuses.s, nullptr);
    const PictureFile& b = pictureFiles[PicBonuses];
    for (PictureId id : {PicGardenMagpie, PicAtticOwl}) {
        const PictureFile& f = pictureFiles[id];
        Picture dropper(id);
        ASSERT_NE(dropper.s, nullptr);
        ASSERT_LT(DropperDropFrame, f.frameCount) << f.name;
        for (int frame = DropperDropFrame - 1; frame < f.frameCount; ++frame) {
            int bonus = 0, covered = 0;
            for (int kind = 0; kind < b.height / b.frameHeight; ++kind)
                for (int bf = 0; bf < b.width / b.frameWidth; ++bf)
                    for (int y = 0; y < b.frameHeight; ++y)
                        for (int x = 0; x < b.frameWidth; ++x) {
                            if (!bonuses.Visible(bf * b.frameWidth + x, kind * b.frameHeight + y)) continue;
                            bonus += 1;
                            const int dx = frame * f.frameWidth + DropperFrame.left + x, dy = DropperFrame.up + y;
                            covered += dropper.Visible(dx, dy);
                        }
            ASSERT_GT(bonus, 0);
            if (frame < DropperDropFrame)
                EXPECT_GE(covered, bonus * 2 / 5)
                    << f.name << ": the marble does not fall onto the tile in frame " << frame;
            else
                EXPECT_EQ(covered, 0) << f.name << " covers the bonus in frame " << frame;
        }
    }
}

// A bonus's shadow, drawn where the game draws it, lies under the orb: its
// middle below the orb's, over the same columns, on the bonus's tile.
TEST(Layout, TheBonusShadowLiesUnderTheOrb)
{
    const Picture bonuses(PicBonuses), shadow(PicBonusShadow);
    ASSERT_NE(bonuses.s, nullptr);
    ASSERT_NE(shadow.s, nullptr);
    const PictureFile& b = pictureFiles[PicBonuses];
    const Ink s = FrameInk(shadow, 0, 0, shadow.s->w, shadow.s->h);
    ASSERT_FALSE(s.Empty());
    const double shadowX = s.meanX - BonusShadowFrame.left, shadowY = s.meanY - BonusShadowFrame.up;
    for (int kind = 0; kind < b.height / b.frameHeight; ++kind) {
        const Ink orb = FrameInk(bonuses, 0, kind * b.frameHeight, b.frameWidth, b.frameHeight);
        ASSERT_FALSE(orb.Empty()) << "bonus " << kind;
        EXPECT_NEAR(shadowX, orb.meanX, 1.5) << "bonus " << kind;
        EXPECT_GT(shadowY, orb.meanY + 5) << "bonus " << kind << ": the shadow is not under the orb";
        EXPECT_LT(shadowY, TILE) << "bonus " << kind << ": the shadow falls off the tile";
    }
}

// The objects the dropper wakes come out over their first frames and are
// open on the frame the game holds them on: that frame differs from the one
// before it (they are still coming out there), and every frame after it
// shows the same.
TEST(Layout, TheWokenObjectsAreOpenOnTheFrameTheGameHolds)
{
    for (PictureId id :
         {PicGardenMolehill, PicGardenTulips, PicGardenHedgehog, PicAtticHatch, PicAtticBoard, PicAtticChute}) {
        const PictureFile& f = pictureFiles[id];
        Picture strip(id);
        ASSERT_NE(strip.s, nullptr);
        ASSERT_EQ(f.frameCount, OpenFrame + 2) << f.name << ": the opening does not end on the open frame";
        auto differing = [&](int a, int b) {
            int n = 0;
            for (int y = 0; y < f.frameHeight; ++y)
                for (int x = 0; x < f.frameWidth; ++x)
                    n += strip.Raw(a * f.frameWidth + x, y) != strip.Raw(b * f.frameWidth + x, y);
            return n;
        };
        EXPECT_GT(differing(OpenFrame - 1, OpenFrame), 0) << f.name << " is open before its open frame";
        for (int later = OpenFrame + 1; later < f.frameCount; ++later)
            EXPECT_EQ(differing(later, OpenFrame), 0) << f.name << " moves on after its open frame, in frame " << later;
    }
}

// The ink of each digit of "numbers.pcx", as offsets in its cell.
std::vector<std::vector<std::pair<int, int>>> DigitInk()
{
    Picture digits(PicNumbers);
    std::vector<std::vector<std::pair<int, int>>> ink(10);
    for (int d = 0; d < 10; ++d)
        for (int y = 0; y < DigitHeight; ++y)
            for (int x = 0; x < DigitWidth; ++x)
                if (digits.Visible(d * DigitWidth + x, y)) ink[d].push_back({x, y});
    return ink;
}

// Calls `each` with every screen pixel that DrawNumber inks for n at (x, y).
template <typename F>
void NumberInk(const std::vector<std::vector<std::pair<int, int>>>& ink, int n, int x, int y, F each)
{
    std::string text = std::to_string(n);
    for (size_t i = 0; i < text.size(); ++i)
        for (auto [dx, dy] : ink[text[i] - '0']) each(x + int(i) * DigitWidth + dx, y + dy);
}

// A picture drawn beside a number, at its place on the screen.
struct Obstacle {
    const Picture& picture;
    ScreenRect at;
};

// Counts the inked pixels of n at (x, y) that leave `box` or fall on a
// visible pixel of one of the pictures drawn with it.
int Collisions(const std::vector<std::vector<std::pair<int, int>>>& ink, int n, int x, int y, const ScreenRect& box,
               const std::vector<Obstacle>& around)
{
    int bad = 0;
    NumberInk(ink, n, x, y, [&](int px, int py) {
        if (!Inside(box, px, py)) bad += 1;
        for (const Obstacle& o : around)
            if (Inside(o.at, px, py) && o.picture.Visible(px - o.at.x, py - o.at.y)) bad += 1;
    });
    return bad;
}

TEST(Layout, EveryNumberFitsItsBox)
{
    auto ink = DigitInk();
    const Picture frame(PicSmallFrame), sammy(PicHudSammy), sammyBlood(PicHudSammyBlood), teddy(PicHudTeddy);
    // The death limit, right-aligned in its well, inside the highlight frame.
    for (int n = 0; n <= DeathLimitMax; ++n) {
        int x = LimitNumberX[std::to_string(n).size() - 1];
        EXPECT_EQ(x + DigitCount(n) * DigitWidth, 435) << n;
        EXPECT_EQ(Collisions(ink, n, x, LimitNumberY, LimitWellRect, {{frame, LimitWellRect}}), 0)
            << "death limit " << n;
    }
    // The countdown beside Sammy's health column, whose picture is drawn
    // over it.
    for (int n = 0; n <= CountdownMax; ++n)
        EXPECT_EQ(Collisions(ink, n, CountdownX, CountdownY, WholeScreen,
                             {{sammy, HealthColumnRect}, {sammyBlood, HealthColumnRect}}),
                  0)
            << "countdown " << n;
    // Each death count beside its player's portrait.
    const std::vector<Obstacle> portraits = {{teddy, TeddyScorePortraitRect}, {sammy, SammyScorePortraitRect}};
    for (int n = 0; n <= DeathLimitMax; ++n) {
        EXPECT_EQ(Collisions(ink, n, TeddyDeathsX, TeddyDeathsY, WholeScreen, portraits), 0) << "Teddy's deaths " << n;
        EXPECT_EQ(Collisions(ink, n, SammyDeathsX, SammyDeathsY, WholeScreen, portraits), 0) << "Sammy's deaths " << n;
    }
}

}  // namespace
