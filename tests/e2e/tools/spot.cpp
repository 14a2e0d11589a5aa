// spot.cpp -- finds the game's pictures in a screenshot, for the end-to-end
// tests: far quicker than ImageMagick when many frames are tried at many
// places.
//
//     sammy-spot SHOT [X Y]
//
// SHOT is a binary PPM (8 or 16 bits a channel) of the screen, or of the
// part of it whose top-left corner is at (X, Y). Each line read from the
// standard input is a question, answered by one line:
//
//     shown PICTURE SX SY W H X Y [UNDER]
//         The frame (SX, SY, W, H) of PICTURE (any file SDL_image reads;
//         its top-left colour is the key), as if drawn at (X, Y) of the
//         screen: "shown under", of its opaque pixels that lie in the shot
//         and are not in the overlay's exact colours, the share the screen
//         shows in the frame's own colour and the share in the colour of
//         UNDER (the map's background, drawn at (0, 0)) instead; "0 0" when
//         none is left to count.
//     best PICTURE W H COLUMNS ROWS X Y [UNDER]
//         Of the COLUMNS x ROWS frames of W x H in PICTURE, the one that the
//         screen shows best at (X, Y): "column row shown under" (frames of
//         fewer than 20 pixels to count are left out; "-1 -1 0 0" if all).
//     find PICTURE W H FRAMES MIN C0 R0 C1 R1 DX DY
//         The frames (a row of FRAMES of W x H) drawn at (DX, DY) from the
//         corner of a tile of columns C0-C1, rows R0-R1: for each tile
//         where one of them is shown at least MIN, the best, as
//         "column,row frame shown" words; "-" for none.
//     scan PICTURE W H FRAMES MIN X0 Y0 X1 Y1 STEP
//         The frames (a row of FRAMES of W x H) drawn at every STEP pixels
//         from (X0, Y0) to (X1, Y1): "x y frame shown" of the one shown
//         best, if at least MIN; "-" if none.
//     layered MIN PICTURE W H FRAMES X1 Y1 X2 Y2 ...
//         Frames of one picture (a row of FRAMES of W x H) that overlap,
//         drawn at the places in the order given, the later over the
//         earlier: from the last place back, the frame that its pixels not
//         hidden by the later ones show best (matched pixels, less
//         mismatched), when at least MIN of them match; "frame shown" for
//         each place in the order given, frame -1 for none.
//     subtitle FONT STRIPE SRT
//         Which entry of the subtitle file SRT (Windows-1250, read as the
//         game reads it) the stripe at (0, 400) shows, each entry drawn as
//         the game draws it (split at its first space from byte 20 on,
//         each line centred, the first at row 500 and the second 30 rows
//         lower) with the font sheet FONT over the picture STRIPE: "entry
//         share", the entry (1 on; 0 for the clean stripe) whose drawing
//         the most of the stripe's pixels show, and that share (1 for a
//         stripe exactly so).
//     stars
//         The tiles of the shot that hold an actor's green star of the
//         overlay (at least 60 of their pixels in its exact green), as
//         "column,row" words, in reading order.
//
// The game draws on a 16-bit screen, so colours count as the same when no
// channel is more than 16 apart.
#include "shell/manifest.h"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Image {
    int w = 0, h = 0;
    std::vector<unsigned char> rgb;   // 3 bytes a pixel
    const unsigned char* At(int x, int y) const { return &rgb[(size_t(y) * w + x) * 3]; }
};

bool ReadPpm(const char* path, Image& image)
{
    FILE* f = fopen(path, "rb");
    if (!f) return false;
    char magic[3] = {};
    int w, h, maxval;
    bool ok = fscanf(f, "%2s", magic) == 1 && strcmp(magic, "P6") == 0;
    // comments may stand between the numbers
    auto number = [&](int& v) {
        int c;
        while ((c = fgetc(f)) != EOF) {
            if (c == '#') {
                while ((c = fgetc(f)) != EOF && c != '\n') {}
            } else if (c > ' ') {
                ungetc(c, f);
                return fscanf(f, "%d", &v) == 1;
            }
        }
        return false;
    };
    ok = ok && number(w) && number(h) && number(maxval) && w > 0 && h > 0 && maxval > 0 && maxval < 65536;
    if (ok) fgetc(f);   // the single white space before the pixels
    if (ok) {
        const int bytes = maxval > 255 ? 2 : 1;
        std::vector<unsigned char> raw(size_t(w) * h * 3 * bytes);
        ok = fread(raw.data(), 1, raw.size(), f) == raw.size();
        image.w = w;
        image.h = h;
        image.rgb.resize(size_t(w) * h * 3);
        for (size_t i = 0; ok && i < image.rgb.size(); ++i) {
            const int v = bytes == 2 ? raw[2 * i] << 8 | raw[2 * i + 1] : raw[i];
            image.rgb[i] = (unsigned char)((v * 255 + maxval / 2) / maxval);
        }
    }
    fclose(f);
    return ok;
}

