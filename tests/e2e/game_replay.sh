#!/bin/sh
# game_replay.sh -- a garden game recorded with real key presses under a real
# X server (--record), and played back from its record on both SDL runtimes:
# fast on the dummy drivers (--replay --fast) and paced in a window
# (--replay --window) on the runtime it was not recorded on. Each replay
# ends as the recording did (2112, 64 to a shell), every check of the
# game's state agrees, and its three F9 screenshots are byte for byte the
# recording's. While the window plays, P pauses it (the picture on the X
# screen stands) and P again goes on; a second replay ended early with Esc
# exits 0 and says so. Last, a record that cannot be written: the game says
# so once on standard output and plays on.
#
# The recording runs on the runtime the lane asks for (SAMMY_SDL_RUNTIME,
# classic by default), the windowed replays on the other one, so that the
# script run once each way shows both directions. Full screen on the
# classic runtime, as designed; in a window on sdl12-compat, whose full
# screen under an X server without a window manager shows a magnified
# corner that the menu's look cannot read.
. "$(dirname "$0")/lib.sh"

if [ ! -e "$COMPAT_SDL_DIR/libSDL-1.2.so.0" ]; then
    fail "no sdl12-compat in $COMPAT_SDL_DIR (package libsdl1.2-compat): a replay on the other runtime cannot run"
    finish
fi
RECORDED_ON=$SDL_RUNTIME
case "$RECORDED_ON" in classic) OTHER=compat ;; *) OTHER=classic ;; esac
# The game on sdl12-compat, whatever lib.sh made of SAMMY: a launcher that
# puts the compat folder first for the game alone.
COMPAT_SAMMY="$WORK/sammy-on-compat"
{
    echo '#!/bin/sh'
    echo "LD_LIBRARY_PATH='$COMPAT_SDL_DIR'\${LD_LIBRARY_PATH:+:\$LD_LIBRARY_PATH}"
    echo 'export LD_LIBRARY_PATH'
    echo "exec '$GAME_EXE' \"\$@\""
} >"$COMPAT_SAMMY"
chmod +x "$COMPAT_SAMMY"

# on_runtime R: the games started from here on run on R, and runtime_check
# holds them to it.
on_runtime() {
    SDL_RUNTIME=$1
    case "$1" in classic) SAMMY=$GAME_EXE ;; *) SAMMY=$COMPAT_SAMMY ;; esac
}

# keys_to_game: the keyboard's focus on the game's window, once it shows.
# With no window manager the keys go to the window under the pointer while
# the focus follows it; but sdl12-compat (SDL2) gives its own window the
# focus, which falls to nothing when that game ends, and a game after it
# on the classic runtime would get no key at all. A full-screen game on the
# classic runtime holds the keyboard itself and has no window to find.
keys_to_game() {
    xdotool mousemove 400 300
    _n=0
    while [ "$_n" -lt 100 ]; do
        for _w in $(xdotool search --onlyvisible --name '^Sammy$' 2>/dev/null); do
            timeout 5 xdotool windowfocus --sync "$_w" 2>/dev/null && return 0
        done
        sleep 0.1
        _n=$((_n + 1))
    done
    fail "no window of the game to give the keys to"
    return 1
}

# wait_for_end DIR SECONDS: until the game in DIR has ended; its status
# is then in DIR/status. A game still running then is killed.
wait_for_end() {
    _n=0
    while [ ! -s "$1/status" ] && [ "$_n" -lt $(($2 * 10)) ]; do sleep 0.1; _n=$((_n + 1)); done
    [ -s "$1/status" ] && return 0
    kill -9 "$(cat "$1/pid")" 2>/dev/null
    return 1
}

# report_of DIR: the replay's report in DIR/out as it must be alike in every
# replay of one record: from the days to the end, less the path and the
# speed.
report_of() { sed -n '/^replay .*: recorded by sammy /,/^end: /p' "$1/out" | sed 1d; }

