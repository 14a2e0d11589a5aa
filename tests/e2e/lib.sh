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
. "$(dirname "$0")/checks.sh"

# The SDL 1.2 runtime the games run on: the classic library, or with
# SAMMY_SDL_RUNTIME=compat sdl12-compat (the SDL 1.2 interface over SDL2),
# which current distributions ship instead. On compat SAMMY is a small
# launcher in WORK that puts the compat folder first in LD_LIBRARY_PATH
# for the game alone (the X server, xdotool and ImageMagick keep theirs)
# and execs the game, so that the game keeps the launcher's process id.
# runtime_check reads the library a running game has really loaded.
SDL_RUNTIME=${SAMMY_SDL_RUNTIME:-classic}
COMPAT_SDL_DIR=/usr/lib/x86_64-linux-gnu/sdl12-compat
# on_runtime EXE: a program that runs EXE on the runtime asked for; on
# classic EXE itself, on compat a launcher in WORK (its name) that puts the
# compat folder first in LD_LIBRARY_PATH.
on_runtime() {
    if [ "$SDL_RUNTIME" != compat ]; then echo "$1"; return; fi
    _launcher="$WORK/$(basename "$1")"
    {
        echo '#!/bin/sh'
        echo "LD_LIBRARY_PATH='$COMPAT_SDL_DIR'\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
        echo 'export LD_LIBRARY_PATH'
        echo "exec '$1' \"\$@\""
    } >"$_launcher"
    chmod +x "$_launcher"
    echo "$_launcher"
}
GAME_EXE=$SAMMY
case "$SDL_RUNTIME" in
classic) ;;
compat)
    if [ ! -e "$COMPAT_SDL_DIR/libSDL-1.2.so.0" ]; then
        echo "FAIL: SAMMY_SDL_RUNTIME=compat, and $COMPAT_SDL_DIR has no libSDL-1.2.so.0 (package libsdl1.2-compat)"
        rm -rf "$WORK"
        exit 1
    fi
    SAMMY=$(on_runtime "$GAME_EXE")
    ;;
*)
    echo "FAIL: SAMMY_SDL_RUNTIME is '$SDL_RUNTIME'; it may be classic (the default) or compat"
    rm -rf "$WORK"
    exit 1
    ;;
esac

cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    # shellcheck disable=SC2086
    [ -n "${CLAIMS:-}" ] && rmdir $CLAIMS 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
# A script ended by a signal cleans up too: its game and X server would
# otherwise hold the test's output open, and the test would wait for them
# until its time is up, with nothing to say why.
trap 'echo "FAIL: ended by a signal"; exit 1' PIPE TERM INT HUP