bool ReadPicture(const std::string& path, Image& image)
{
    SDL_Surface* s = IMG_Load(path.c_str());
    if (!s) return false;
    image.w = s->w;
    image.h = s->h;
    image.rgb.resize(size_t(s->w) * s->h * 3);
    if (SDL_MUSTLOCK(s)) SDL_LockSurface(s);
    const int bpp = s->format->BytesPerPixel;
    for (int y = 0; y < s->h; ++y)
        for (int x = 0; x < s->w; ++x) {
            const Uint8* p = static_cast<Uint8*>(s->pixels) + y * s->pitch + x * bpp;
            Uint32 v = 0;
            switch (bpp) {
            case 1: v = *p; break;
            case 2: v = *reinterpret_cast<const Uint16*>(p); break;
            case 3: v = SDL_BYTEORDER == SDL_LIL_ENDIAN ? p[0] | p[1] << 8 | p[2] << 16 : p[2] | p[1] << 8 | p[0] << 16; break;
            default: v = *reinterpret_cast<const Uint32*>(p); break;
            }
            unsigned char* o = &image.rgb[(size_t(y) * s->w + x) * 3];
            SDL_GetRGB(v, s->format, &o[0], &o[1], &o[2]);
        }
    if (SDL_MUSTLOCK(s)) SDL_UnlockSurface(s);
    SDL_FreeSurface(s);
    return true;
}

bool Alike(const unsigned char* a, const unsigned char* b, int tolerance = 16)
{
    for (int k = 0; k < 3; ++k)
        if (std::abs(int(a[k]) - int(b[k])) > tolerance) return false;
    return true;
}

// The overlay's colours: grid grey, glyph red, blue and green.
bool OverlayColour(const unsigned char* p)
{
    static const unsigned char colours[4][3] = {{128, 128, 128}, {255, 0, 0}, {0, 0, 255}, {0, 255, 0}};
    for (const auto& c : colours)
        if (Alike(p, c, 8)) return true;
    return false;
}

std::map<std::string, Image> pictures;

const Image* Picture(const std::string& path)
{
    auto it = pictures.find(path);
    if (it != pictures.end()) return &it->second;
    Image image;
    if (!ReadPicture(path, image)) return nullptr;
    return &(pictures[path] = std::move(image));
}

// How a frame at a place compares with the screen: its opaque pixels that
// lie in the shot, are not in the overlay's colours and are not hidden
// (a mask of the shot, may be null); how many show its colour, and how many
// that of UNDER.
struct Tally {
    long counted = 0, shown = 0, under = 0;
    double Share() const { return counted ? double(shown) / counted : 0; }
};

Tally Compare(const Image& shot, int x0, int y0, const Image& picture, int sx, int sy, int w, int h, int x, int y,
              const Image* under, const std::vector<char>* hidden, int stride = 1)
{
    Tally t;
    const unsigned char* key = picture.At(0, 0);
    for (int j = 0; j < h; j += stride)
        for (int i = 0; i < w; i += stride) {
            const int px = sx + i, py = sy + j;
            if (px < 0 || py < 0 || px >= picture.w || py >= picture.h) continue;
            const unsigned char* f = picture.At(px, py);
            if (f[0] == key[0] && f[1] == key[1] && f[2] == key[2]) continue;
            const int qx = x + i - x0, qy = y + j - y0;
            if (qx < 0 || qy < 0 || qx >= shot.w || qy >= shot.h) continue;
            if (hidden && (*hidden)[size_t(qy) * shot.w + qx]) continue;
            const unsigned char* s = shot.At(qx, qy);
            if (OverlayColour(s)) continue;
            t.counted += 1;
            if (Alike(s, f)) t.shown += 1;
            if (under && x + i >= 0 && y + j >= 0 && x + i < under->w && y + j < under->h &&
                Alike(s, under->At(x + i, y + j)))
                t.under += 1;
        }
    return t;
}

