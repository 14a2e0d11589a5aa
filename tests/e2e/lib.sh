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

# --- Helpers of the play tests: the game driven into a level, pictures on
# the screen recognised, the grid overlay and Sammy's tile found. Their own
# variables start with an underscore, so that they never clobber a caller's.

# start_game DIR: the built game started inside DIR (under the test's own X
# server); GAME_PID is its process, DIR/status gets its exit status.
start_game() {
    (cd "$1" && { "$SAMMY" >"$1/out" 2>"$1/err" & echo $! >"$1/pid"; wait $!; echo $? >"$1/status"; }) &
    while [ ! -s "$1/pid" ]; do sleep 0.05; done
    GAME_PID=$(cat "$1/pid")
}

# tap KEY [SECONDS]: pressed and held as a finger would (0.15 s by default):
# the game reads the key state once a pass.
tap() {
    xdotool keydown "$1"
    sleep "${2:-0.15}"
    xdotool keyup "$1"
}

# shoot FILE: the whole screen as the X server shows it. Give it a .miff
# name: PNG takes a second or more to pack a whole screen.
shoot() { import -window root "$1" 2>/dev/null; }

# wait_for_line DIR TEXT SECONDS: until the game's log has a line TEXT.
wait_for_line() {
    _n=0
    while [ "$_n" -lt $(($3 * 10)) ]; do
        grep -qxF "$2" "$1/zapis.txt" 2>/dev/null && return 0
        sleep 0.1
        _n=$((_n + 1))
    done
    return 1
}

# audio_size FILE, audio_since FILE OFFSET: the disk audio driver's output so
# far, and how many non-zero bytes were mixed after the offset (0: silence).
audio_size() { stat -c %s "$1" 2>/dev/null || echo 0; }
audio_since() { tail -c +"$(($2 + 1))" "$1" | tr -d '\000' | wc -c; }

# keyed_frame PICTURE SX SY W H OUT: one frame of a picture the game draws
# with its top-left colour as the key, that colour made transparent. Frames
# are cut once and kept in OUT.
keyed_frame() {
    [ -s "$6" ] && return 0
    _key=$(convert "$1" -depth 8 -format '%[pixel:p{0,0}]' info:)
    convert "$1" -crop "$4x$5+$2+$3" +repage -alpha set -transparent "$_key" "PNG32:$6"
}

# region SHOT X Y WxH: cuts that rectangle of the screen for region_rmse,
# with a mask of the pixels in the overlay's exact colours (grid grey, glyph
# red, blue and green), which are left out of the comparison so that the
# overlay may be on.
region() {
    convert "$1" -crop "$4+$2+$3" +repage "$WORK/fr-crop.png"
    # rgb(1,2,3) marks them: a 16-bit screen cannot show that colour.
    convert "$WORK/fr-crop.png" -fuzz 3% -fill 'rgb(1,2,3)' \
        -opaque 'rgb(128,128,128)' -opaque red -opaque blue -opaque lime \
        -fuzz 0 -fill white +opaque 'rgb(1,2,3)' -fill black -opaque 'rgb(1,2,3)' "$WORK/fr-keep.png"
}

# region_rmse FRAME: how far the cut region is from the keyed frame drawn
# over it (normalised RMSE): the picture that is there gives nearly 0, a
# wrong one clearly more. Where the mask is black both sides show the screen.
region_rmse() {
    convert "$WORK/fr-crop.png" \( "$WORK/fr-crop.png" "$1" -composite \) "$WORK/fr-keep.png" -composite \
        "$WORK/fr-crop.png" -metric RMSE -compare -format '%[distortion]' info:
}

# frame_rmse SHOT X Y FRAME: region and region_rmse for the frame's size.
frame_rmse() {
    region "$1" "$2" "$3" "$(identify -format '%wx%h' "$4")"
    region_rmse "$4"
}

# digit_at SHOT X Y: the digit of "numbers.pcx" that fits the screen best
# at (X, Y), and its error: about 0.005 for a digit that is there.
digit_at() {
    region "$1" "$2" "$3" 30x40
    _best=""; _bestErr=""
    for _d in 0 1 2 3 4 5 6 7 8 9; do
        keyed_frame "$GAME_DIR/Gfx/numbers.pcx" $((_d * 30)) 0 30 40 "$WORK/digit$_d.png"
        _e=$(region_rmse "$WORK/digit$_d.png")
        if [ -z "$_bestErr" ] || awk "BEGIN { exit !($_e < $_bestErr) }"; then _best=$_d; _bestErr=$_e; fi
    done
    echo "$_best $_bestErr"
}

# read_digits SHOT X Y COUNT: the COUNT digits DrawNumber drew from x X
# (30 pixels apart), recognised one by one; a digit that fits badly (error
# above 0.03) reads as "?".
read_digits() {
    _x=$2; _out=""; _k=0
    while [ "$_k" -lt "$4" ]; do
        set -- "$1" "$2" "$3" "$4" $(digit_at "$1" "$_x" "$3")
        if awk "BEGIN { exit !($6 < 0.03) }"; then _out="$_out$5"; else _out="$_out?"; fi
        _x=$((_x + 30)); _k=$((_k + 1))
    done
    echo "$_out"
}

