#!/bin/sh
# game_unwritable.sh -- the built game in a folder it cannot write to, under
# a real X server with real key presses: it starts, shows the main menu,
# plays the garden and takes F9 without a screenshot, and the countdown runs
# on; it ends only as designed: Esc, and Enter on the main menu's quit item
# (2112). What it printed is read then, when exit() has flushed it.
#
# Two folders, each read-only (chmod a-w). The modes bind only for a user
# who is not root, and tests may run as root, so every name the game writes
# is also taken by something that refuses it to root as well:
#   - "full": zapis.txt and snap0.bmp .. snap2.bmp are links to /dev/full,
#     which opens and refuses every write as a full disk does.
#     The game says nothing about it. After three F9 presses the folder is
#     made writable: the fourth press writes snap3.bmp, so the three before
#     it were taken (their numbers were used up) and the game still works.
#   - "read-only": zapis.txt, snap0.bmp and snap1.bmp are folders, so
#     nothing of that name can be created. The game says "Log zapis.txt
#     nelze vytvorit" once, and plays on.
# Without a log the game is watched on the screen: the main menu's picture
# and the countdown's digits. Surviving a whole day (the marker) is shown
# in process on the fake clock, not here.
. "$(dirname "$0")/lib.sh"

# The folders are made writable again before the scratch folder goes.
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
start_xvfb

# run_game DIR TAG: the game started inside DIR; what it prints goes to
# WORK/TAG.out and .err, its exit status to WORK/TAG.status (all outside
# the folder, which is read-only).
run_game() {
    (cd "$1" && { "$SAMMY" >"$WORK/$2.out" 2>"$WORK/$2.err" & echo $! >"$WORK/$2.pid"; wait $!; echo $? >"$WORK/$2.status"; }) &
    while [ ! -s "$WORK/$2.pid" ]; do sleep 0.05; done
    GAME_PID=$(cat "$WORK/$2.pid")
    runtime_check "$GAME_PID" "the game in $1"
}

# countdown: the seconds left on the HUD, or nothing while no three digits
# can be read there.
countdown() {
    shoot "$WORK/count.miff"
    _count=$(read_digits "$WORK/count.miff" 350 10 3)
    case "$_count" in *[!0-9]*|"") echo "" ;; *) echo "$_count" ;; esac
}

