// options.cpp -- reading the command line.
#include "shell/options.h"

#include "shell/manifest.h"

#include <getopt.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

#ifndef SAMMY_VERSION
// Stands in only when the build does not define SAMMY_VERSION itself. Such a definition has to be
// a quoted string, as GameVersion returns it and --version prints it with %s.
#define SAMMY_VERSION "0"
#endif

// Holds the defaults until it is assigned. ReadOptions does not touch it by name, but fills
// whichever LaunchOptions its caller passes.
LaunchOptions launchOptions = DefaultLaunch;

const char* GameVersion() { return SAMMY_VERSION; }

namespace {

// Used as a printf format with one %s for the program's name, so a literal percent sign added here
// must be doubled. The limits and the port are typed out by hand: a change to MaxScale, MaxFps or
// NetDefaultPort needs the same change here.
const char* const Usage =
    "Usage: %s [OPTION]...\n"
    "Sammy survives five minutes of cats in the garden and then of crows in the\n"
    "attic; or Sammy and Teddy fight it out on one keyboard.\n"
    "\n"
    "  -w, --window     play in a window instead of the full screen\n"
    "  -s, --scale N    show the picture N times larger (1 to 4), pixel for pixel\n"
    "  -f, --fps N      show at most N frames a second (1 to 1000), resting between\n"
    "                   them; the game keeps its own pace\n"
    "  -r, --record FILE  write the run to FILE as it is played, to replay it\n"
    "      --replay FILE  play a recorded run back as it was played (Esc ends it,\n"
    "                   P pauses it); with --window and --scale as shown here\n"
    "      --fast       with --replay: as fast as it can, on no display, and say\n"
    "                   what it found (days, duels, frames a second)\n"
    "      --lang L     the language of the menus, screens and films' subtitles:\n"
    "                   cs (Czech, the default) or en (English)\n"
    "      --host [PORT]  a duel over the network: wait for an opponent on UDP\n"
    "                   PORT (7112 unless given) and play Sammy\n"
    "      --connect HOST[:PORT]  join the duel HOST is waiting with (on PORT,\n"
    "                   7112 unless given) and play Teddy\n"
    "  -h, --help       show this help and exit\n"
    "  -V, --version    show the version and exit\n"
    "\n"
    "Keys: arrows move Sammy, W A S D move Teddy, P pauses and resumes a game,\n"
    "Esc goes back to the menu, F9 saves a screenshot, Alt+Enter switches\n"
    "between a window and the full screen.\n";

// --lang, --host and --connect have no short form.
constexpr int LangOption = 256;
// These values lie above 255 so that they cannot collide with a letter, since the switch in
// ReadOptions tells options apart by this number alone.
constexpr int HostOption = 257;
constexpr int ConnectOption = 258;

// The host's name of --connect, without its port.
char connectName[256];

// With a null third field getopt_long returns the fourth. 'R' and 'F' are only such return values:
// the short option string lacks them, so -R and -F are unknown options. The row of zeros ends the
// table.
const option LongOptions[] = {
    {"window", no_argument, nullptr, 'w'},
    {"scale", required_argument, nullptr, 's'},
    {"fps", required_argument, nullptr, 'f'},
    {"record", required_argument, nullptr, 'r'},
    {"replay", required_argument, nullptr, 'R'},
    {"fast", no_argument, nullptr, 'F'},
    {"lang", required_argument, nullptr, LangOption},
    {"host", optional_argument, nullptr, HostOption},
    {"connect", required_argument, nullptr, ConnectOption},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

// The program's name as the player typed it, without its folder.
const char* ProgramName(int argc, char** argv)
{
    if (argc < 1 || !argv[0] || !argv[0][0]) return "sammy";
    // "/usr/games/sammy" gives "sammy". The result points into argv[0] and is not a copy.
    const char* slash = strrchr(argv[0], '/');
    return slash ? slash + 1 : argv[0];
}

// A whole number in [low, high] written only with decimal digits.
bool WholeNumber(const char* text, int low, int high, int& value)
{
    // strtol would read an empty text as 0, so it is turned away first.
    if (!text || !*text) return false;
    // strtol alone would also take leading blanks, a sign or trailing letters; this loop refuses "
    // 2", "+2" and "2x", while "007" still passes as 7.
    for (const char* c = text; *c; ++c)
        if (*c < '0' || *c > '9') return false;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would
    // otherwise refuse a good number.
    errno = 0;
    const long n = strtol(text, nullptr, 10);
    // The range is checked while the number is still a long, before it is narrowed to int. On
    // failure value keeps what it had, which lets callers set a default beforehand.
    if (errno == ERANGE || n < low || n > high) return false;
    value = int(n);
    return true;
}

// A language's code, exactly as the table of languages writes it.
bool LanguageCode(const char* text, int& lang)
{
    // The comparison is exact, so case matters and a shortened code does not match. Without a
    // match lang is left as it was.
    for (int l = 0; l < LanguageCount; ++l)
        if (std::strcmp(text, languages[l].code) == 0) {
            lang = l;
            return true;
        }
    return false;
}

bool LongWord(const char* word) { return strncmp(word, "--", 2) == 0; }

// Ends every refusal: the caller prints the particular reason first, then returns this result, so
// the hint comes second.
OptionsVerdict Refuse(FILE* errors, const char* name)
{
    fprintf(errors, "Try '%s --help' for more information.\n", name);
    return OptionsRefused;
}

}  // namespace

// Options gather in a local copy, and out is written only when the result is OptionsPlay. Help and
// version answer as soon as they are met: a bad option before them is still refused, one after
// them is not looked at. The record and replay names point into argv, and connect points to the
// one static connectName, which a later call may overwrite.
OptionsVerdict ReadOptions(int argc, char** argv, LaunchOptions& out, FILE* info, FILE* errors)
{
    const char* name = ProgramName(argc, argv);
    LaunchOptions read = DefaultLaunch;
    // The messages are ours, and getopt starts afresh on every call (0, not 1,
    // also clears its memory of a half-read "-ws2"). "+": the first word that
    // is no option ends the options (and is refused below), so each error
    // can name the word getopt was reading.
    opterr = 0;
    optind = 0;
    for (;;) {
        // Remembers which word getopt is about to read, as optind may have moved on by the time an
        // error is reported. On the first round optind is 0, which stands for argv[1].
        const int before = optind ? optind : 1;
        // The colon after "+" makes a missing value come back as ':' instead of '?', so the two
        // errors get different messages.
        const int c = getopt_long(argc, argv, "+:ws:f:r:hV", LongOptions, nullptr);
        if (c == -1) break;
        switch (c) {
        case 'w': read.window = 1; break;
        case 's':
            if (!WholeNumber(optarg, 1, MaxScale, read.scale)) {
                fprintf(errors, "%s: --scale takes a whole number from 1 to %d, not '%s'\n", name, MaxScale, optarg);
                return Refuse(errors, name);
            }
            break;
        case 'f':
            if (!WholeNumber(optarg, 1, MaxFps, read.fps)) {
                fprintf(errors, "%s: --fps takes a whole number from 1 to %d, not '%s'\n", name, MaxFps, optarg);
                return Refuse(errors, name);
            }
            break;
        case 'r':
        case 'R':
            // "--record=" passes getopt with an empty value, so it has to be caught here.
            if (!*optarg) {
                fprintf(errors, "%s: --%s takes a file name\n", name, c == 'r' ? "record" : "replay");
                return Refuse(errors, name);
            }
            (c == 'r' ? read.record : read.replay) = optarg;
            break;
        case 'F': read.fast = 1; break;
        case LangOption:
            if (!LanguageCode(optarg, read.lang)) {
                fprintf(errors, "%s: --lang takes cs or en, not '%s'\n", name, optarg);
                return Refuse(errors, name);
            }
            // Tells a language asked for from the default one, even when both are the same.
            read.langGiven = 1;
            break;
        case HostOption:
            {
                // "--host=PORT", or the port as the next word.
                const char* port = optarg;
                // For an optional value getopt delivers only the "=PORT" form. A next word
                // starting with a digit is taken by hand, and optind steps over it so that it is
                // not read again. "--host 72x" is therefore refused as a bad port, while "--host
                // garden" leaves "garden" to be refused as an unexpected argument.
                if (!port && optind < argc && argv[optind][0] >= '0' && argv[optind][0] <= '9') port = argv[optind++];
                read.host = 1;
                read.port = NetDefaultPort;
                if (port && !WholeNumber(port, 1, 65535, read.port)) {
                    fprintf(errors, "%s: --host takes a port from 1 to 65535, not '%s'\n", name, port);
                    return Refuse(errors, name);
                }
            }
            break;
        case ConnectOption:
            {
                // HOST or HOST:PORT; a name (or an IPv4 address) before the last colon.
                const char* colon = strrchr(optarg, ':');
                // "garden:7200" gives length 6 and port 7200; plain "garden" also gives length 6
                // and keeps the default port.
                const size_t length = colon ? size_t(colon - optarg) : strlen(optarg);
                read.port = NetDefaultPort;
                // At most 255 characters fit, leaving one for the closing zero. ":7200" fails on
                // its empty host and "garden:" on its empty port.
                if (length == 0 || length >= sizeof connectName || (colon && !WholeNumber(colon + 1, 1, 65535, read.port))) {
                    fprintf(errors, "%s: --connect takes HOST or HOST:PORT (a port from 1 to 65535), not '%s'\n", name,
                            optarg);
                    return Refuse(errors, name);
                }
                memcpy(connectName, optarg, length);
                connectName[length] = 0;
                read.connect = connectName;
            }
            break;
        case 'h': fprintf(info, Usage, name); return OptionsAnswered;
        case 'V': fprintf(info, "%s %s\n", name, SAMMY_VERSION); return OptionsAnswered;
        // For a long option optopt holds the value from LongOptions. A short one that needs a
        // number is named by its letter, because in "-ws" the word holds two options.
        case ':':
            if (optopt == ConnectOption)
                fprintf(errors, "%s: option '%s' needs a host (HOST or HOST:PORT)\n", name, argv[before]);
            else if (optopt == LangOption)
                fprintf(errors, "%s: option '%s' needs a language (cs or en)\n", name, argv[before]);
            else if (optopt == 'r' || optopt == 'R')
                fprintf(errors, "%s: option '%s' needs a file name\n", name, argv[before]);
            else if (LongWord(argv[before]))
                fprintf(errors, "%s: option '%s' needs a number\n", name, argv[before]);
            else
                fprintf(errors, "%s: option '-%c' needs a number\n", name, optopt);
            return Refuse(errors, name);
        // "--window=3" is reported as "--window", cut at the equals sign. An ambiguous shortening
        // such as "--f" (fps or fast) leaves optopt at 0 and is called unknown.
        default:
            // A long option named right but given a value it does not take
            // comes back with its letter in optopt.
            if (LongWord(argv[before]) && optopt)
                fprintf(errors, "%s: option '%.*s' takes no value\n", name,
                        int(strcspn(argv[before], "=")), argv[before]);
            else if (LongWord(argv[before]))
                fprintf(errors, "%s: unknown option '%s'\n", name, argv[before]);
            else
                fprintf(errors, "%s: unknown option '-%c'\n", name, optopt);
            return Refuse(errors, name);
        }
    }
    // Words after a bare "--" end up here too, since the game takes no plain arguments.
    if (optind < argc) {
        fprintf(errors, "%s: unexpected argument '%s'\n", name, argv[optind]);
        return Refuse(errors, name);
    }
    // A replay is played at the pace it was recorded at, and a replay is
    // not recorded again.
    const char* clash = nullptr;
    // Checked after the loop, so the order of the options does not matter; only the first clash
    // found is reported. A nonzero fps counts as given, which works because --fps refuses 0 and
    // needs DefaultLaunch to leave fps at 0.
    if (read.replay && read.record) clash = "--record and --replay cannot be used together";
    else if (read.replay && read.fps) clash = "--fps cannot be used with --replay: a replay keeps the pace it was recorded at";
    else if (read.fast && !read.replay) clash = "--fast is for --replay";
    else if (read.host && read.connect) clash = "--host and --connect cannot be used together";
    else if (read.replay && (read.host || read.connect)) clash = "a replay plays a network game from its record: --host and --connect cannot be used with --replay";
    if (clash) {
        fprintf(errors, "%s: %s\n", name, clash);
        return Refuse(errors, name);
    }
    out = read;
    return OptionsPlay;
}
