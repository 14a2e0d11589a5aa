// exits.h -- every code the game passes to exit(), one name per cause.
//
// The program has no other way out: the loop never returns, and each of
// these ends it from where the cause is met. The process's status is the
// code's low byte (2112 shows as 64, 1235454 as 254).
#pragma once

enum ExitCode {
    ExitCannotStart = 1,         // video, audio or the mixer would not start; the font picture is missing
    ExitNotPlayable = 2,         // a sound could not be loaded; a film's picture could not be set up
    ExitNoNetwork = 6,           // --host: the UDP port cannot be opened
    ExitGridMissing = 98,        // a map's grid file cannot be opened
    ExitObjectsMissing = 278,    // a map's scene-object file cannot be opened
    ExitOptionsMissing = 501,    // "data\opt.txt" cannot be opened
    ExitBonusOdds = 548,         // the bonus lottery's counts are negative or do not add up
    ExitSubtitlesMissing = 569,  // a film's subtitle file cannot be opened
    ExitPictureMissing = 963,    // a picture cannot be loaded
    ExitQuit = 2112,             // the player chose "Konec" in the main menu
    ExitChannels = 32312,        // the mixer did not grant every channel asked for
    ExitFilmBroken = 1235454,    // a film cannot be opened or read
};
