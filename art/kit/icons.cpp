// icons.cpp -- the desktop icon's files: one PNG a size, in the folders of
// the hicolor icon theme.
#include "asset.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>
#include <sys/stat.h>

namespace {

std::string iconFolder;
bool iconMade[std::size(iconSizes)] = {};

[[noreturn]] void IconFail(const std::string& what)
{
    std::fprintf(stderr, "art: icon: %s\n", what.c_str());
    std::exit(1);
}

}  // namespace

void SetIconFolder(const std::string& iconDir) { iconFolder = iconDir; }

void SaveIcon(Canvas& c)
{
    int listed = -1;
    for (size_t i = 0; i < std::size(iconSizes); ++i)
        if (c.w == iconSizes[i] && c.h == iconSizes[i]) listed = int(i);
    if (listed < 0) IconFail("made " + std::to_string(c.w) + " x " + std::to_string(c.h) + ", a size the manifest does not list");
    const std::string side = std::to_string(c.w);
    std::string path = iconFolder;
    for (const std::string& part : {side + "x" + side, std::string("apps")}) {
        path += "/" + part;
        mkdir(path.c_str(), 0755);
    }
    path += std::string("/") + IconFile;
    // cairo's own PNG writer: 8 bits a channel with alpha, no time stamp,
    // so the file is the same on every build.
    cairo_surface_flush(c.surface);
    if (cairo_surface_write_to_png(c.surface, path.c_str()) != CAIRO_STATUS_SUCCESS) IconFail("cannot write " + path);
    iconMade[listed] = true;
}

void CheckEveryIconMade()
{
    for (size_t i = 0; i < std::size(iconSizes); ++i)
        if (!iconMade[i]) IconFail("the " + std::to_string(iconSizes[i]) + " pixel icon was not made");
}