# make_folder DIR: a game folder whose Gfx and sfx hold links to the built
# files (so a test can take one away) and whose data is a copy, with films
# off (the third line of opt.txt), so that "Hrát" starts the garden at
# once whatever the shipped options say; the film tests turn them on.
make_folder() {
    dir="$1"
    mkdir -p "$dir/Gfx" "$dir/sfx"
    for f in "$GAME_DIR"/Gfx/*; do ln -s "$f" "$dir/Gfx/"; done
    for f in "$GAME_DIR"/sfx/*; do ln -s "$f" "$dir/sfx/"; done
    cp -r "$GAME_DIR/data" "$dir/data"
    sed -i '3s/:[^:]*$/: 0/' "$dir/data/opt.txt"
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

# start_xvfb: an X server of this test's own, its screen XVFB_SCREEN
# (800 x 600 at 16 bits unless the script sets another). Display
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
        Xvfb ":$n" -screen 0 "${XVFB_SCREEN:-800x600x16}" -nolisten tcp -noreset 2>"$WORK/xvfb.log" &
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

# start_game DIR [OPTION...]: the built game started inside DIR (under the
# test's own X server) with those options; GAME_PID is its process,
# DIR/status gets its exit status. GAME_ENV, when set, holds NAME=VALUE
# words for the game's environment alone (a preload library, say).
start_game() {
    _dir=$1
    shift
    (cd "$_dir" && { env ${GAME_ENV:-} "$SAMMY" "$@" >"$_dir/out" 2>"$_dir/err" & echo $! >"$_dir/pid"; wait $!; echo $? >"$_dir/status"; }) &
    set -- "$_dir"
    while [ ! -s "$1/pid" ]; do sleep 0.05; done
    GAME_PID=$(cat "$1/pid")
    runtime_check "$GAME_PID" "the game in $_dir"
}

# runtime_check PID WHAT: the game in process PID has loaded the SDL 1.2
# library of the runtime asked for (see SDL_RUNTIME) from the start: its
# memory map names the file. A game on the other one, or on none, is no
# test of either: the script ends there, its check failed.
runtime_check() {
    _n=0; _lib=""; _gone=""
    while [ "$_n" -lt 100 ]; do
        _lib=$(awk '$6 ~ /\/libSDL-1\.2\.so/ { print $6; exit }' "/proc/$1/maps" 2>/dev/null)
        [ -n "$_lib" ] && break
        kill -0 "$1" 2>/dev/null || { _gone=" (it ended before its libraries could be read)"; break; }
        sleep 0.1
        _n=$((_n + 1))
    done
    case "$SDL_RUNTIME:$_lib" in
    compat:"$COMPAT_SDL_DIR"/*) return 0 ;;
    classic:"$COMPAT_SDL_DIR"/*) ;;
    classic:/*) return 0 ;;
    esac
    fail "$2 (process $1) runs on '${_lib:-no SDL 1.2 library}', not on the $SDL_RUNTIME runtime$_gone"
    exit 1
}

# tap KEY [SECONDS]: pressed and held as a finger would (0.15 s by default):
# the game reads the key state once a pass. One xdotool for both, so that a
# busy machine starting the second cannot lengthen the press.
tap() { xdotool keydown "$1" sleep "${2:-0.15}" keyup "$1"; }

# press_once KEY: a press of a known short length: down and up from one
# xdotool with no pause between them (xdotool waits 12 ms after each event
# unless told --delay 0). A game started with an option takes every event
# on each pass and counts a key pressed and let go between two passes as
# down for exactly one pass, so there such a press acts once however long
# the machine keeps xdotool or the game waiting, where a held key acts
# again on every pass the game's key repeat allows. The game as designed
# takes one event a pass and may miss it altogether: use tap there.
press_once() { xdotool keydown --delay 0 "$1" keyup --delay 0 "$1"; }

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

# wait_for_out DIR TEXT SECONDS: until the game's standard output (DIR/out,
# as start_game writes it) has a line with TEXT in it.
wait_for_out() {
    _n=0
    while [ "$_n" -lt $(($3 * 10)) ]; do
        grep -qF "$2" "$1/out" 2>/dev/null && return 0
        sleep 0.1
        _n=$((_n + 1))
    done
    return 1
}

# wait_for_status DIR SECONDS: the game in DIR has ended; its status (empty
# if it has not in that time).
wait_for_status() {
    _n=0
    while [ ! -s "$1/status" ] && [ "$_n" -lt $(($2 * 10)) ]; do sleep 0.1; _n=$((_n + 1)); done
    cat "$1/status" 2>/dev/null
}

# audio_size FILE, audio_since FILE OFFSET: the disk audio driver's output so
# far, and how many non-zero bytes were mixed after the offset (0: silence).
audio_size() { stat -c %s "$1" 2>/dev/null || echo 0; }
audio_since() { tail -c +"$(($2 + 1))" "$1" | tr -d '\000' | wc -c; }

# The disk audio driver writes the mix one buffer at a time, 1024 frames of
# 16-bit stereo, every SDL_DISKAUDIODELAY ms or later: a buffer is mixed,
# then written. A sound the game asks for starts in the next buffer mixed,
# and one buffer may have been mixed and not yet written when the file's
# size is read: everything asked for before a reading of the size lies
# within two buffers past it, however late a starved audio thread writes
# them; and whatever is asked for after a reading lies past it.
AUDIO_BUFFER=4096

# audio_bound FILE [SIZE]: waits until the disk audio file has grown two
# buffers past SIZE (its size now, by default), for up to 20 s, and prints
# its size then: every sound the game asked for before SIZE was read
# begins before that byte. False (printing the size it got to) if the file
# stopped growing.
audio_bound() {
    _from=${2:-$(audio_size "$1")}
    _until=$(($(date +%s) + 20))
    while :; do
        _size=$(audio_size "$1")
        if [ "$_size" -ge $((_from + 2 * AUDIO_BUFFER)) ]; then echo "$_size"; return 0; fi
        if [ "$(date +%s)" -ge "$_until" ]; then echo "$_size"; return 1; fi
        sleep 0.02
    done
}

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

# --- Helpers of the enemy and damage tests: phases side by side, each with
# an X server and a game of its own; the screen sampled as a game runs;
# pictures found in spite of what stands over them; Sammy's health read off
# the HUD; the sounds the game mixed, taken apart one by one.

# now: the wall clock in seconds, to the nanosecond.
now() { date +%s.%N; }

# phase NAME COMMAND...: COMMAND run in the background, in a subshell with
# an X server of its own, so that phases run side by side. Inside, WORK is
# a folder of the phase's own (the helpers keep their scratch files there).
# What it prints is kept for wait_phases; its checks count like everyone's
# (they go to the same list), and a phase that breaks off before COMMAND
# has returned fails. The phase's own cleanup ends its game, its audio
# clock and its X server.
#
# Every game loop takes a whole core (the game has no frame limiter), and
# the looks at the screen and the taking apart of the sound want cores of
# their own. So at most one game per two cores runs at once (at least one): when
# that many phases are running, they are waited for before the next starts.
# On a small machine the phases then run in waves, or one after another.
PHASES_AT_ONCE=$(( $(nproc) / 2 ))
[ "$PHASES_AT_ONCE" -lt 1 ] && PHASES_AT_ONCE=1
phase() {
    _phase=$1
    shift
    # shellcheck disable=SC2086
    if [ -n "${PHASES:-}" ] && [ "$(echo $PHASES | wc -w)" -ge "$PHASES_AT_ONCE" ]; then wait_phases; fi
    [ -z "${PHASES:-}" ] && trap 'stop_phases; cleanup' EXIT
    mkdir -p "$WORK/$_phase"
    (
        _top=$WORK
        WORK="$WORK/$_phase"
        XVFB_PID=""; GAME_PID=""; CLAIMS=""
        trap phase_cleanup EXIT
        trap 'exit 1' PIPE TERM INT HUP
        start_xvfb
        "$@"
        : >"$_top/phase-$_phase.done"
    ) >"$WORK/phase-$_phase.log" 2>&1 &
    PHASES="${PHASES:-} $_phase:$!"
}

phase_cleanup() {
    [ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    # shellcheck disable=SC2086
    [ -n "$CLAIMS" ] && rmdir $CLAIMS 2>/dev/null
}

# stop_phases: ends the phases still running (the script is giving up).
stop_phases() {
    for _p in ${PHASES:-}; do kill "${_p#*:}" 2>/dev/null; done
    for _p in ${PHASES:-}; do wait "${_p#*:}" 2>/dev/null; done
}

# wait_phases: waits for every phase, shows what each printed (its lines
# marked with its name) and fails those that broke off.
wait_phases() {
    for _p in $PHASES; do
        wait "${_p#*:}"
        sed "s/^/[${_p%%:*}] /" "$WORK/phase-${_p%%:*}.log"
        [ -e "$WORK/phase-${_p%%:*}.done" ] || fail "${_p%%:*}: the phase broke off before its end"
    done
    PHASES=""
}

# walled_room DIR: the garden of the game folder DIR made one walled room
# of columns 20-30 and rows 8-16 around Sammy's start (25,13), with no
# scene objects, so that every walk ends against a wall we know; the
# background picture is the shipped one.
walled_room() {
    tr '.' ' ' >"$1/data/m01.txt" <<'EOF'
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000...........0
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
000.000000000000.000000000000000
00000000000000000000000000000000
EOF
    printf '// no scene objects in this test\n' >"$1/data/m01_o.txt"
}

# quit_game DIR WHAT [KEY]: the game in DIR quits as the player would: Esc
# held goes back to the main menu and, still held on the next pass, on to
# its quit item (it is let go once the menu shows that item), and Enter
# (or KEY, the choice of a key file) there ends the game with its status
# (2112, cut to a byte).
quit_game() {
    xdotool keydown Escape
    wait_for_menu 3 20 || fail "$2: Esc held: the main menu not on its quit item ($MENU)"
    xdotool keyup Escape
    tap "${3:-Return}"
    _i=0
    while [ ! -s "$1/status" ] && [ "$_i" -lt 200 ]; do sleep 0.1; _i=$((_i + 1)); done
    if [ "$(cat "$1/status" 2>/dev/null)" = "$((2112 % 256))" ]; then GAME_PID=""; else
        fail "$2: Esc, ${3:-Return} did not quit the game (status '$(cat "$1/status" 2>/dev/null)')"; fi
}

# sounds_heard AUDIO: the sounds the game mixed into the disk audio file,
# one "byte name" line each (the byte of the file where it begins, the
# name of its file in sfx without ".wav"), in the order they began.
#
# SDL_mixer starts a sound at the beginning of its next mixing buffer (1024
# frames) and adds its samples scaled by volume / 128, cut toward zero, so
# every buffer is exactly the sum of the sounds begun at its start and
# before (clipped to 16 bits). Each buffer that holds more than the sounds already found is
# explained by up to six sounds begun at its start (a bite, the hit and the
# footsteps of a crowd of cats may all begin in one buffer); where no set of sounds
# explains it, "byte ?" is printed and the taking apart ends.
sounds_heard() {
    [ -s "$WORK/heard.awk" ] || cat >"$WORK/heard.awk" <<'EOF'
$1 == "T" { k = ++nk; name[k] = $2; len[k] = 0; fnz[k] = -1; reading = 1; next }
$1 == "A" { reading = 2; n = 0; next }
reading == 1 { v = int($1 * vol / 128); t[k, len[k]] = v; if (v != 0 && fnz[k] < 0) fnz[k] = len[k]; len[k]++; next }
reading == 2 { a[n++] = $1 + 0; next }
# The set c ("k1 k2 ...") against the buffer's rest r[], from j0 on (where
# the mix is clipped, the rest only has to lie beyond the clipping).
function fits(c, j0,    j, m, q, s, v) {
    q = split(c, kk, " ")
    for (j = j0; j < B; j++) {
        s = 0
        for (m = 1; m <= q; m++) if (j < len[kk[m]]) s += t[kk[m], j]
        if (s == r[j]) continue
        v = a[base + j]
        if ((v == 32767 && r[j] < s) || (v == -32768 && r[j] > s)) continue
        return 0
    }
    return 1
}
# Sets of `left` more sounds (from sound `from` on, so each set is tried
# once) whose first samples add up to the rest's first one at j0.
function pick(left, from, sum, c, hit, j0,    k, got) {
    if (left == 0) return (sum == r[j0] && hit && fits(c, j0)) ? c : ""
    for (k = from; k <= nk; k++) {
        if (fnz[k] < j0) continue
        got = pick(left - 1, k, sum + t[k, j0], c (c == "" ? "" : " ") k, hit || fnz[k] == j0, j0)
        if (got != "") return got
    }
    return ""
}
END {
    B = 1024; na = 0
    for (base = 0; base + B <= n; base += B) {
        j0 = -1
        for (j = 0; j < B; j++) {
            p = 0
            for (x = 1; x <= na; x++) { o = base + j - as[x]; if (o < len[ak[x]]) p += t[ak[x], o] }
            # a sum beyond 16 bits is clipped
            if (p > 32767) p = 32767; else if (p < -32768) p = -32768
            r[j] = a[base + j] - p
            if (r[j] != 0 && j0 < 0) j0 = j
        }
        m = 0
        for (x = 1; x <= na; x++) if (base + B - as[x] < len[ak[x]]) { m++; as[m] = as[x]; ak[m] = ak[x] }
        na = m
        if (j0 < 0) continue
        c = ""
        for (size = 1; size <= 6 && c == ""; size++) c = pick(size, 1, 0, "", 0, j0)
        if (c == "") { print base * 4, "?"; exit }
        q = split(c, kk, " ")
        for (m = 1; m <= q; m++) { na++; as[na] = base; ak[na] = kk[m]; print base * 4, name[kk[m]] }
    }
}
EOF
    take_apart "$1" "$WORK/heard.awk"
}

# take_apart AUDIO PROGRAM: the sfx files at the game's volume, then the
# disk audio file, fed to the awk PROGRAM that names the sounds in it.
take_apart() {
    _vol=$(sed -n 2p "$GAME_DIR/data/opt.txt" | sed 's/.*: *//')
    {
        for _w in "$GAME_DIR"/sfx/*.wav; do
            echo "T $(basename "$_w" .wav)"
            # the files are plain PCM: 16-bit mono after a 44-byte header
            tail -c +45 "$_w" | od -An -td2 -v -w2
        done
        echo A
        # the left channel; SDL_mixer plays a mono sample on both alike
        od -An -td2 -v -w4 "$1" | awk '{ print $1 }'
    } | awk -v vol="$_vol" -f "$2"
}

# picture_shown SHOT X Y FRAME [UNDER]: how much of a keyed frame (see
# keyed_frame) the screen shows at (X, Y), as "shown under": of the frame's
# opaque pixels (less those in the overlay's colours), the share that shows
# the frame's own colour, and the share that shows the picture UNDER (the
# map's background, in the same place) instead. A frame drawn whole gives
# "1 0", one not drawn "0 1" where nothing else stands; whatever is drawn
# over it takes from both. SHOT may be a part of the screen kept in its
# place (see sample).
picture_shown() {
    _geo="$(identify -format '%wx%h' "$4")+$2+$3"
    _under=""
    [ -n "${5:-}" ] && _under="( mpr:crop ( $5 -crop $_geo +repage ) -compose difference -composite
        -separate -evaluate-sequence max -threshold 6% -negate mpr:opaque -compose multiply -composite )"
    # shellcheck disable=SC2086
    convert "$1" -crop "$_geo" +repage -write mpr:crop +delete "$4" -write mpr:frame +delete \
        \( mpr:crop -fuzz 3% -fill 'rgb(1,2,3)' -opaque 'rgb(128,128,128)' -opaque red -opaque blue -opaque lime \
           -fuzz 0 -fill white +opaque 'rgb(1,2,3)' -fill black -opaque 'rgb(1,2,3)' \) \
        \( mpr:frame -alpha extract \) -compose multiply -composite -write mpr:opaque +delete \
        \( mpr:crop \( mpr:frame -alpha off \) -compose difference -composite \
           -separate -evaluate-sequence max -threshold 6% -negate mpr:opaque -compose multiply -composite \) \
        $_under mpr:opaque -format '%[fx:mean] ' info: |
        awk '{ if (NF == 2) { $3 = $2; $2 = 0 }
               printf "%.3f %.3f\n", ($3 > 0) ? $1 / $3 : 0, ($3 > 0) ? $2 / $3 : 0 }'
}

# rgb_lines PICTURE [RECT]: its pixels (or those of the rectangle WxH+X+Y),
# row by row, as "red green blue" lines of 8 bits.
rgb_lines() { convert "$1" ${2:+-crop "$2" +repage} -depth 8 rgb:- | od -An -tu1 -v -w3; }

# health_shown SHOT: Sammy's health as the HUD's column at (300, 10) shows
# it, as "low high": the range of health that fits. DrawHud draws the clean
# portrait and over it the bloody one from 3 pixels a point down; only the
# pixels where the two portraits differ tell, and they differ on rows 21 to
# 52 only, so health 7 to 17 reads exactly, 18 to 20 as "18 20", and 7 or
# less as "0 7". (The first call makes the portraits' table in WORK: make
# it before calls run side by side.)
health_shown() {
    if [ ! -s "$WORK/hud-ref" ]; then
        rgb_lines "$GAME_DIR/Gfx/hud_sammy.pcx" >"$WORK/hud-clean"
        # "pixel clean-colour bloody-colour" where both are opaque (not the
        # key, the top-left colour) and clearly apart
        rgb_lines "$GAME_DIR/Gfx/hud_sammy_blood.pcx" | paste -d' ' "$WORK/hud-clean" - |
            awk 'NR == 1 { kr = $1; kg = $2; kb = $3 }
                 { key = ($1 == kr && $2 == kg && $3 == kb) || ($4 == kr && $5 == kg && $6 == kb)
                   d = ($1 - $4)^2 + ($2 - $5)^2 + ($3 - $6)^2
                   print NR - 1, (!key && d > 400) ? $0 : "-" }' >"$WORK/hud-ref"
    fi
    rgb_lines "$1" 60x60+300+10 | paste -d' ' "$WORK/hud-ref" - | awk '
        NF == 10 { y = int($1 / 60)
            dc = ($2 - $8)^2 + ($3 - $9)^2 + ($4 - $10)^2
            db = ($5 - $8)^2 + ($6 - $9)^2 + ($7 - $10)^2
            if (dc < db) clean[y]++; else blood[y]++ }
        END { best = -1
            for (h = 0; h <= 20; h++) { e = 0
                for (y = 0; y < 60; y++) e += (y < 3 * h) ? blood[y] : clean[y]
                if (best < 0 || e < best) { best = e; lo = h }
                if (e == best) hi = h }
            print lo, hi }'
}

# jitter: a pause of 0 to 90 ms, at random: looks at the screen taken at
# a steady pace could keep falling on the same phase of a blink.
jitter() { sleep "0.0$(($(od -An -N1 -tu1 /dev/urandom) % 10))"; }

# sample DIR N RECT...: one look at the screen while a game runs: a line
# "N seconds stars..." added to DIR/samples (the time, a now reading, and
# the tiles of the overlay's stars as star_tiles finds them), and each
# rectangle RECT (WxH+X+Y) of the screen kept as DIR/N-K.miff (K from 1) in
# its place on the screen, for pictures to be looked for in it later.
sample() {
    _dir=$1; _n=$2; shift 2
    shoot "$_dir/screen.miff"
    _t=$(now)
    _k=0; _keep=""
    for _r in "$@"; do _k=$((_k + 1)); _keep="$_keep ( +clone -crop $_r -write $_dir/$_n-$_k.miff +delete )"; done
    # shellcheck disable=SC2086
    _stars=$(convert "$_dir/screen.miff" $_keep -fill black -fuzz 2% +opaque lime -fill white -opaque lime \
        -colorspace gray -scale 32x24! -depth 8 txt:- |
        awk 'NR > 1 { split($1, at, /[,:]/); v = $NF; gsub(/[^0-9]/, "", v)
                      if (v * 625 / 255 >= 60) { printf "%s%d,%d", sep, at[1], at[2]; sep = " " } }
             END { print "" }')
    echo "$_n $_t $_stars" >>"$_dir/samples"
}

# --- Helpers of the bonus tests: the picture finder, a game started into
# the garden, keys held for a while, object lines and
# the tuning of a scratch folder.

# SPOT: the picture finder (tests/e2e/tools/spot.cpp), every script's third
# argument.
SPOT="${3:-}"
# CLOSER: the window closer (tests/e2e/tools/close.cpp), the fourth.
CLOSER="${4:-}"

# snap_kind FILE: the kind and size of a screenshot the game is writing, as
# identify says it ("BMP3 800x600"; empty when there is none), once FILE
# has appeared and holds as many bytes as its header says it has (within
# 10 s). SDL writes that count into the header last, over a 0.
snap_kind() {
    _i=0
    while [ "$_i" -lt 100 ]; do
        _whole=$(od -An -tu4 -j2 -N4 "$1" 2>/dev/null | tr -d ' ')
        [ "${_whole:-0}" -gt 0 ] && [ "$(stat -c %s "$1")" -ge "$_whole" ] && break
        sleep 0.1
        _i=$((_i + 1))
    done
    identify -format '%m %wx%h' "$1" 2>/dev/null
}

# look FILE: the whole screen as a binary PPM of 8 bits a channel, which
# the picture finder reads; quicker to write than MIFF.
look() { import -window root -depth 8 "$1" 2>/dev/null; }

# spot FILE [X Y]: the picture finder's answers about FILE (or a part of the
# screen kept at (X, Y)) to the questions on the standard input.
spot() { "$SPOT" "$@"; }

# into_garden DIR WHAT: the game started in DIR, its sound in DIR/audio.raw,
# and Enter, Enter on the main menu into the garden; START is the now
# reading just before the start, LEVEL the one once the level had loaded.
into_garden() {
    SDL_DISKAUDIOFILE="$1/audio.raw"
    export SDL_DISKAUDIOFILE
    START=$(now)
    start_game "$1"
    wait_for_log "$1" 11 20 || { fail "$2: no start-up log"; cat "$1/err" "$1/zapis.txt"; return 1; }
    wait_for_menu 1 20 || { fail "$2: no main menu ($MENU)"; return 1; }
    tap Return
    sleep 0.4
    tap Return
    wait_for_line "$1" "po loadu" 20 || { fail "$2: Enter, Enter did not start a level"; return 1; }
    LEVEL=$(now)
    [ "$(tail -n 2 "$1/zapis.txt" | head -n 1)" = m01.pcx ] || { fail "$2: the level is not m01"; return 1; }
}

# hold KEY SECONDS: the key held that long, by one xdotool, so that
# starting it cannot lengthen the hold.
hold() { xdotool keydown "$1" sleep "$2" keyup "$1"; }

# object_line FILE ID: the first object of an object file with that id, as
# "picture x y frameWidth frameHeight depthOffset frameCount
# secondsPerFrame behaviour".
object_line() {
    awk -v id="$2" '$1 !~ /^\// && NF >= 10 && $2 == id { print $1, $3, $4, $5, $6, $7, $8, $9, $10; exit }' "$1"
}

# tune DIR LINE MS: a line of the folder's single-player tuning
# (data/SetSin.txt) set to MS: 1 red, 2 blue, 3 green, 4 player step,
# 5 enemy step, 6 paralysis.
tune() {
    sed "$2s/:.*/: $3/" "$1/data/SetSin.txt" >"$1/data/SetSin.new" && mv "$1/data/SetSin.new" "$1/data/SetSin.txt"
}

# sounds_in_parts AUDIO: sounds_heard, but where a buffer cannot be taken
# apart ("byte ?" is printed), the buffers up to the next one of silence
# are left out and the taking apart starts again there: no sound lasts
# through a buffer of silence (none of the sfx files holds a run of 1024
# samples that mix to nothing), so a mix too thick to take apart loses
# only the sounds begun until the next pause.
sounds_in_parts() {
    if [ ! -s "$WORK/heard-parts.awk" ]; then
        : >"$WORK/empty.raw"
        sounds_heard "$WORK/empty.raw" >/dev/null
        sed -e 's|if (c == "") { print base \* 4, "?"; exit }|if (c == "") { print base * 4, "?"; lost = 1; continue }|' \
            -e 's|^    for (base = 0; base + B <= n; base += B) {$|&\
        if (lost) { for (j = 0; j < B \&\& a[base + j] == 0; j++) {}; if (j < B) continue; lost = 0; na = 0; continue }|' \
            "$WORK/heard.awk" >"$WORK/heard-parts.awk"
        [ "$(grep -c 'lost = ' "$WORK/heard-parts.awk")" -eq 2 ] || { fail "sounds_in_parts: the taking apart has changed"; return 1; }
    fi
    take_apart "$1" "$WORK/heard-parts.awk"
}

# menu_item: which of the main menu's three pictures the screen shows at
# (84, 179), as "item error" (about 0 for the picture that is there).
menu_item() {
    shoot "$WORK/menu.miff"
    convert "$WORK/menu.miff" -crop 631x242+84+179 +repage "$WORK/menu.png" 2>/dev/null
    _best=0; _bestErr=""
    for _k in 1 2 3; do
        _e=$(compare -metric RMSE "$WORK/menu.png" "$GAME_DIR/Gfx/main_menu_0$_k.pcx" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
        case "$_e" in *[!0-9.e-]*|"") continue ;; esac
        if [ -z "$_bestErr" ] || awk "BEGIN { exit !($_e < $_bestErr) }"; then _best=$_k; _bestErr=$_e; fi
    done
    echo "$_best ${_bestErr:-1}"
}

# wait_for_menu ITEM SECONDS: until the main menu shows with ITEM
# highlighted (for up to SECONDS); MENU keeps the last "item error" seen.
wait_for_menu() {
    _until=$(($(date +%s) + $2))
    while :; do
        MENU=$(menu_item)
        [ "${MENU% *}" = "$1" ] && awk "BEGIN { exit !(${MENU#* } < 0.02) }" && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.2
    done
}

# present_in AUDIO NAME FROM TO: whether the sound NAME (a file of sfx
# without ".wav") begins in the disk audio AUDIO at the start of a mixing
# buffer between the bytes FROM and TO, however thick the mix around it:
# the buffer's samples, less the sound's, must lose at least half of the
# sound's own energy (other sounds mixed in are as likely to add to it as
# to take away). Prints the byte where it begins. For where sounds_heard
# cannot take a thick mix apart.
present_in() {
    _vol=$(sed -n 2p "$GAME_DIR/data/opt.txt" | sed 's/.*: *//')
    {
        echo T
        tail -c +45 "$GAME_DIR/sfx/$2.wav" | od -An -td2 -v -w2
        echo A
        od -An -td2 -v -w4 "$1" | awk '{ print $1 }'
    } | awk -v vol="$_vol" -v from="$(($3 / 4))" -v to="$(($4 / 4))" '
        $1 == "T" { r = 1; next }
        $1 == "A" { r = 2; next }
        r == 1 { p[np++] = int($1 * vol / 128); next }
        r == 2 { a[n++] = $1 + 0; next }
        END {
            for (j = 0; j < np; j++) ep += p[j] * p[j]
            if (ep == 0) exit 1
            for (b = int(from / 1024) * 1024; b < to && b < n; b += 1024) {
                d = 0
                for (j = 0; j < np && b + j < n; j++) d += a[b + j] * p[j]
                # E(a) - E(a - p) = 2 <a, p> - E(p), at least E(p) / 2
                if (2 * d - ep >= ep / 2) { print b * 4; exit 0 }
            }
            exit 1 }'
}

# --- Helpers of the duel's settings screen (Down, Enter on the main menu).

# settings_shown: whether the screen shows the settings screen (its top
# part, which nothing is drawn over).
settings_shown() {
    shoot "$WORK/settings.miff"
    _e=$(compare -metric RMSE "$WORK/settings.miff[800x150+0+0]" "$GAME_DIR/Gfx/menu_multi.pcx[800x150+0+0]" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    awk "BEGIN { exit !($_e < 0.02) }"
}

# wait_for_settings SECONDS: until the settings screen shows.
wait_for_settings() {
    _until=$(($(date +%s) + $1))
    until settings_shown; do
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.2
    done
}

# limit_shown: the death limit on the settings screen, read as three, two
# or one digits from where a number of that length starts (x 345, 375 and
# 405 at y 160); "none" when no length fits.
limit_shown() {
    shoot "$WORK/limit.miff"
    for _n in 3 2 1; do
        _v=$(read_digits "$WORK/limit.miff" $((435 - 30 * _n)) 160 "$_n")
        case "$_v" in *"?"*) ;; *) echo "$_v"; return ;; esac
    done
    echo none
}

