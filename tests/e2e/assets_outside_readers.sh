#!/bin/sh
# assets_outside_readers.sh -- the generated pictures, sounds and films as
# outside tools read them: ImageMagick's identify for every picture, sox for
# every sound, ffprobe and plaympeg (smpeg's player) for every film.
set -u
GAME_DIR="$1"
failures=0
for f in "$GAME_DIR"/Gfx/*.pcx "$GAME_DIR"/Gfx/*.bmp; do
    info=$(identify -format '%m %w %h\n' "$f" 2>&1 | head -1)
    case "$info" in
    PCX*|BMP*) ;;
    *) echo "FAIL: identify $f: $info"; failures=$((failures + 1)) ;;
    esac
done
for f in "$GAME_DIR"/sfx/*.wav; do
    bits=$(sox --i -b "$f" 2>&1)
    enc=$(sox --i -e "$f" 2>&1)
    if [ "$bits" != 16 ] || [ "$enc" != "Signed Integer PCM" ]; then
        echo "FAIL: sox $f: $bits bits, $enc"; failures=$((failures + 1))
    fi
done
n=$(ls "$GAME_DIR"/sfx/*.wav | wc -l)
[ "$n" -eq 22 ] || { echo "FAIL: $n sounds, wanted 22"; failures=$((failures + 1)); }
# plaympeg plays two seconds of each film, its sound on the dummy driver,
# and must find a system stream with sound and say no warning (smpeg warns
# on every frame of a stream it cannot show).
for f in "$GAME_DIR"/Gfx/*.mpg; do
    fmt=$(ffprobe -v error -show_entries format=format_name -of default=nw=1:nk=1 "$f" 2>&1)
    [ "$fmt" = mpeg ] || { echo "FAIL: ffprobe $f: $fmt"; failures=$((failures + 1)); }
    said=$(SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -k 2 2 plaympeg "$f" 2>&1)
    case "$said" in
    *Warning*|*rror*) echo "FAIL: plaympeg $f: $(echo "$said" | sort | uniq -c | head -5)"; failures=$((failures + 1)) ;;
    *"MPEG system stream (audio/video)"*) ;;
    *) echo "FAIL: plaympeg $f: $said"; failures=$((failures + 1)) ;;
    esac
done
n=$(ls "$GAME_DIR"/Gfx/*.mpg | wc -l)
[ "$n" -eq 2 ] || { echo "FAIL: $n films, wanted 2"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "all pictures, sounds and films read"
exit "$failures"
