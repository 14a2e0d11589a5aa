// record.h -- a recorder of what the game draws and plays, for tests: every
// picture and frame blitted through DrawPicture and DrawPictureFrame, every
// sound asked of PlaySfx and every string drawn by the font, with both
// clocks, into one fixed table.
//
// Off unless a test switches it on; off, each hook is one test of
// recordOn. Recording changes nothing the game does: the hooks only read.
// A full table keeps its first RecordCapacity entries and counts the rest.
#pragma once

#include <SDL.h>

constexpr int RecordCapacity = 1 << 18;   // entries the table holds (a garden frame makes about 40)
constexpr int RecordTextCapacity = 512;   // strings the text table holds
constexpr int RecordTextSize = 80;        // a drawn string, with the terminator; longer ones are cut

enum RecordKind {
    RecordPicture = 0,   // a blit: picture, frame, place
    RecordSound = 1,     // a PlaySfx call: number, silenced, channel
    RecordText = 2,      // a DrawString call: text, place
};

struct RecordEntry {
    Uint32 ticks;               // GetTicks() when it happened, ms
    long process;               // ProcessClock() when it happened, ms
    Sint32 kind;                // RecordKind
    SDL_Surface* picture;       // picture: the one drawn; text: the font's sheet
    Sint32 x, y;                // picture, text: the target corner on the screen, pixels
    Sint32 sx, sy, w, h;        // picture: the source frame in it, pixels (a whole picture: 0, 0, its size)
    Sint32 sound;               // sound: its number, as asked
    Uint8 silenced;             // sound: not played because sound is off (noSound)
    Sint32 channel;             // sound: the mixer channel it plays on, -1 when it does not
    Sint32 text;                // text: its row in recordTexts, -1 when that table was full
};

// For the whole run; RecordStart empties them.
extern bool recordOn;                     // the hooks record
extern RecordEntry recordTable[RecordCapacity];
extern int recordCount;                   // entries in the table
extern int recordOverflow;                // entries and strings that did not fit
extern char recordTexts[RecordTextCapacity][RecordTextSize];
extern int recordTextCount;               // rows of recordTexts in use

void RecordStart();                       // an empty table, recording
void RecordStop();                        // recording stops; the table stays
void RecordClear();                       // an empty table, recording or not

// The hooks, called only while recordOn.
void RecordDraw(SDL_Surface* picture, int x, int y, int sx, int sy, int w, int h);
void RecordPlay(int sound, bool silenced, int channel);
void RecordString(SDL_Surface* sheet, int x, int y, const char* text);