// Frame F of a row of frames laid at (x, y) of the shot, compared in full
// only when a quick look at every fourth pixel of every fourth row comes
// near LEAST; a frame ruled out by the quick look counts nothing.
Tally FrameTally(const Image& shot, int x0, int y0, const Image& picture, int f, int w, int h, int x, int y,
                 double least)
{
    const Tally quick = Compare(shot, x0, y0, picture, f * w, 0, w, h, x, y, nullptr, nullptr, 4);
    if (quick.counted == 0 || quick.Share() < least - 0.15) return Tally();
    return Compare(shot, x0, y0, picture, f * w, 0, w, h, x, y, nullptr, nullptr);
}

void Hide(const Image& shot, int x0, int y0, const Image& picture, int sx, int sy, int w, int h, int x, int y,
          std::vector<char>& hidden)
{
    const unsigned char* key = picture.At(0, 0);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int px = sx + i, py = sy + j;
            if (px < 0 || py < 0 || px >= picture.w || py >= picture.h) continue;
            const unsigned char* f = picture.At(px, py);
            if (f[0] == key[0] && f[1] == key[1] && f[2] == key[2]) continue;
            const int qx = x + i - x0, qy = y + j - y0;
            if (qx < 0 || qy < 0 || qx >= shot.w || qy >= shot.h) continue;
            hidden[size_t(qy) * shot.w + qx] = 1;
        }
}

}  // namespace


// --- The subtitle question: the font sheet's glyphs by its marker row,
// the entries of a subtitle file, and one entry drawn over the stripe.

struct FontSheet {
    Image sheet;
    std::vector<int> edges;   // each magenta run of row 0: its first column, the column after it
};

bool ReadFont(const std::string& path, FontSheet& font)
{
    if (!ReadPicture(path, font.sheet)) return false;
    const Image& s = font.sheet;
    auto magenta = [&](int x) { const unsigned char* p = s.At(x, 0); return p[0] == 255 && p[1] == 0 && p[2] == 255; };
    for (int x = 0; x < s.w; ++x)
        if (magenta(x)) {
            font.edges.push_back(x);
            while (x < s.w - 1 && magenta(x)) ++x;
            font.edges.push_back(x);
        }
    return true;
}

// The glyph of a byte: printable ASCII from '!', then the Czech letters.
int Glyph(unsigned char b)
{
    for (int k = 0; k < CzechLetterCount; ++k)
        if (czechLetters[k].cp1250 == b) return FirstCzechGlyph + k - 33;
    return int(b) - 33;
}

// The pen's advance over a byte, 0 for one without a glyph.
int Advance(const FontSheet& f, unsigned char b)
{
    if (b == ' ') return f.edges.size() > 2 ? f.edges[2] - f.edges[1] : 0;
    const int g = Glyph(b);
    if (g < 0 || size_t(2 * g + 3) >= f.edges.size()) return 0;
    return f.edges[2 * g + 2] - f.edges[2 * g + 1];
}

// One line drawn as the font draws it into `out` (the stripe's pixels).
void DrawLine(const FontSheet& f, const std::string& text, int x, int y, Image& out)
{
    for (unsigned char b : text) {
        const int g = Glyph(b);
        if (b != ' ' && g >= 0 && size_t(2 * g + 3) < f.edges.size()) {
            const int l1 = f.edges[2 * g], l2 = f.edges[2 * g + 1], r1 = f.edges[2 * g + 2], r2 = f.edges[2 * g + 3];
            const int sx = (l1 + l2) / 2, w = (r1 + r2) / 2 - sx, dx = x - int((l2 - l1) / 2.0);
            for (int j = 1; j < f.sheet.h; ++j)
                for (int i = 0; i < w; ++i) {
                    const unsigned char* p = f.sheet.At(sx + i, j);
                    const int qx = dx + i, qy = y + j - 1;
                    if ((p[0] | p[1] | p[2]) == 0 || qx < 0 || qy < 0 || qx >= out.w || qy >= out.h) continue;
                    std::memcpy(&out.rgb[(size_t(qy) * out.w + qx) * 3], p, 3);
                }
        }
        x += Advance(f, b);
    }
}

std::vector<std::string> SubtitleTexts(const std::string& path)
{
    std::vector<std::string> texts;
    FILE* f = fopen(path.c_str(), "r");
    if (!f) return texts;
    char line[100];
    while (fgets(line, sizeof line, f)) {
        if (line[0] == ' ' || line[0] == '\n') continue;
        if (!fgets(line, sizeof line, f) || !fgets(line, sizeof line, f)) break;
        texts.push_back(line);
    }
    fclose(f);
    return texts;
}

