// level.cpp -- the map grid and its two readers.
#include "world/level.h"

#include "shell/exits.h"
#include "shell/log.h"
#include "shell/paths.h"
#include "shell/state.h"
#include "world/blood.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

MapCell Pole[MapColumns][MapRows] = {};
Sint32 openFloor[MapRows][MapColumns] = {};

bool InsideMap(int column, int row)
{
    return column >= 0 && column < MapColumns && row >= 0 && row < MapRows;
}

int CellKindAt(int column, int row) { return InsideMap(column, row) ? Pole[column][row].kind : Free; }
bool BombAt(int column, int row) { return InsideMap(column, row) && Pole[column][row].bombMarker; }
bool ExplodingAt(int column, int row) { return InsideMap(column, row) && Pole[column][row].exploding; }

void ResetPole()
{
    ResetBloodAndCorpses();
    for (auto& column : Pole)
        for (MapCell& cell : column) {
            cell.kind = Free;
            cell.bombMarker = 0;
            cell.exploding = 0;
        }
}

namespace {

// The tiles only enemies may enter, from the map's rules.
void MarkEnemyOnlyCells()
{
    if (!currentMap) return;
    for (int k = 0; k < currentMap->enemyOnlyCellCount; ++k) {
        const GridCell& c = currentMap->enemyOnlyCells[k];
        Pole[c.column][c.row].kind = EnemyOnly;
    }
    if (currentMap->enemyOnlyRow >= 0)
        for (int column = 0; column < MapColumns; ++column) Pole[column][currentMap->enemyOnlyRow].kind = EnemyOnly;
}

}  // namespace

void ClearPole(const char* path)
{
    LogLine("ClearPole();");
    ResetPole();
    FILE* file = OpenFile(path, "r");
    printf("otevira soubor:%s\n", path);
    if (file) {
        // Characters past column 31 and lines past row 23 are read and
        // ignored. The carriage return of a CR LF line end takes the column
        // after the line's last character, which stays free, so such a file
        // reads like one with line feeds only.
        int column = 0, row = 0;
        for (int ch; (ch = fgetc(file)) != EOF;) {
            if (ch == '\n') {
                row += 1;
                column = 0;
                continue;
            }
            if (InsideMap(column, row)) {
                if (ch == '/')
                    Pole[column][row].kind = Shade;
                else if (ch == '0')
                    Pole[column][row].kind = Wall;
                else if (ch == ' ')
                    Pole[column][row].kind = Free;
            }
            column += 1;
        }
        fclose(file);
    } else {
        printf("nelze otevrit textak %s\n", path);
    }
    MarkEnemyOnlyCells();
    LogLine("konec ClearPole();");
}

void ReadOpenFloor(const char* path)
{
    FILE* file = OpenFile(path, "r");
    if (!file) LevelFileMissing(path, ExitGridMissing);
    // Each line is read into a buffer of 50; the rest of a longer line is
    // skipped, so that it does not count as a row of its own. Rows past 23
    // are ignored, and positions past the end of a short line are not open.
    char line[50];
    for (int row = 0; fgets(line, sizeof line, file); ++row) {
        const size_t length = strlen(line);
        SkipRestOfLine(file, line);
        if (row >= MapRows) continue;
        for (int k = 0; k < MapColumns; ++k) openFloor[row][k] = size_t(k) < length && line[k] == ' ';
    }
    fclose(file);
}

int DistanceSquared(int x1, int y1, int x2, int y2)
{
    return (x1 - x2) * (x1 - x2) + (y1 - y2) * (y1 - y2);
}
