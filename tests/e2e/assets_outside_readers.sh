#!/bin/sh
# assets_outside_readers.sh -- the generated pictures and sounds as outside
# tools read them: ImageMagick's identify for every picture, sox for every
# sound.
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
[ "$failures" -eq 0 ] && echo "all pictures and sounds read"
exit "$failures"