// The stripe with one entry on it, as SubtitleTick draws it.
Image StripeWith(const FontSheet& f, const Image& stripe, std::string text)
{
    Image out = stripe;
    std::string second;
    if (text.size() > 20) {
        const size_t p = text.find(' ', 20);
        if (p != std::string::npos && p <= 79) {
            second = text.substr(p);
            second = second.substr(0, second.find('\n'));
            text = text.substr(0, p);
        }
    }
    auto width = [&](const std::string& t) {
        int w = 0;
        for (unsigned char b : t) w += Advance(f, b);
        return w;
    };
    DrawLine(f, text, out.w / 2 - width(text) / 2, out.h / 2, out);
    if (!second.empty()) DrawLine(f, second, out.w / 2 - width(second) / 2, out.h / 2 + 30, out);
    return out;
}

int main(int argc, char** argv)
{
    if (argc != 2 && argc != 4) {
        fprintf(stderr, "usage: sammy-spot SHOT [X Y]\n");
        return 2;
    }
    Image shot;
    if (!ReadPpm(argv[1], shot)) {
        fprintf(stderr, "sammy-spot: cannot read %s\n", argv[1]);
        return 2;
    }
    const int x0 = argc == 4 ? atoi(argv[2]) : 0, y0 = argc == 4 ? atoi(argv[3]) : 0;
    std::string line;
    while (std::getline(std::cin, line)) {
        const char* buffer = line.c_str();
        std::istringstream in(line);
        std::string what;
        if (!(in >> what)) continue;
        if (what == "subtitle") {
            std::string fontName, stripeName, srt;
            FontSheet font;
            Image stripe;
            if (!(in >> fontName >> stripeName >> srt) || !ReadFont(fontName, font) || !ReadPicture(stripeName, stripe)) {
                fprintf(stderr, "sammy-spot: bad question or unreadable file: %s\n", buffer);
                return 2;
            }
            std::vector<std::string> texts = SubtitleTexts(srt);
            int bestEntry = 0;
            double bestShare = -1;
            for (size_t k = 0; k <= texts.size(); ++k) {
                const Image want = k == 0 ? stripe : StripeWith(font, stripe, texts[k - 1]);
                long same = 0, all = 0;
                for (int y = 0; y < want.h; ++y)
                    for (int x = 0; x < want.w; ++x) {
                        const int qx = x - x0, qy = 400 + y - y0;
                        if (qx < 0 || qy < 0 || qx >= shot.w || qy >= shot.h) continue;
                        all += 1;
                        same += Alike(shot.At(qx, qy), want.At(x, y));
                    }
                const double share = all ? double(same) / all : 0;
                if (share > bestShare) {
                    bestShare = share;
                    bestEntry = int(k);
                }
            }
            printf("%d %.4f\n", bestEntry, bestShare);
        } else if (what == "stars") {
            std::map<std::pair<int, int>, int> count;
            for (int y = 0; y < shot.h; ++y)
                for (int x = 0; x < shot.w; ++x) {
                    const unsigned char* p = shot.At(x, y);
                    if (p[0] < 6 && p[1] > 249 && p[2] < 6) count[{(y + y0) / 25, (x + x0) / 25}]++;
                }
            const char* sep = "";
            for (const auto& [tile, n] : count)
                if (n >= 60) {
                    printf("%s%d,%d", sep, tile.second, tile.first);
                    sep = " ";
                }
            printf("\n");
        } else if (what == "shown" || what == "best") {
            std::string name, underName;
            int sx = 0, sy = 0, w, h, columns = 1, rows = 1, x, y;
            const bool best = what == "best";
            if (!(best ? bool(in >> name >> w >> h >> columns >> rows >> x >> y)
                       : bool(in >> name >> sx >> sy >> w >> h >> x >> y))) {
                fprintf(stderr, "sammy-spot: bad question: %s\n", buffer);
                return 2;
            }
            in >> underName;
            const Image* picture = Picture(name);
            const Image* under = underName.empty() ? nullptr : Picture(underName);
            if (!picture || (!underName.empty() && !under)) {
                fprintf(stderr, "sammy-spot: cannot read %s\n", picture ? underName.c_str() : name.c_str());
                return 2;
            }
            Tally top;
            int topColumn = -1, topRow = -1;
            for (int r = 0; r < rows; ++r)
                for (int c = 0; c < columns; ++c) {
                    const Tally t = Compare(shot, x0, y0, *picture, sx + c * w, sy + r * h, w, h, x, y, under, nullptr);
                    // a frame of a few pixels tells nothing
                    if ((best && t.counted < 20) || (topColumn >= 0 && t.Share() <= top.Share())) continue;
                    top = t;
                    topColumn = c;
                    topRow = r;
                }
            const double u = top.counted ? double(top.under) / top.counted : 0;
            if (best)
                printf("%d %d %.3f %.3f\n", topColumn, topRow, top.Share(), u);
            else
                printf("%.3f %.3f\n", top.Share(), u);
        } else if (what == "find") {
            std::string name;
            int w, h, frames, c0, r0, c1, r1, dx, dy;
            double least;
            if (!(in >> name >> w >> h >> frames >> least >> c0 >> r0 >> c1 >> r1 >> dx >> dy)) {
                fprintf(stderr, "sammy-spot: bad question: %s\n", buffer);
                return 2;
            }
            const Image* picture = Picture(name);
            if (!picture) {
                fprintf(stderr, "sammy-spot: cannot read %s\n", name.c_str());
                return 2;
            }
            const char* sep = "";
            for (int r = r0; r <= r1; ++r)
                for (int c = c0; c <= c1; ++c) {
                    int topFrame = -1;
                    double topShare = 0;
                    for (int f = 0; f < frames; ++f) {
                        const Tally t = FrameTally(shot, x0, y0, *picture, f, w, h, c * 25 + dx, r * 25 + dy, least);
                        if (t.counted > 0 && t.Share() >= least && t.Share() > topShare) {
                            topShare = t.Share();
                            topFrame = f;
                        }
                    }
                    if (topFrame >= 0) {
                        printf("%s%d,%d %d %.3f", sep, c, r, topFrame, topShare);
                        sep = " ";
                    }
                }
            printf("%s\n", *sep ? "" : "-");
        } else if (what == "scan") {
            std::string name;
            int w, h, frames, xa, ya, xb, yb, step;
            double least;
            if (!(in >> name >> w >> h >> frames >> least >> xa >> ya >> xb >> yb >> step) || step < 1) {
                fprintf(stderr, "sammy-spot: bad question: %s\n", buffer);
                return 2;
            }
            const Image* picture = Picture(name);
            if (!picture) {
                fprintf(stderr, "sammy-spot: cannot read %s\n", name.c_str());
                return 2;
            }
            int topX = 0, topY = 0, topFrame = -1;
            double topShare = 0;
            for (int y = ya; y <= yb; y += step)
                for (int x = xa; x <= xb; x += step)
                    for (int f = 0; f < frames; ++f) {
                        const Tally t = FrameTally(shot, x0, y0, *picture, f, w, h, x, y, least);
                        if (t.counted >= 20 && t.Share() >= least && t.Share() > topShare) {
                            topShare = t.Share();
                            topX = x;
                            topY = y;
                            topFrame = f;
                        }
                    }
            if (topFrame < 0)
                printf("-\n");
            else
                printf("%d %d %d %.3f\n", topX, topY, topFrame, topShare);
        } else if (what == "layered") {
            std::string name;
            int w, h, frames;
            double least;
            if (!(in >> least >> name >> w >> h >> frames)) {
                fprintf(stderr, "sammy-spot: bad question: %s\n", buffer);
                return 2;
            }
            std::vector<std::pair<int, int>> places;
            for (int x, y; in >> x >> y;) places.push_back({x, y});
            const Image* picture = Picture(name);
            if (!picture) {
                fprintf(stderr, "sammy-spot: cannot read %s\n", name.c_str());
                return 2;
            }
            std::vector<char> hidden(size_t(shot.w) * shot.h, 0);
            std::vector<std::pair<int, double>> found(places.size(), {-1, 0});
            for (size_t k = places.size(); k-- > 0;) {
                const auto [x, y] = places[k];
                int topFrame = -1;
                long topNet = 0;
                double topShare = 0;
                for (int f = 0; f < frames; ++f) {
                    const Tally t = Compare(shot, x0, y0, *picture, f * w, 0, w, h, x, y, nullptr, &hidden);
                    const long net = 2 * t.shown - t.counted;
                    if (t.counted >= 20 && t.Share() >= least && (topFrame < 0 || net > topNet)) {
                        topFrame = f;
                        topNet = net;
                        topShare = t.Share();
                    }
                }
                found[k] = {topFrame, topShare};
                if (topFrame >= 0) Hide(shot, x0, y0, *picture, topFrame * w, 0, w, h, x, y, hidden);
            }
            const char* sep = "";
            for (const auto& [f, share] : found) {
                printf("%s%d %.3f", sep, f, share);
                sep = " ";
            }
            printf("\n");
        } else {
            fprintf(stderr, "sammy-spot: unknown question: %s\n", buffer);
            return 2;
        }
        fflush(stdout);
    }
    return 0;
}
