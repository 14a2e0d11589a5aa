// scene_fuzz.cpp -- fuzz target: a map's object file through the game's
// reader.
//
// Input: the object file. It is read by ReadSceneObjects, the reader
// LoadSceneObjects runs, without loading the pictures, from "Data\m01_o.txt".
//
// Beyond crashes the target counts the objects a text file (no NUL byte)
// must give: one per line that is neither a comment ("/" first) nor blank
// (a lone line feed, or CR LF), however long the line, at most the table's
// 50; and every object read starts on its first frame, inactive, opening,
// with no picture.
#include "scratch.h"

#include "world/scene.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

int ExpectedObjects(const uint8_t* data, size_t size)
{
    int count = 0;
    size_t start = 0;
    while (start < size) {
        const uint8_t* newline = static_cast<const uint8_t*>(memchr(data + start, '\n', size - start));
        const size_t end = newline ? size_t(newline - data) : size;   // the line without its line feed
        const size_t length = end - start;
        const bool comment = data[start] == '/';
        const bool blank = newline && (length == 0 || (length == 1 && data[start] == '\r'));
        if (!comment && !blank) count += 1;
        start = end + 1;
    }
    return count < SceneObjectSlots ? count : SceneObjectSlots;
}

void Fail(const char* what, int index)
{
    fprintf(stderr, "object file reader: %s (object %d, %d objects read)\n", what, index, sceneObjectCount);
    abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WriteScratchFile("data/m01_o.txt", data, size);
    const std::string path = ScratchDir() + "/Data\\m01_o.txt";

    // Objects that the input does not reach keep the previous input's
    // values, as a level keeps the previous level's: set a mark to see
    // that the reader touched what it counted.
    for (SceneObject& o : sceneObjects) {
        o.frame = -7;
        o.active = -7;
    }
    ReadSceneObjects(path.c_str(), false);
    CheckNoFileLeftOpen("ReadSceneObjects");

    if (sceneObjectCount < 0 || sceneObjectCount > SceneObjectSlots) Fail("count outside the table", -1);
    for (int i = 0; i < sceneObjectCount; ++i) {
        const SceneObject& o = sceneObjects[i];
        if (o.picture) Fail("a picture without loading", i);
        if (o.frame != 0 || o.active != 0 || o.phase != 1 || o.frameStamp != 0 || o.sheetY != 0)
            Fail("object not started fresh", i);
    }
    if (!memchr(data, 0, size) && sceneObjectCount != ExpectedObjects(data, size)) Fail("wrong object count", -1);
    return 0;
}
