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
# Every failed check leaves a line in this file, so that checks run in
# background jobs (subshells) count as much as the others.
FAILED_LIST="$WORK/failed-checks"
: >"$FAILED_LIST"

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    # shellcheck disable=SC2086
    [ -n "${CLAIMS:-}" ] && rmdir $CLAIMS 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
    echo "FAIL: $*"
    echo "$*" >>"$FAILED_LIST"
}

pass() {
    echo "ok: $*"
}

finish() {
    failures=$(wc -l <"$FAILED_LIST")
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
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

# start_xvfb: an X server of this test's own, 800 x 600 at 16 bits. Display
# numbers are tried from one that depends on the process id, skipping those
# in use, until a server of ours starts and answers; parallel tests then do
# not race each other for the same number.
start_xvfb() {
    attempt=0
    while [ "$attempt" -lt 30 ]; do
        n=$((100 + ($$ * 7 + attempt * 37) % 3000))
        attempt=$((attempt + 1))
        [ -e "/tmp/.X$n-lock" ] && continue
        # Our own claim on the number, taken atomically, so that two of our
        # tests never start servers on the same display.
        mkdir "/tmp/sammy-display-$n" 2>/dev/null || continue
        CLAIMS="${CLAIMS:-} /tmp/sammy-display-$n"
        # -noreset: an X server resets itself when its last client leaves,
        # and drops whoever connects meanwhile. SDL opens the display, closes
        # it and opens it again at once, which loses that race now and then.
        Xvfb ":$n" -screen 0 800x600x16 -nolisten tcp -noreset 2>"$WORK/xvfb.log" &
        XVFB_PID=$!
        i=0
        while [ "$i" -lt 50 ] && kill -0 "$XVFB_PID" 2>/dev/null; do
            if xdpyinfo -display ":$n" >/dev/null 2>&1; then
                sleep 0.2
                if kill -0 "$XVFB_PID" 2>/dev/null; then
                    DISPLAY=":$n"
                    export DISPLAY
                    return 0
                fi
            fi
            sleep 0.1
            i=$((i + 1))
        done
        kill "$XVFB_PID" 2>/dev/null
        wait "$XVFB_PID" 2>/dev/null
        XVFB_PID=""
    done
    echo "FAIL: no X server could be started"
    cat "$WORK/xvfb.log"
    exit 1
}

# The start-up log of a normal start.
expected_startup_log() {
    printf 'LoadOpt();\ninit_audio();\n init_audio()\nLoadAudio();\n\nLoadingAudio\n\nkonec init_audio()\nLoadAudio();\nLoadingAudio\n\n'
}
