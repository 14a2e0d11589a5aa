#!/bin/sh
# game_keyfile.sh -- a key file of the player's own, under a real X server
# with real key presses: Sammy on I, J, K, L and the menus' choice on Tab.
# The new keys walk Sammy and choose in the menus; the arrows no longer walk
# him (they still move through the menus, which the file leaves as they
# are), and Enter no longer chooses. The game names no line of the file.
#
# The garden's grid is replaced by a walled room, so that every walk ends
# against a wall we know; the object file is emptied.
. "$(dirname "$0")/lib.sh"

d="$WORK/game"
make_folder "$d"

walled_room "$d"
# The shipped key file with Sammy's four lines and the choice changed.
grep -v '^Sammy \|^Potvrdit:' "$GAME_DIR/data/keys.txt" >"$d/data/keys.txt"
printf 'Sammy nahoru: i\nSammy dolu: k\nSammy vlevo: j\nSammy vpravo: l\nPotvrdit: tab\n' >>"$d/data/keys.txt"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
start_xvfb
start_game "$d"
wait_for_log "$d" 11 20 || {
    fail "no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; finish; }
wait_for_menu 1 20 || { fail "no main menu ($MENU)"; finish; }
if [ ! -s "$d/out" ]; then pass "the key file is read without a word"; else
    fail "the game named lines of the key file:"; cat "$d/out"; fi

# Enter is no longer the choice: after it, Down still moves the main menu.
tap Return
sleep 0.3
tap Down
if wait_for_menu 2 10; then pass "Enter chose nothing; Down moved the menu"; else
    fail "after Enter and Down the main menu shows (item, error) $MENU"; fi
tap Up
wait_for_menu 1 10 || fail "Up did not go back to the first item ($MENU)"

# Tab chooses: the game menu, then "Hrát" into the garden.
tap Tab
sleep 0.6
tap Tab
if wait_for_line "$d" "po loadu" 20; then pass "Tab, Tab starts the garden"; else
    fail "Tab, Tab did not start a level"; cat "$d/zapis.txt" "$d/out" "$d/err"; finish; fi

if overlay_set on; then pass "F1 shows the grid overlay"; else fail "F1 never showed the overlay"; fi
if wait_for_stars "25,13" 10; then pass "Sammy's star on his start (25,13)"; else
    fail "Sammy's star on '$STARS', not on (25,13)"; fi

# The arrows walk him no more: each held a second, he stays on his tile.
for key in Up Left Down Right; do
    xdotool keydown "$key"
    sleep 1
    xdotool keyup "$key"
    if wait_for_stars "25,13" 0; then pass "$key leaves Sammy standing"; else
        fail "$key walked Sammy to ($STARS)"; fi
done

# His own keys walk him round the room, each walk to a wall.
walk_to down i "25,8" "I: up to the wall of row 7"
walk_to up i "25,8" "I let go"
walk_to down l "30,8" "L: right to the wall of column 31"
walk_to up l "30,8" "L let go"
walk_to down k "30,16" "K: down to the wall of row 17"
walk_to up k "30,16" "K let go"
walk_to down j "20,16" "J: left to the wall of column 19"
walk_to up j "20,16" "J let go"

# Esc back to the menu (held, it lands on the quit item), Tab quits.
quit_game "$d" "the end" Tab
finish
