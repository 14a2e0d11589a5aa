// grids.cpp -- reading the map grids and object files the two maps are drawn from.
#include "maps/world.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>

namespace world {

// The grid files

Grid ReadGrid(const std::string& name)
{
    std::string path = DataFile(name + ".txt");
    // Binary mode keeps a carriage return at the end of a line, so a grid saved with CRLF endings
    // fails the width check below.
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    Grid g;
    g.name = name;
    std::string line;
    while (std::getline(in, line)) g.rows.push_back(line);
    // The row count must be settled first, because the loop below indexes rows up to MapRows. A
    // newline after the last row adds no extra row.
    if (int(g.rows.size()) != MapRows) Fail(path + ": " + std::to_string(g.rows.size()) + " lines, not " + std::to_string(MapRows));
    for (int r = 0; r < MapRows; ++r) {
        if (int(g.rows[r].size()) != MapColumns) Fail(path + ": line " + std::to_string(r) + " is not " + std::to_string(MapColumns) + " characters");
        for (char ch : g.rows[r])
            if (ch != ' ' && ch != '0' && ch != '/') Fail(path + ": unknown tile '" + std::string(1, ch) + "'");
    }
    return g;
}

std::vector<ObjectLine> ReadObjects(const std::string& name)
{
    std::string path = DataFile(name + "_o.txt");
    std::ifstream in(path, std::ios::binary);
    if (!in) Fail("cannot read " + path);
    std::vector<ObjectLine> out;
    std::string line;
    while (std::getline(in, line)) {
        // Skipped lines take no place in the result, so an object's index counts object lines
        // only, not lines of the file.
        if (line.empty() || line[0] == '/') continue;
        std::istringstream s(line);
        ObjectLine o;
        if (!(s >> o.picture >> o.id >> o.x >> o.y >> o.frameWidth >> o.frameHeight >> o.depthOffset >> o.frameCount >>
              o.secondsPerFrame >> o.behaviour))
            Fail(path + ": cannot read the object line \"" + line + "\"");
        out.push_back(o);
    }
    return out;
}

MowerRun ReadMowerRun()
{
    std::vector<ObjectLine> objects = ReadObjects("m01");
    // Guards the indexing below, which picks the mower by its position in the file; reordering
    // objects there breaks this lookup.
    if (int(objects.size()) <= HazardObjectIndex) Fail("m01_o.txt has no hazard object");
    const ObjectLine& o = objects[HazardObjectIndex];
    const PictureFile& p = pictureFiles[PicGardenMower];
    if (o.picture != p.name || o.frameWidth != p.frameWidth || o.frameHeight != p.frameHeight || o.frameCount != HazardFrames)
        Fail("m01_o.txt: object " + std::to_string(HazardObjectIndex) + " is not the mower as the manifest has it");
    MowerRun run;
    run.x = o.x;
    run.y = o.y;
    for (int f = 0; f < HazardFrames; ++f) {
        int left = o.x + TILE * HazardOffsetByFrame[f];
        std::vector<int> hit;
        // A column is hit when its left edge lies strictly inside the zone. A zone starting at 4 *
        // TILE and 2 * TILE wide would hit column 5 alone, since 4 and 6 sit on its ends.
        for (int c = 0; c < MapColumns; ++c)
            if (left < c * TILE && c * TILE < left + HazardZoneWidth) hit.push_back(c);
        for (int c : hit) {
            run.firstColumn = std::min(run.firstColumn, c);
            run.lastColumn = std::max(run.lastColumn, c);
        }
        // Pushed even when empty, so hitColumns stays indexed by frame.
        run.hitColumns.push_back(hit);
    }
    return run;
}

}  // namespace world
