#!/bin/sh
# assets_hashes.sh -- the generated pictures and sounds are exactly those of
# the committed list art/content.sha256: no file more, none less, none
# changed. After a deliberate change of the art, scripts/update-content-hashes
# rewrites the list.
set -u
GAME_DIR="$1"
LIST="$2"
WORK="$(mktemp -d /tmp/sammy-hashes-XXXXXX)"
trap 'rm -rf "$WORK"' EXIT
# Not in the list: the films, whose bytes are ffmpeg's and may change with
# a point release of Debian's ffmpeg (assets_deterministic.sh still checks
# that a build makes them the same every time), and the subtitles, which
# the build converts from data/ and which art_tests read.
(cd "$GAME_DIR" && find Gfx sfx -type f ! -name '*.mpg' ! -name '*.srt' | LC_ALL=C sort | xargs sha256sum) >"$WORK/now"
if cmp -s "$LIST" "$WORK/now"; then
    echo "all $(wc -l <"$WORK/now") generated files match the list"
    exit 0
fi
echo "FAIL: the generated files differ from art/content.sha256 (changed, added or missing):"
diff "$LIST" "$WORK/now" | grep '^[<>]' | awk '{ print $1, $3 }' | sort -k2 -u
echo "If the change is meant, run scripts/update-content-hashes and commit the list."
exit 1
