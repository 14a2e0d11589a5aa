#!/bin/sh
# assets_deterministic.sh -- the generator makes byte-identical files on
# every run, the same as the game folder holds.
set -u
ART="$1"
GAME_DIR="$2"
WORK="$(mktemp -d /tmp/sammy-art-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
# Both steps of the build: the pictures and sounds, and the films.
for run in a b; do
    "$ART" "$WORK/$run" "$WORK/g$run" >/dev/null || exit 1
    "$ART" --films "$WORK/$run" "$WORK/f$run" >/dev/null || exit 1
done
diff -r "$WORK/a" "$WORK/b" || { echo "FAIL: two runs differ"; exit 1; }
diff -r "$WORK/fa" "$WORK/fb" || { echo "FAIL: the films' contact sheets differ"; exit 1; }
# The subtitles in the game folder come from data/ through iconv, not from
# the generator.
diff -r -x '*.srt' "$WORK/a/Gfx" "$GAME_DIR/Gfx" || { echo "FAIL: the game folder holds other pictures or films"; exit 1; }
diff -r "$WORK/a/sfx" "$GAME_DIR/sfx" || { echo "FAIL: the game folder holds other sounds"; exit 1; }
echo "identical"
