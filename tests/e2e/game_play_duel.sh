#!/bin/sh
# game_play_duel.sh -- the two-player game under a real X server, driven by
# real key presses. The settings screen: the death limit follows held Right
# and Left and stays between 0 and 200, drawn
# right-aligned; the map thumbnail flips with Left and Right; Start does
# nothing while the limit is 0 and starts the duel once it is above. In the
# duel: Teddy walks with W, A, S, D, the players block each other once their
# ghost time is over, and both portraits show beside their death counts.
#
# The duel is played on a grid of our own (the garden's name, the shipped
# background) without scene objects, so that every walk ends where we know.
. "$(dirname "$0")/lib.sh"

d="$WORK/game"
make_folder "$d"

# duel_room.txt, '.' is floor: a room of columns 16-26, rows 12-19, around both starts,
# Sammy's (25, 13) and Teddy's (17, 18), with a pillar at (17, 12).
tr '.' ' ' <"$(dirname "$0")/duel_room.txt" >"$d/data/m01.txt"
printf '// no scene objects in this test\n' >"$d/data/m01_o.txt"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=20
start_xvfb
start_game "$d"
wait_for_log "$d" 11 20 || {
    fail "no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; finish; }
wait_for_menu 1 20 || fail "no main menu ($MENU)"

# --- The settings screen: Down and Enter on the main menu.
tap Down
wait_for_menu 2 10 || fail "Down on the main menu: not on its second item ($MENU)"
tap Return
if wait_for_settings 10; then pass "Down, Enter: the two-player settings"; else fail "no settings screen"; fi
got=$(limit_shown)
if [ "$got" = 10 ]; then pass "the death limit starts at 10"; else fail "the death limit shows '$got', wanted 10"; fi

# Held Right raises it (by how much a second is the game's clock's
# business, held by the unit tests): after a second's hold, looks until
# it shows more than 10, for up to 10 s.
xdotool keydown Right sleep 1 keyup Right
t=$(($(date +%s) + 10))
while :; do
    got=$(limit_shown)
    case "$got" in none) up=0 ;; *) up=$((got - 10)) ;; esac
    [ "$up" -ge 1 ] || [ "$(date +%s)" -ge "$t" ] && break
    sleep 0.2
done
if [ "$up" -ge 1 ]; then pass "Right held: the limit rose to $got"; else fail "Right held: the limit shows '$got', wanted more than 10"; fi

# hold_to KEY BOUND: holds KEY until the limit shows BOUND (at most 40 s),
# then a second longer, and prints what it shows after the release.
hold_to() {
    xdotool keydown "$1"
    t=$(($(date +%s) + 40))
    while [ "$(limit_shown)" != "$2" ] && [ "$(date +%s)" -lt "$t" ]; do sleep 0.2; done
    sleep 1
    xdotool keyup "$1"
    sleep 0.3
    limit_shown
}

# Held Left takes it down to 0, where it stays.
got=$(hold_to Left 0)
if [ "$got" = 0 ]; then pass "Left held: the limit stops at 0"; else fail "Left held: the limit shows '$got', wanted 0"; fi

# --- The map: Down selects it; it starts on the attic (m02), and each press
# of Left or Right flips it.
tap Down
wait_for_setting map 10 || fail "Down on the limit: $SELECTED selected, not the map"
got=$(map_shown)
if [ "$got" = m02 ]; then pass "the map starts on m02"; else fail "the map starts on $got"; fi
flip() {
    tap "$1"
    wait_for_map "$2" 5
    got=$(map_shown)
    if [ "$got" = "$2" ]; then pass "$1 on the map: $2"; else fail "$1 on the map: $got, wanted $2"; fi
    # a flip holds the game for half a second, and a key pressed and let go
    # within it is never seen: the next key waits for that
    sleep 0.7
}
flip Right m01
flip Left m02
flip Right m01

# --- Start with the limit at 0: Enter does nothing (a second's look).
tap Down
wait_for_setting start 10 || fail "Down on the map: $SELECTED selected, not Start"
tap Return
sleep 1
if ! grep -qxF "ClearPole();" "$d/zapis.txt" && settings_shown; then pass "Enter on Start with limit 0 does nothing"; else
    fail "Enter on Start with limit 0 left the settings"; fi

# --- Up twice to the limit; held Right takes it up to 200, where it stays.
tap Up
wait_for_setting map 10 || fail "Up on Start: $SELECTED selected, not the map"
tap Up
wait_for_setting limit 10 || fail "Up on the map: $SELECTED selected, not the limit"
got=$(hold_to Right 200)
if [ "$got" = 200 ]; then pass "Right held: the limit stops at 200"; else fail "Right held: the limit shows '$got', wanted 200"; fi