# wait_for_countdown BELOW SECONDS: until the countdown reads a number below
# BELOW; COUNT keeps the last reading.
wait_for_countdown() {
    _until=$(($(date +%s) + $2))
    while :; do
        COUNT=$(countdown)
        [ -n "$COUNT" ] && [ "$COUNT" -lt "$1" ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.3
    done
}

# into_the_garden TAG WHAT: the main menu shown, Enter, Enter, and the
# garden's countdown on the screen.
into_the_garden() {
    if wait_for_menu 1 30; then pass "$2: the main menu shows"; else
        fail "$2: no main menu (item, error) $MENU"; cat "$WORK/$1.out" "$WORK/$1.err"; return 1; fi
    sleep 0.5
    tap Return
    sleep 0.6
    tap Return
    if wait_for_countdown 301 30 && [ "$COUNT" -ge 280 ]; then pass "$2: the garden's countdown shows $COUNT"; else
        fail "$2: no countdown of 280 to 300 after Enter, Enter ('$COUNT')"; cat "$WORK/$1.out" "$WORK/$1.err"; return 1; fi
}

# no_picture DIR NAME: F9 left no picture at NAME (a link, a folder or
# nothing, but no file with bytes in it).
no_picture() {
    if [ -f "$1/$2" ] && [ ! -L "$1/$2" ] && [ -s "$1/$2" ]; then
        fail "F9 left a file $2 in a folder it cannot write to"
    else pass "no picture at $2"; fi
}

# goes_on TAG WHAT: the game is still running and its countdown goes on
# below what it showed last.
goes_on() {
    _was=$COUNT
    if wait_for_countdown "$_was" 20; then pass "$2: the countdown runs on ($_was, then $COUNT)"; else
        fail "$2: the countdown stays at '$COUNT' (was $_was)"; fi
    if [ ! -s "$WORK/$1.status" ] && kill -0 "$GAME_PID" 2>/dev/null; then pass "$2: the game is running"; else
        fail "$2: the game ended with status '$(cat "$WORK/$1.status" 2>/dev/null)'"; cat "$WORK/$1.err"; fi
}

# end_game TAG WHAT: Esc back to the main menu, which lands on quit while
# Esc is held, and Enter there: the game ends with 2112 (64 to a shell).
# A game that does not end so is killed.
end_game() {
    xdotool keydown Escape
    if wait_for_menu 3 20; then pass "$2: Esc, the main menu on its quit item"; else
        fail "$2: Esc: the main menu shows (item, error) $MENU"; fi
    xdotool keyup Escape
    sleep 0.3
    tap Return
    _i=0
    while [ ! -s "$WORK/$1.status" ] && [ "$_i" -lt 200 ]; do sleep 0.1; _i=$((_i + 1)); done
    _status=$(cat "$WORK/$1.status" 2>/dev/null)
    if [ "$_status" = "$((2112 % 256))" ]; then pass "$2: Enter on quit ends the game"; else
        fail "$2: exit status '$_status' after Enter on quit"; kill -9 "$GAME_PID" 2>/dev/null; fi
    GAME_PID=""
}

# --- The log and the screenshots on a full device.
d="$WORK/full"
make_folder "$d"
ln -s /dev/full "$d/zapis.txt"
for k in 0 1 2; do ln -s /dev/full "$d/snap$k.bmp"; done
chmod a-w "$d/data" "$d"
run_game "$d" full
if into_the_garden full "full device"; then
    for k in 0 1 2; do
        tap F9
        sleep 0.3
    done
    # looked for once the game has been seen going on after the presses
    goes_on full "full device, after three F9"
    for k in 0 1 2; do no_picture "$d" "snap$k.bmp"; done
    chmod u+w "$d"
    tap F9
    kind=$(snap_kind "$d/snap3.bmp")
    case "$kind" in
    "BMP"*" 800x600") pass "full device: once there is room the fourth F9 writes snap3.bmp" ;;
    *) fail "full device: snap3.bmp after the folder became writable is '$kind'" ;;
    esac
    goes_on full "full device, after the fourth F9"
fi
for f in zapis.txt snap0.bmp snap1.bmp snap2.bmp; do
    if [ "$(readlink "$d/$f")" = /dev/full ]; then pass "full device: $f still leads to /dev/full"; else
        fail "full device: $f was replaced"; fi
done
end_game full "full device"
if grep -q zapis "$WORK/full.out"; then fail "full device: a word about the log: $(grep zapis "$WORK/full.out")"; else
    pass "full device: nothing said about the log"; fi

# --- A read-only folder where nothing of the game's names can be made.
d="$WORK/read-only"
make_folder "$d"
mkdir "$d/zapis.txt" "$d/snap0.bmp" "$d/snap1.bmp"
chmod a-w "$d/data" "$d"
run_game "$d" ro
if into_the_garden ro "read-only"; then
    for k in 0 1; do
        tap F9
        sleep 0.3
    done
    goes_on ro "read-only, after two F9"
    for k in 0 1; do no_picture "$d" "snap$k.bmp"; done
fi
end_game ro "read-only"
said=$(grep -c '^Log zapis.txt nelze vytvorit$' "$WORK/ro.out")
if [ "$said" = 1 ] && [ "$(head -n 1 "$WORK/ro.out")" = "Log zapis.txt nelze vytvorit" ]; then
    pass "read-only: 'Log zapis.txt nelze vytvorit' said once, first"; else
    fail "read-only: the log's message $said times:"; head -n 3 "$WORK/ro.out"; fi
for f in zapis.txt snap0.bmp snap1.bmp; do
    if [ -d "$d/$f" ] && [ -z "$(ls -A "$d/$f")" ]; then pass "read-only: $f is still an empty folder"; else
        fail "read-only: $f was touched"; fi
done
finish