# replayed_alike DIR WHAT: the replay in DIR ended as recorded, with every
# check agreeing, and its screenshots are the recording's, byte for byte.
replayed_alike() {
    _status=$(cat "$1/status" 2>/dev/null)
    if [ "$_status" = $((2112 % 256)) ] && grep -qxF "end: as recorded (status 2112)" "$1/out"; then
        pass "$2: ends as recorded (status 2112, exit $_status)"; else
        fail "$2: exit status '$_status', report:"; cat "$1/out"; grep -v '^ *[0-9]*:' "$1/err"; fi
    _checks=$(sed -n 's/^checks: \([0-9]*\) agree; final state [0-9a-f]\{8\}$/\1/p' "$1/out")
    if [ -n "$_checks" ] && [ "$_checks" -ge 60 ]; then pass "$2: $_checks checks agree, one a game second"; else
        fail "$2: the checks agreed are '$_checks', not a minute's"; fi
    if grep -qx 'game time [0-9.]* s, [0-9]* passes, [0-9]* game frames, 3 screenshots' "$1/out"; then
        pass "$2: three screenshots taken again"; else fail "$2: $(grep '^game time' "$1/out")"; fi
    for _k in 0 1 2; do
        if cmp -s "$1/replay-snap$_k.bmp" "$REC_DIR/snap$_k.bmp"; then
            pass "$2: replay-snap$_k.bmp is snap$_k.bmp byte for byte"; else
            fail "$2: replay-snap$_k.bmp is not snap$_k.bmp: $(cmp "$1/replay-snap$_k.bmp" "$REC_DIR/snap$_k.bmp" 2>&1 | head -n 1)"; fi
    done
    if [ -e "$1/replay-snap3.bmp" ] || [ -e "$1/snap0.bmp" ]; then fail "$2: a screenshot the recording did not take"; fi
    if report_of "$1" | cmp -s - "$WORK/first-report"; then pass "$2: the report is the first replay's"; else
        fail "$2: the report differs from the first replay's:"; report_of "$1" | diff "$WORK/first-report" -; fi
}