# --- Down twice to Start; Enter starts the duel on the chosen map.
tap Down
wait_for_setting map 10 || fail "Down on the limit: $SELECTED selected, not the map"
tap Down
wait_for_setting start 10 || fail "Down on the map: $SELECTED selected, not Start"
tap Return
if wait_for_line "$d" "po loadu" 20; then
    tail -n 4 "$d/zapis.txt" >"$WORK/level-log"
    printf 'ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n' >"$WORK/level-log-expected"
    if cmp -s "$WORK/level-log" "$WORK/level-log-expected"; then pass "Enter on Start begins the duel on m01"; else
        fail "the duel's log lines differ:"; diff "$WORK/level-log-expected" "$WORK/level-log"; fi
else
    fail "Enter on Start with limit 200 did not start the duel"; cat "$d/zapis.txt" "$d/out" "$d/err"; finish
fi
level_start=$(date +%s)

# --- The score: each portrait beside its player's deaths, no countdown;
# the duel's first frame waited for (Teddy's portrait).
keyed_frame "$GAME_DIR/Gfx/hud_teddy.pcx" 0 0 60 60 "$WORK/hud_teddy.png"
t=$((level_start + 20))
while :; do
    shoot "$WORK/duel.miff"
    e=$(frame_rmse "$WORK/duel.miff" 260 10 "$WORK/hud_teddy.png")
    awk "BEGIN { exit !($e < 0.02) }" || [ "$(date +%s)" -ge "$t" ] && break
    sleep 0.1
done
portrait() {
    keyed_frame "$GAME_DIR/Gfx/$1.pcx" 0 0 60 60 "$WORK/$1.png"
    e=$(frame_rmse "$WORK/duel.miff" "$2" 10 "$WORK/$1.png")
    n=$(read_digits "$WORK/duel.miff" "$3" 10 1)
    if awk "BEGIN { exit !($e < 0.02) }" && [ "$n" = 0 ]; then pass "$1.pcx at ($2,10), deaths 0 at ($3,10)"; else
        fail "$1.pcx at ($2,10): error $e, deaths read '$n' at ($3,10)"; fi
}
portrait hud_teddy 260 320
portrait hud_sammy 540 600
got=$(read_digits "$WORK/duel.miff" 350 10 3)
if [ "$got" = "???" ]; then pass "no countdown in the duel"; else fail "a countdown in the duel: '$got'"; fi

if overlay_set on; then pass "F1 shows the grid overlay"; else fail "F1 never showed the overlay"; fi
if wait_for_stars "25,13 17,18" 5; then pass "stars on Sammy's (25,13) and Teddy's (17,18) starts"; else
    fail "stars on ($STARS), not on (25,13) and (17,18)"; fi

LOOKS="sammy sammy_dark teddy teddy_dark sammy_ghost"

# Teddy walks up with W, to the pillar.
walk_to down w "25,13 17,13" "Teddy, W: up to the pillar (17,12)"
xdotool keyup w

# Both are ghosts for 6 s, and a ghost walks through anyone; after that
# they block each other.
until=$((level_start + 30))
while :; do
    got=$(DIRECTIONS=0 drawn_as 17 13 teddy sammy_ghost)
    [ "$got" != "${got#sammy_ghost}" ] && [ "$(date +%s)" -lt "$until" ] && { sleep 0.5; continue; }
    break
done
drawn_check 17 13 "teddy 0" "after the ghost time Teddy is drawn with teddy.pcx, facing up" $LOOKS
drawn_check 25 13 "sammy 1" "after the ghost time Sammy is drawn with sammy.pcx" $LOOKS

# Teddy walks right with D along row 13, into Sammy: he stops beside him.
walk_to down d "25,13 24,13" "Teddy, D: right until Sammy's tile (25,13) refuses him"
xdotool keyup d
# Sammy steps left into Teddy's tile: refused; he turns and stays.
walk_to down Left "25,13 24,13" "Sammy, Left: Teddy's tile (24,13) refuses him"
xdotool keyup Left

# Teddy walks left with A and down with S, to the room's walls.
walk_to down a "25,13 16,13" "Teddy, A: left to the wall of column 15"
xdotool keyup a
# With Teddy gone from his side, Sammy shows the way he turned.
drawn_check 25 13 "sammy 6" "Sammy turned left by the refused step" $LOOKS
walk_to down s "25,13 16,19" "Teddy, S: down to the wall of row 20"
xdotool keyup s
drawn_check 16 19 "teddy 4" "Teddy facing down" $LOOKS

# --- Esc goes back to the main menu and, held on, to its quit item.
xdotool keydown Escape
if wait_for_menu 3 10; then pass "Esc: back on the main menu, on quit"; else fail "Esc: no main menu on quit (item, error: $MENU)"; fi
xdotool keyup Escape
tap Return
i=0
while [ ! -s "$d/status" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
status=$(cat "$d/status" 2>/dev/null)
if [ "$status" = "$((2112 % 256))" ]; then pass "Enter on quit ends the game"; else fail "exit status '$status'"; fi
finish