# overlay_shown SHOT: whether the grid overlay is on. Its grey lines run down
# x = 100 and across y = 500, where nothing else is drawn over them.
overlay_shown() {
    _grey=$(convert "$1" \( +clone -crop 1x500+100+100 +repage \) \( -clone 0 -crop 800x1+0+500 +repage -rotate 90 \) \
        -delete 0 -append -fuzz 3% -fill white -opaque 'rgb(128,128,128)' -fill black +opaque white \
        -format '%[fx:mean]' info:)
    awk "BEGIN { exit !($_grey > 0.97) }"
}

# overlay_set on|off: presses F1 until the screen shows the overlay so. F1
# flips it on every pass it is held, so a press leaves it either way; the
# holds vary so that the count of passes does too.
overlay_set() {
    _try=0
    while [ "$_try" -lt 24 ]; do
        shoot "$WORK/ov.miff"
        if overlay_shown "$WORK/ov.miff"; then _now=on; else _now=off; fi
        [ "$_now" = "$1" ] && return 0
        case $((_try % 3)) in 0) _hold=0.05 ;; 1) _hold=0.12 ;; *) _hold=0.2 ;; esac
        tap F1 "$_hold"
        sleep 0.3
        _try=$((_try + 1))
    done
    return 1
}

# star_tiles SHOT: the tiles ("column,row" each, space-separated) that hold
# an actor's green star of the overlay: a tile with at least 60 of its
# pixels in the star's exact green.
star_tiles() {
    convert "$1" -fill black -fuzz 2% +opaque lime -fill white -opaque lime \
        -colorspace gray -scale 32x24! -depth 8 txt:- |
        awk 'NR > 1 { split($1, at, /[,:]/); v = $NF; gsub(/[^0-9]/, "", v)
                      if (v * 625 / 255 >= 60) { printf "%s%d,%d", sep, at[1], at[2]; sep = " " } }
             END { print "" }'
}

# wait_for_stars WANT SECONDS: polls the screen until the actors' stars stand
# on exactly the tiles WANT ("column,row ...", in any order), for up to
# SECONDS (0: one look). STARS keeps what was seen last.
wait_for_stars() {
    _want=$(echo "$1" | tr ' ' '\n' | sort | tr '\n' ' ')
    _until=$(($(date +%s) + $2))
    while :; do
        shoot "$WORK/stars.miff"
        STARS=$(star_tiles "$WORK/stars.miff" | tr ' ' '\n' | sort | tr '\n' ' ')
        STARS="${STARS% }"
        [ "$STARS " = "$_want" ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.1
    done
}

# walk_to ACTION KEY WANT WHAT: presses (ACTION down) or lets go of (up) one
# key, then waits for the stars on WANT. Keys change one at a time, so that
# the game never sees a combination we did not mean. Each walk must end
# against something that refuses the next step: the key stays held a while
# longer there, and had the refusal failed, the walker would have gone on.
walk_to() {
    xdotool "key$1" "$2"
    if wait_for_stars "$3" 20; then
        sleep 0.8
        if wait_for_stars "$3" 0; then pass "$4: stops on ($3)"; else fail "$4: went on from ($3) to ($STARS)"; fi
    else
        fail "$4: stars on ($STARS), never on ($3)"
    fi
}

# drawn_as COLUMN ROW PICTURE...: which of the player pictures (names in
# Gfx without ".pcx"), facing which way, fits the place of a player standing
# on that tile best, as "picture direction error". A standing player is
# drawn with frame 6 of the row of his direction, at 23 pixels left of and
# 50 above the tile's corner. The right frame leaves an error of about
# 0.005; the next best is off by ten times that. DIRECTIONS, when set,
# narrows the directions tried.
drawn_as() {
    shoot "$WORK/sprite.miff"
    region "$WORK/sprite.miff" $(($1 * 25 - 23)) $(($2 * 25 - 50)) 75x100
    _c=$1; _r=$2; shift 2
    _best=""; _bestErr=""
    for _p in "$@"; do
        for _dir in ${DIRECTIONS:-0 1 2 3 4 5 6 7}; do
            _f="$WORK/frame-$_p-$_dir.png"
            keyed_frame "$GAME_DIR/Gfx/$_p.pcx" $((6 * 75)) $((_dir * 100)) 75 100 "$_f"
            _e=$(region_rmse "$_f")
            if [ -z "$_bestErr" ] || awk "BEGIN { exit !($_e < $_bestErr) }"; then _best="$_p $_dir"; _bestErr=$_e; fi
        done
    done
    echo "$_best $_bestErr"
}

# drawn_check COLUMN ROW WANT WHAT PICTURE...: the player on that tile is
# drawn as WANT ("picture direction"), and clearly so.
drawn_check() {
    _c=$1; _r=$2; _want=$3; _what=$4; shift 4
    _got=$(drawn_as "$_c" "$_r" "$@")
    if [ "${_got% *}" = "$_want" ] && awk "BEGIN { exit !(${_got##* } < 0.02) }"; then pass "$_what ($_got)"; else
        fail "$_what: at ($_c,$_r) drawn as '$_got', wanted '$_want'"; fi
}
