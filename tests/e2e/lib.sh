# lib.sh -- shared helpers of the end-to-end tests: a scratch game folder,
# an X server of the test's own, waiting for the game's log.
#
# Each test script is called with the built game folder and the executable.

set -u
GAME_DIR="$1"
SAMMY="$2"
WORK="$(mktemp -d /tmp/sammy-e2e-XXXXXX)"
XVFB_PID=""
GAME_PID=""
FAILURES=0

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    FAILURES=$((FAILURES + 1))
}

pass() {
    echo "ok: $*"
}

finish() {
    if [ "$FAILURES" -ne 0 ]; then
        echo "$FAILURES check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}

# make_folder DIR: a game folder whose Gfx and sfx hold links to the built
# files (so a test can take one away) and whose data is a copy.
make_folder() {
    dir="$1"
    mkdir -p "$dir/Gfx" "$dir/sfx"
    for f in "$GAME_DIR"/Gfx/*; do ln -s "$f" "$dir/Gfx/"; done
    for f in "$GAME_DIR"/sfx/*; do ln -s "$f" "$dir/sfx/"; done
    cp -r "$GAME_DIR/data" "$dir/data"
}

# wait_for_log DIR LINES SECONDS: until the log has that many lines.
wait_for_log() {
    i=0
    while [ "$i" -lt $(($3 * 10)) ]; do
        if [ -f "$1/zapis.txt" ] && [ "$(wc -l < "$1/zapis.txt")" -ge "$2" ]; then
            return 0
        fi
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# start_xvfb: an X server on a free display, 800 x 600 at 16 bits.
start_xvfb() {
    Xvfb -displayfd 3 -screen 0 800x600x16 -nolisten tcp 3>"$WORK/display" 2>"$WORK/xvfb.log" &
    XVFB_PID=$!
    i=0
    while [ ! -s "$WORK/display" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    DISPLAY=":$(cat "$WORK/display")"
    export DISPLAY
}

# The start-up log of a normal start.
expected_startup_log() {
    printf 'LoadOpt();\ninit_audio();\n init_audio()\nLoadAudio();\n\nLoadingAudio\n\nkonec init_audio()\nLoadAudio();\nLoadingAudio\n\n'
}
