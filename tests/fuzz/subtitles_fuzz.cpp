// subtitles_fuzz.cpp -- fuzz target: a film's subtitle file through the
// game's reader, and every entry it read through the split the stripe
// draws them with.
//
// Input: the .srt file, read by LoadSubtitles from "Gfx\intro.srt".
//
// Beyond crashes the target checks what the fixed buffers promise: at most
// the table's entries, every text ending inside its buffer, every second
// display line inside its own, the first line never past the split's
// range, and finite times.
#include "scratch.h"

#include "cutscene/subtitles.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

void Fail(const char* what, int index)
{
    fprintf(stderr, "subtitle reader: %s (entry %d, %d entries read)\n", what, index, subtitleCount);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteScratchFile("Gfx/intro.srt", data, size);
    const std::string path = ScratchDir() + "/Gfx\\intro.srt";
    LoadSubtitles(path.c_str());
    CheckNoFileLeftOpen("LoadSubtitles");

    if (subtitleCount < 0 || subtitleCount > SubtitleMax) Fail("entry count out of the table", subtitleCount);
    for (int i = 0; i < subtitleCount; ++i) {
        Subtitle& s = subtitles[i];
        if (!memchr(s.text, 0, sizeof s.text)) Fail("text not terminated inside its buffer", i);
        if (!std::isfinite(SubtitleStart(s)) || !std::isfinite(SubtitleEnd(s))) Fail("time not finite", i);
        const size_t length = strlen(s.text);
        char second[SubtitleSecondLineSize + 8];
        memset(second, 0x5a, sizeof second);
        const bool split = SplitSubtitle(s.text, second);
        if (memchr(second, 0, SubtitleSecondLineSize) == nullptr) Fail("second line past its buffer", i);
        for (size_t k = SubtitleSecondLineSize; k < sizeof second; ++k)
            if (second[k] != 0x5a) Fail("second line written past its buffer", i);
        if (split) {
            const size_t first = strlen(s.text);
            if (first < size_t(SubtitleSplitFrom) || first > size_t(SubtitleSplitTo)) Fail("split outside 20..79", i);
            if (second[0] != ' ') Fail("second line does not start at the space", i);
            if (strchr(second, '\n')) Fail("line feed in the second line", i);
        } else if (strlen(s.text) != length) {
            Fail("text changed without a split", i);
        }
    }
    return 0;
}
