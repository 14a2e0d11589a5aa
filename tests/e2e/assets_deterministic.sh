#!/bin/sh
# assets_deterministic.sh -- the generator makes byte-identical files on
# every run, the same as the game folder holds.
set -u
ART="$1"
GAME_DIR="$2"
WORK="$(mktemp -d /tmp/sammy-art-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
"$ART" "$WORK/a" "$WORK/ga" >/dev/null || exit 1
"$ART" "$WORK/b" "$WORK/gb" >/dev/null || exit 1
diff -r "$WORK/a" "$WORK/b" || { echo "FAIL: two runs differ"; exit 1; }
diff -r "$WORK/a/Gfx" "$GAME_DIR/Gfx" || { echo "FAIL: the game folder holds other pictures"; exit 1; }
diff -r "$WORK/a/sfx" "$GAME_DIR/sfx" || { echo "FAIL: the game folder holds other sounds"; exit 1; }
echo "identical"
