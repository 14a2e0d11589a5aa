// paths_test.cpp -- backslash names and both spellings of a folder.
#include "support.h"

#include "shell/paths.h"

#include <gtest/gtest.h>

#include <string>
#include <sys/stat.h>

namespace {

TEST(ResolvePath, MapsBackslashNamesOntoTheFolders)
{
    ScratchFolder folder;
    // Stored with a capital M so that data\map.txt below has no exact match and must be found by
    // ignoring case.
    folder.Write("data/Map.txt", "x");
    struct Case {
        const char* name;
        const char* disk;
    } cases[] = {
        {"Gfx\\cursor.bmp", "Gfx/cursor.bmp"},
        {"gfx\\cursor.bmp", "Gfx/cursor.bmp"},
        {"GFX\\cursor.bmp", "Gfx/cursor.bmp"},
        {"Data\\opt.txt", "data/opt.txt"},
        {"data\\opt.txt", "data/opt.txt"},
        {"data\\map.txt", "data/Map.txt"},            // the file too, when no exact match exists
        {"data\\file.txt", "data/file.txt"},          // a file still to be made keeps its name
        {"zapis.txt", "zapis.txt"},
        {"Missing\\x.txt", "Missing/x.txt"},
        {"SFX\\menu.wav", "sfx/menu.wav"},
    };
    for (const Case& c : cases) {
        char out[256];
        // True means only that the name fitted into out, not that the file exists: data\file.txt,
        // still to be made, passes too.
        ASSERT_TRUE(ResolvePath(c.name, out, sizeof out)) << c.name;
        EXPECT_STREQ(out, c.disk) << c.name;
    }
}

TEST(ResolvePath, ANameThatDoesNotFitIsRefused)
{
    // Eight bytes set the boundary: a/b.txt is 7 characters plus the terminator and just fits,
    // while data/opt.txt needs 13 bytes.
    char out[8];
    EXPECT_FALSE(ResolvePath("data\\opt.txt", out, sizeof out));
    EXPECT_STREQ(out, "");
    EXPECT_TRUE(ResolvePath("a\\b.txt", out, sizeof out));
    EXPECT_STREQ(out, "a/b.txt");
}

TEST(ResolvePath, BothSpellingsOpenTheSameFile)
{
    ScratchFolder folder;
    FILE* a = OpenFile("Data\\opt.txt", "r");
    FILE* b = OpenFile("data\\opt.txt", "r");
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    struct stat sa, sb;
    fstat(fileno(a), &sa);
    fstat(fileno(b), &sb);
    // Equal inode numbers show one file behind both names. Both streams are still open here, so
    // neither number can have been reused.
    EXPECT_EQ(sa.st_ino, sb.st_ino);
    fclose(a);
    fclose(b);
    // Writing must land in the existing data folder too, not in a new one spelled Data.
    FILE* w = OpenFile("Data\\file.txt", "w");
    ASSERT_NE(w, nullptr);
    fclose(w);
    EXPECT_TRUE(folder.Exists("data/file.txt"));
}

}  // namespace