# wait_for_limit WANT SECONDS: until the limit shows WANT; LIMIT keeps the
# last reading.
wait_for_limit() {
    _until=$(($(date +%s) + $2))
    while :; do
        LIMIT=$(limit_shown)
        [ "$LIMIT" = "$1" ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.1
    done
}

# setting_selected: the item of the settings screen with its frame round
# it, as the screen shows it: limit (the small frame at (345, 155)), map
# (the large one at (310, 270)), start (the small one at (350, 520)) or
# none.
setting_selected() {
    keyed_frame "$GAME_DIR/Gfx/menu_MP_slider01.pcx" 0 0 100 60 "$WORK/small-frame.png"
    keyed_frame "$GAME_DIR/Gfx/menu_MP_slider02.pcx" 0 0 180 120 "$WORK/large-frame.png"
    shoot "$WORK/selected.miff"
    for _item in "limit 345 155 small" "map 310 270 large" "start 350 520 small"; do
        # shellcheck disable=SC2086
        set -- $_item
        _shown=$(picture_shown "$WORK/selected.miff" "$2" "$3" "$WORK/$4-frame.png")
        if awk "BEGIN { exit !(${_shown% *} >= 0.95) }"; then echo "$1"; return; fi
    done
    echo none
}

# wait_for_setting ITEM SECONDS: until ITEM is the one selected; SELECTED
# keeps the last look.
wait_for_setting() {
    _until=$(($(date +%s) + $2))
    while :; do
        SELECTED=$(setting_selected)
        [ "$SELECTED" = "$1" ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.1
    done
}

# map_shown: which thumbnail the map well at (310, 270) shows: m01 (the
# left half of "menu_MP_maps.pcx") or m02 (the right half).
map_shown() {
    shoot "$WORK/map.miff"
    _e1=$(compare -metric RMSE "$WORK/map.miff[180x120+310+270]" "$GAME_DIR/Gfx/menu_MP_maps.pcx[180x120+0+0]" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    _e2=$(compare -metric RMSE "$WORK/map.miff[180x120+310+270]" "$GAME_DIR/Gfx/menu_MP_maps.pcx[180x120+180+0]" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    if awk "BEGIN { exit !($_e1 < $_e2) }"; then echo m01; else echo m02; fi
}

# wait_for_map MAP SECONDS: until the map well shows MAP.
wait_for_map() {
    _until=$(($(date +%s) + $2))
    until [ "$(map_shown)" = "$1" ]; do
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.2
    done
}
