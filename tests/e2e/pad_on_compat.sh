#!/bin/sh
# pad_on_compat.sh -- a gamepad through the real joystick path of sdl12-compat:
# a virtual SDL2 pad (tests/e2e/tools/pad_shim.cpp, preloaded into the game
# alone, moved through a named pipe) chooses in the menus and walks Sammy
# with its hat and its stick, the diagonals too; unplugged in the middle of
# a walk, it leaves him standing and the game running. Runs on sdl12-compat
# only (SAMMY_SDL_RUNTIME=compat): the classic runtime has no virtual pads.
#
# Arguments: the game folder, the game, the picture finder, the window
# closer, the pad library.
. "$(dirname "$0")/lib.sh"
PAD_SHIM=$5

d="$WORK/game"
make_folder "$d"

walled_room "$d"

PAD="$WORK/pad"
mkfifo "$PAD"
# pad LINE: one update of the pad, as the shim reads it. The pipe's open
# waits for a reader, which a game that has died no longer is: bounded.
pad() {
    # shellcheck disable=SC2016  # expanded by the inner shell
    timeout 10 sh -c 'printf "%s\n" "$1" >"$2"' sh "$1" "$PAD" && return 0
    if kill -0 "$GAME_PID" 2>/dev/null; then fail "the pad's pipe took no '$1' (the game runs)"; else
        fail "the pad's pipe took no '$1': the game has ended"; fi
    cat "$d/err" "$d/out"
    finish
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
GAME_ENV="LD_PRELOAD=$PAD_SHIM SAMMY_PADS=1 SAMMY_PAD_FIFO=$PAD"
start_xvfb
start_game "$d"
GAME_ENV=""
wait_for_log "$d" 11 20 || {
    fail "no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; finish; }
if grep -q '^Gamepad 1: .* (os 2, klobouku 1, tlacitek 12)$' "$d/zapis.txt"; then
    pass "the log names the pad: $(grep '^Gamepad 1' "$d/zapis.txt")"; else
    fail "the log names no pad:"; cat "$d/zapis.txt"; fi
wait_for_menu 1 20 || { fail "no main menu ($MENU)"; finish; }

# The menus: the hat moves, the first button chooses. Each is held until
# the game shows it took it (the menus read their keys at most once in
# 200 ms after a move, and a control let go before that is not seen, as a
# key is not), then let go.
pad "1 hat 0 down"
if wait_for_menu 2 10; then pass "the hat moves the main menu down"; else fail "hat down: the menu shows $MENU"; fi
pad "1 hat 0 centre"
pad "1 hat 0 up"
wait_for_menu 1 10 || fail "hat up: the menu shows $MENU"
pad "1 hat 0 centre"
# Into the game menu (no look of its own to wait for: the button is held
# past the menu's next read), then "Hrát".
pad "1 button 0 down"
sleep 0.6
pad "1 button 0 up"
sleep 0.3
pad "1 button 0 down"
if wait_for_line "$d" "po loadu" 20; then pass "button 1, button 1 starts the garden"; else
    fail "the pad's first button did not start a level"; cat "$d/zapis.txt" "$d/out" "$d/err"; finish; fi
pad "1 button 0 up"

if overlay_set on; then pass "F1 shows the grid overlay"; else fail "F1 never showed the overlay"; fi
if wait_for_stars "25,13" 10; then pass "Sammy's star on his start (25,13)"; else
    fail "Sammy's star on '$STARS', not on (25,13)"; fi

# pad_walk LINE WANT WHAT: the pad moved, Sammy walks to WANT and stays
# there against its wall; then the pad is let go again.
pad_walk() {
    pad "$1"
    if wait_for_stars "$2" 20; then
        sleep 0.8
        if wait_for_stars "$2" 0; then pass "$3: stops on ($2)"; else fail "$3: went on from ($2) to ($STARS)"; fi
    else
        fail "$3: stars on ($STARS), never on ($2)"
    fi
    pad "1 hat 0 centre; 1 axis 0 0; 1 axis 1 0"
}
pad_walk "1 hat 0 up" "25,8" "hat up to the wall of row 7"
pad_walk "1 axis 0 32767" "30,8" "stick right to the wall of column 31"
pad_walk "1 hat 0 downleft" "22,16" "hat down-left to the wall of row 17"

# The stick's diagonal is two events (its axes), which the loop may take a
# pass apart: the first alone can start a straight step. Whichever comes
# first, Sammy walks up-right until the top-right corner's walls stop him.
pad "1 axis 0 32767; 1 axis 1 -32768"
until=$(($(date +%s) + 20))
at=""
while [ "$(date +%s)" -lt "$until" ]; do
    for want in "30,8" "30,9" "29,8"; do
        if wait_for_stars "$want" 0; then at=$want; break 2; fi
    done
    sleep 0.1
done
if [ -n "$at" ]; then
    sleep 0.8
    if wait_for_stars "$at" 0; then pass "stick up-right to the top-right corner: stops on ($at)"; else
        fail "stick up-right: went on from ($at) to ($STARS)"; fi
else
    fail "stick up-right: stars on ($STARS), never against the top-right corner"
fi
pad "1 hat 0 centre; 1 axis 0 0; 1 axis 1 0"

# Unplugged while walking left along his row: he stops within a tile and
# the game runs on.
wait_for_stars "$at" 0
pad "1 axis 0 -32768"
until=$(($(date +%s) + 10))
while wait_for_stars "$at" 0 && [ "$(date +%s)" -lt "$until" ]; do sleep 0.05; done
if [ "$STARS" != "$at" ]; then
    pad "1 unplug"
    sleep 1
    wait_for_stars "$STARS" 0
    first=$STARS
    sleep 1
    if wait_for_stars "$first" 0 && [ "${first%,*}" -gt 20 ]; then pass "unplugged: Sammy stands on ($first)"; else
        fail "unplugged: Sammy went on from ($first) to ($STARS)"; fi
else
    fail "stick left: Sammy stayed on ($at)"
fi
if kill -0 "$GAME_PID" 2>/dev/null; then pass "the game runs on without its pad"; else fail "the game ended with its pad"; fi

quit_game "$d" "the end"
finish
