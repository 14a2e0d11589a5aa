// encode.cpp -- a film drawn frame by frame on several threads and piped to ffmpeg, and its contact sheet.
#include "films/films.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <thread>

namespace films {

// Encoding

// A path quoted for the shell: inside single quotes, each quote closed,
// escaped and opened again.
static std::string Quoted(const std::string& path)
{
    std::string out = "'";
    for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void Encode(const Film& f, const std::vector<std::vector<float>>& effects)
{
    std::string wav = GalleryFile(std::string(f.name) + "-soundtrack.wav");
    std::string mpg = GfxFile(std::string(f.name) + ".mpg");
    if (!WriteWav16(wav, Soundtrack(f, effects), AudioRate, 2)) Fail("cannot write " + wav);
    // The command line smpeg is known to play: MPEG-1 video and MP2 sound
    // in a system stream with an explicit mux rate. One thread and the
    // bit-exact flags make the bytes the same on every run.
    char size[32];
    std::snprintf(size, sizeof size, "%dx%d", W, H);
    std::string cmd = std::string("ffmpeg -nostdin -hide_banner -loglevel error -y -threads 1") +
                      " -f rawvideo -pix_fmt rgb24 -s " + size + " -r " + std::to_string(Fps) + " -i -" +
                      " -i " + Quoted(wav) +
                      " -map 0:v -map 1:a -threads 1 -c:v mpeg1video -b:v 1200k -maxrate 1500k -bufsize 1000k -g 12 -bf 2" +
                      " -c:a mp2 -b:a 128k -ac 2 -ar 44100" +
                      " -map_metadata -1 -fflags +bitexact -flags:v +bitexact -flags:a +bitexact" +
                      " -f mpeg -muxrate 2000000 " + Quoted(mpg);
    FILE* pipe = popen(cmd.c_str(), "w");
    if (!pipe) Fail("cannot start ffmpeg");
    // Frames are drawn a batch at a time on several threads, each frame on
    // its own canvas, and sent in order while the next batch is drawn:
    // every frame depends on its time only, so the bytes do not depend on
    // the number of threads.
    const int batch = 32;
    const int threads = int(std::clamp(std::thread::hardware_concurrency(), 1u, 8u));
    std::vector<std::vector<uint8_t>> buffers[2] = {
        std::vector<std::vector<uint8_t>>(batch, std::vector<uint8_t>(size_t(W) * H * 3)),
        std::vector<std::vector<uint8_t>>(batch, std::vector<uint8_t>(size_t(W) * H * 3))};
    std::thread writer;
    bool writeFailed = false;
    int frames = int(std::lround(f.length * Fps));
    for (int first = 0; first < frames; first += batch) {
        int n = std::min(batch, frames - first);
        std::vector<std::vector<uint8_t>>& rgb = buffers[(first / batch) % 2];
        std::vector<std::thread> pool;
        for (int k = 0; k < threads; ++k)
            pool.emplace_back([&, k] {
                Canvas c = NewCanvas(W, H);
                for (int i = k; i < n; i += threads) {
                    DrawFrame(c.cr, f, double(first + i) / Fps);
                    cairo_surface_flush(c.surface);
                    const unsigned char* data = cairo_image_surface_get_data(c.surface);
                    int stride = cairo_image_surface_get_stride(c.surface);
                    for (int y = 0; y < H; ++y) {
                        const uint32_t* row = reinterpret_cast<const uint32_t*>(data + size_t(y) * stride);
                        for (int x = 0; x < W; ++x) {
                            uint32_t p = row[x];
                            uint8_t* o = &rgb[size_t(i)][(size_t(y) * W + x) * 3];
                            o[0] = uint8_t(p >> 16);
                            o[1] = uint8_t(p >> 8);
                            o[2] = uint8_t(p);
                        }
                    }
                }
                FreeCanvas(c);
            });
        for (std::thread& t : pool) t.join();
        if (writer.joinable()) writer.join();
        writer = std::thread([&rgb, n, pipe, &writeFailed] {
            for (int i = 0; i < n; ++i)
                if (std::fwrite(rgb[size_t(i)].data(), 1, rgb[size_t(i)].size(), pipe) != rgb[size_t(i)].size())
                    writeFailed = true;
        });
    }
    if (writer.joinable()) writer.join();
    if (writeFailed) Fail("ffmpeg stopped taking frames");
    if (pclose(pipe) != 0) Fail("ffmpeg could not encode " + mpg);
    std::remove(wav.c_str());
}

// The gallery's contact sheet: two frames of every shot (a third and two
// thirds into it), read back from the encoded file, each labelled with its
// time.
void ContactSheet(const Film& f)
{
    std::string mpg = GfxFile(std::string(f.name) + ".mpg");
    std::string cmd = "ffmpeg -nostdin -hide_banner -loglevel error -threads 1 -i " + Quoted(mpg) +
                      " -f rawvideo -pix_fmt rgb24 -";
    FILE* pipe = popen(cmd.c_str(), "r");
    if (!pipe) Fail("cannot start ffmpeg to read " + mpg);
    const int cols = 4, rows = int(f.shots.size() * 2 + cols - 1) / cols, pad = 8, head = 30, label = 18;
    const int sheetW = cols * (W + pad) + pad, sheetH = head + rows * (H + label + pad) + pad;
    Canvas sheet = NewCanvas(sheetW, sheetH);
    FillAll(sheet, Rgb(40, 40, 48));
    int frames = int(std::lround(f.length * Fps));
    std::vector<int> wanted;
    for (const Shot& s : f.shots)
        for (double part : {1 / 3.0, 2 / 3.0}) wanted.push_back(int(std::lround(Lerp(s.start, s.end, part) * Fps)));
    std::vector<uint8_t> rgb(size_t(W) * H * 3);
    int got = 0, k = 0;
    cairo_surface_t* frame = cairo_image_surface_create(CAIRO_FORMAT_RGB24, W, H);
    while (std::fread(rgb.data(), 1, rgb.size(), pipe) == rgb.size()) {
        if (k < int(wanted.size()) && got == wanted[size_t(k)]) {
            cairo_surface_flush(frame);
            unsigned char* data = cairo_image_surface_get_data(frame);
            int stride = cairo_image_surface_get_stride(frame);
            for (int y = 0; y < H; ++y)
                for (int x = 0; x < W; ++x) {
                    const uint8_t* p = &rgb[(size_t(y) * W + x) * 3];
                    reinterpret_cast<uint32_t*>(data + size_t(y) * stride)[x] =
                        0xFF000000u | (uint32_t(p[0]) << 16) | (uint32_t(p[1]) << 8) | p[2];
                }
            cairo_surface_mark_dirty(frame);
            int cx = pad + (k % cols) * (W + pad), cy = head + (k / cols) * (H + label + pad);
            cairo_set_source_surface(sheet.cr, frame, cx, cy + label);
            cairo_paint(sheet.cr);
            char text[64];
            double s = double(got) / Fps;
            std::snprintf(text, sizeof text, "%d:%05.2f  (frame %d)", int(s) / 60, std::fmod(s, 60.0), got);
            DrawText(sheet.cr, text, cx, cy + 13, 12, false, Rgb(255, 240, 120));
            ++k;
        }
        ++got;
    }
    pclose(pipe);
    cairo_surface_destroy(frame);
    if (got != frames) Fail(mpg + ": read back " + std::to_string(got) + " frames, made " + std::to_string(frames));
    char title[160];
    const char* folder = languages[ArtLanguage()].folder;
    std::snprintf(title, sizeof title, "%s%s%s.mpg   %d x %d, %d fps, %d frames (%.1f s), decoded by ffmpeg",
                  folder ? folder : "", folder ? "/" : "", f.name, W, H, Fps, frames, f.length);
    DrawText(sheet.cr, title, pad, 20, 14, true, Rgb(235, 235, 235));
    std::string out = GalleryFile(std::string(f.name) + ".mpg.png");
    cairo_surface_flush(sheet.surface);
    if (cairo_surface_write_to_png(sheet.surface, out.c_str()) != CAIRO_STATUS_SUCCESS) Fail("cannot write " + out);
    FreeCanvas(sheet);
}

}  // namespace films