# fast_replay RUNTIME DIR WHAT: the record replayed in DIR with --fast on
# RUNTIME, on the dummy drivers (no SDL driver and no display in its
# environment). Its libraries are named by the dynamic loader, for it ends
# too soon to read its memory map.
fast_replay() {
    on_runtime "$1"
    make_folder "$2"
    (cd "$2" && timeout -s KILL 300 env -u SDL_VIDEODRIVER -u SDL_AUDIODRIVER -u DISPLAY LD_DEBUG=libs \
        "$SAMMY" --replay "$RECORD" --fast >"$2/out" 2>"$2/err"; echo $? >"$2/status")
    _lib=$(sed -n 's/.*calling init: \(.*\/libSDL-1\.2\.so[.0-9]*\)$/\1/p' "$2/err" | head -n 1)
    case "$1:$_lib" in
    compat:"$COMPAT_SDL_DIR"/*) pass "$3: runs on $_lib" ;;
    classic:"$COMPAT_SDL_DIR"/*) fail "$3: ran on sdl12-compat ($_lib)" ;;
    classic:/*) pass "$3: runs on $_lib" ;;
    *) fail "$3: ran on '$_lib', not on the $1 runtime" ;;
    esac
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
start_xvfb
xdotool mousemove 400 300

# --- The recording: a minute in the garden, walking with real keys, F9
# three times on the way, and the main menu's quit item. The blue time of
# its tuning lasts the minute, so Sammy starts as a ghost the whole time and
# no cat can end the day before the third screenshot; the tuning goes into
# the record with the other files the game reads.
on_runtime "$RECORDED_ON"
REC_DIR="$WORK/recording"
RECORD="$REC_DIR/run.rec"
make_folder "$REC_DIR"
tune "$REC_DIR" 2 600000
REC_SHOWN=""
[ "$RECORDED_ON" = compat ] && REC_SHOWN=--window
# shellcheck disable=SC2086
start_game "$REC_DIR" --record "$RECORD" $REC_SHOWN
wait_for_log "$REC_DIR" 11 20 || { fail "recording: no start-up log"; cat "$REC_DIR/err" "$REC_DIR/out"; finish; }
[ -n "$REC_SHOWN" ] && keys_to_game
wait_for_menu 1 20 || { fail "recording: no main menu ($MENU)"; finish; }
tap Return
sleep 0.4
tap Return
wait_for_line "$REC_DIR" "po loadu" 20 || { fail "recording: Enter, Enter did not start the garden"; finish; }
pass "recording on $RECORDED_ON: the garden started"
LEVEL=$(date +%s)
shot=0
round=0
while [ "$(date +%s)" -lt $((LEVEL + 62)) ] || [ "$shot" -lt 3 ]; do
    round=$((round + 1))
    for move in "Left 0.6" "Up 0.4" "Right 0.9" "Down 0.5" "Left 0.3" "Up 0.2"; do
        # shellcheck disable=SC2086
        hold $move
        sleep 0.2
    done
    # F9 after the first, fifth and ninth rounds of walking
    if [ "$shot" -lt 3 ] && [ $((round % 4)) -eq 1 ]; then
        tap F9
        if [ "$(snap_kind "$REC_DIR/snap$shot.bmp")" = "BMP3 800x600" ]; then pass "recording: F9 wrote snap$shot.bmp"; else
            fail "recording: no snap$shot.bmp after F9 ($(snap_kind "$REC_DIR/snap$shot.bmp"))"; finish; fi
        shot=$((shot + 1))
    fi
done
quit_game "$REC_DIR" "recording"
if [ -s "$RECORD" ] && [ "$(head -c 8 "$RECORD")" = SAMMYREC ]; then
    pass "recording: $(stat -c %s "$RECORD") bytes of record for $(($(date +%s) - LEVEL)) s of play"; else
    fail "recording: no record written"; finish; fi

# --- (a) Fast on the dummy drivers, on each runtime; the first replay's
# report (its days, game time, passes, frames, screenshots, checks, final
# state and end) is the one every later replay must give.
fast_replay "$RECORDED_ON" "$WORK/fast-$RECORDED_ON" "fast replay on $RECORDED_ON"
report_of "$WORK/fast-$RECORDED_ON" >"$WORK/first-report"
if grep -q '^  day 1 on m01: ' "$WORK/first-report"; then pass "fast replay: $(grep '^  day 1' "$WORK/first-report")"; else
    fail "fast replay: no day in the report:"; cat "$WORK/fast-$RECORDED_ON/out"; fi
replayed_alike "$WORK/fast-$RECORDED_ON" "fast replay on $RECORDED_ON"
fast_replay "$OTHER" "$WORK/fast-$OTHER" "fast replay on $OTHER"
replayed_alike "$WORK/fast-$OTHER" "fast replay on $OTHER"

# --- (b) Paced, in a window under the X server, on the other runtime; P
# pauses it as it plays. Two looks some time apart are the same picture
# while it stands (a replay going on changes the countdown every second)
# and differ again once P lets it go on.
on_runtime "$OTHER"
W="$WORK/window-$OTHER"
make_folder "$W"
start_game "$W" --replay "$RECORD" --window
# same LOOK_A LOOK_B: the two looks are the same picture
same() { cmp -s "$1" "$2"; }
# moving SECONDS: until two looks in a row differ
moving() {
    _until=$(($(date +%s) + $1))
    look "$WORK/m1.ppm"
    while :; do
        sleep 0.5
        look "$WORK/m2.ppm"
        same "$WORK/m1.ppm" "$WORK/m2.ppm" || return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        mv "$WORK/m2.ppm" "$WORK/m1.ppm"
    done
}
if wait_for_line "$W" "po loadu" 60 && keys_to_game && sleep 3 && moving 20; then pass "window replay on $OTHER: the garden plays"; else
    fail "window replay on $OTHER: the garden never played on the screen"; cat "$W/out" "$W/err"; fi
# standing SECONDS: until a look is the same picture as one taken a second
# before (it is in WORK/p1.ppm then)
standing() {
    _until=$(($(date +%s) + $1))
    look "$WORK/p1.ppm"
    while :; do
        sleep 1
        look "$WORK/p2.ppm"
        same "$WORK/p1.ppm" "$WORK/p2.ppm" && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        mv "$WORK/p2.ppm" "$WORK/p1.ppm"
    done
}
press_once p
standing 20
stood=yes
for _k in 1 2 3; do
    sleep 1
    look "$WORK/p3.ppm"
    same "$WORK/p1.ppm" "$WORK/p3.ppm" || stood=no
done
if [ "$stood" = yes ]; then pass "window replay on $OTHER: P holds the picture for seconds"; else
    fail "window replay on $OTHER: the picture goes on changing after P ($(compare -metric AE "$WORK/p1.ppm" "$WORK/p3.ppm" null: 2>&1) pixels, in $(convert "$WORK/p1.ppm" "$WORK/p3.ppm" -compose difference -composite -threshold 0 -trim -format '%@' info: 2>&1))"
    grep -v '^ *[0-9]*:' "$W/err"; fi
press_once p
if moving 20; then pass "window replay on $OTHER: P again, it plays on"; else
    fail "window replay on $OTHER: the picture stands after the second P"; fi
if wait_for_end "$W" 300; then :; else fail "window replay on $OTHER: still playing after 300 s"; fi
GAME_PID=""
replayed_alike "$W" "window replay on $OTHER"

# --- A second replay in the window, ended early with Esc once the garden
# plays: exit 0, and the report says so.
E="$WORK/esc-$OTHER"
make_folder "$E"
start_game "$E" --replay "$RECORD" --window
if wait_for_line "$E" "po loadu" 60 && keys_to_game && moving 20; then :; else fail "Esc replay: the garden never played"; fi
press_once Escape
if wait_for_end "$E" 20 && [ "$(cat "$E/status")" = 0 ] && grep -q '^end: ended with Esc, after [0-9]* passes$' "$E/out"; then
    pass "Esc ends a replay early: exit 0, '$(grep '^end:' "$E/out")'"; else
    fail "Esc replay: exit status '$(cat "$E/status" 2>/dev/null)', report:"; cat "$E/out" "$E/err"; fi
GAME_PID=""

# --- A record that cannot be written: a name taken by a folder (which no
# one, root neither, can open as a file) and /dev/full, which opens and
# refuses every write as a full disk does. The game says so once on its
# standard output, and plays on: the garden, its log, the quit item.
on_runtime "$RECORDED_ON"
for case in "taken:a folder of that name" "/dev/full:a full disk"; do
    where=${case%%:*}
    what=${case#*:}
    U="$WORK/unwritable-$(echo "$where" | tr -c 'a-z\n' '-')"
    make_folder "$U"
    if [ "$where" = taken ]; then mkdir "$U/run.rec"; where="$U/run.rec"; fi
    # shellcheck disable=SC2086
    start_game "$U" --record "$where" $REC_SHOWN
    if wait_for_log "$U" 11 20 && { [ -z "$REC_SHOWN" ] || keys_to_game; } && wait_for_menu 1 20; then
        tap Return
        sleep 0.4
        tap Return
        if wait_for_line "$U" "po loadu" 20; then pass "record on $what: the garden starts"; else
            fail "record on $what: the garden did not start"; cat "$U/out" "$U/err"; fi
        sleep 2
        if kill -0 "$GAME_PID" 2>/dev/null && [ ! -s "$U/status" ]; then pass "record on $what: the game plays on"; else
            fail "record on $what: the game ended"; fi
    else
        fail "record on $what: no main menu ($MENU)"; cat "$U/out" "$U/err"
    fi
    quit_game "$U" "record on $what"
    said=$(grep -cxF "Zaznam $where nelze zapsat, hra bezi dal bez nej" "$U/out")
    if [ "$said" = 1 ] && [ "$(head -n 1 "$U/out")" = "Zaznam $where nelze zapsat, hra bezi dal bez nej" ]; then
        pass "record on $what: said once, before anything else: $(head -n 1 "$U/out")"; else
        fail "record on $what: said $said times; standard output:"; cat "$U/out"; fi
    if [ -d "$U/run.rec" ] && [ -z "$(ls -A "$U/run.rec")" ]; then :; elif [ "$where" = "$U/run.rec" ]; then
        fail "record on $what: the folder was touched"; fi
    if grep -qxF "po loadu" "$U/zapis.txt"; then pass "record on $what: the log goes on"; else fail "record on $what: the log stops"; fi
done
finish
