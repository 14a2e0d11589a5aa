// record.cpp -- the recorder's table and its hooks.
#include "shell/record.h"

#include "shell/clock.h"

#include <cstring>

// Appends draws, sounds and strings to one fixed table in the order the hooks are called. Each
// hook takes a stamped entry from NextEntry and fills in just the fields of its kind, while a
// string's characters go to a second table that the entry refers to by row. The hooks do not test
// recordOn themselves; that is left to the caller.
bool recordOn = false;
RecordEntry recordTable[RecordCapacity];
int recordCount = 0;
int recordOverflow = 0;
char recordTexts[RecordTextCapacity][RecordTextSize];
int recordTextCount = 0;

void RecordClear()
{
    // Old entries and strings stay in memory, so readers must stop at the counts.
    recordCount = 0;
    recordOverflow = 0;
    recordTextCount = 0;
}

void RecordStart()
{
    RecordClear();
    recordOn = true;
}

void RecordStop() { recordOn = false; }

namespace {

// The next entry stamped with both clocks, or null when the table is full.
RecordEntry* NextEntry(int kind)
{
    if (recordCount >= RecordCapacity) {
        recordOverflow += 1;
        return nullptr;
    }
    RecordEntry& e = recordTable[recordCount++];
    e.ticks = GetTicks();
    e.process = ProcessClock();
    e.kind = kind;
    // The slot may still hold an entry from an earlier recording, so unused fields are reset too.
    e.picture = nullptr;
    e.x = e.y = e.sx = e.sy = e.w = e.h = 0;
    e.sound = -1;
    e.silenced = 0;
    e.channel = -1;
    e.text = -1;
    return &e;
}

}  // namespace

void RecordDraw(SDL_Surface* picture, int x, int y, int sx, int sy, int w, int h)
{
    RecordEntry* e = NextEntry(RecordPicture);
    if (!e) return;
    e->picture = picture;
    e->x = x;
    e->y = y;
    e->sx = sx;
    e->sy = sy;
    e->w = w;
    e->h = h;
}

void RecordPlay(int sound, bool silenced, int channel)
{
    RecordEntry* e = NextEntry(RecordSound);
    if (!e) return;
    e->sound = sound;
    e->silenced = silenced;
    e->channel = channel;
}

void RecordString(SDL_Surface* sheet, int x, int y, const char* text)
{
    RecordEntry* e = NextEntry(RecordText);
    if (!e) return;
    e->picture = sheet;
    e->x = x;
    e->y = y;
    // The entry is already in the table and stays there with text at -1.
    if (recordTextCount >= RecordTextCapacity) {
        recordOverflow += 1;
        return;
    }
    char* row = recordTexts[recordTextCount];
    strncpy(row, text, RecordTextSize - 1);
    // strncpy writes no terminator when it cuts: of 100 characters, 79 are kept and the last byte
    // becomes zero.
    row[RecordTextSize - 1] = 0;
    e->text = recordTextCount++;
}
