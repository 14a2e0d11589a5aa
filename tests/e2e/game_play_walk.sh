#!/bin/sh
# game_play_walk.sh -- a single-player game on "m01" under a real X server,
# driven by real key presses: Sammy walks in all eight directions and is
# stopped by walls, by the map's edge and by the tiles only enemies may
# enter; he is a ghost at first and drawn dark on shade; his footsteps are
# heard and standing is silent; the countdown runs down; F9 writes
# screenshots; Esc goes back to the main menu, which, with Esc still held,
# lands on the quit item.
#
# The garden's grid is replaced by one of our own (below), so that every
# walk ends on a tile we know; the background picture is the shipped one.
# The object file is emptied: no scene object, no bonus and no hazard gets
# in the way.
. "$(dirname "$0")/lib.sh"

d="$WORK/game"
make_folder "$d"

# Our grid, '.' for floor. A room of columns 24-31 (its right side is the
# map's edge), rows 8-16, with single wall tiles ("pillars") that end the
# straight walks where a diagonal may go on; a corridor down column 24 to
# row 21 above the enemy-only tile (24, 22); one shade tile at (24, 14). Row
# 23 is solid, so nothing can come up from below the map.
tr '.' ' ' >"$d/data/m01.txt" <<'EOF'
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
00000000000000000000000000000000
000000000000000000000000.......0
000000000000000000000000........
000000000000000000000000.0......
000000000000000000000000........
000000000000000000000000........
0000000000000000000000000.......
000000000000000000000000/......0
000000000000000000000000........
000000000000000000000000.0......
000000000000000000000000.0000000
000000000000000000000000.0000000
000000000000000000000000.0000000
000000000000000000000000.0000000
000000000000000000000000.0000000
000.000000000000.0000000.0000000
00000000000000000000000000000000
EOF
printf '// no scene objects in this test\n' >"$d/data/m01_o.txt"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=20
start_xvfb
start_game "$d"
wait_for_log "$d" 11 20 || {
    fail "no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; finish; }
wait_for_menu 1 20 || { fail "no main menu ($MENU)"; finish; }

# --- Into the garden: Enter on the main menu, Enter on "Hrát".
tap Return
sleep 0.6
tap Return
if wait_for_line "$d" "po loadu" 20; then
    tail -n 4 "$d/zapis.txt" >"$WORK/level-log"
    printf 'ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n' >"$WORK/level-log-expected"
    if cmp -s "$WORK/level-log" "$WORK/level-log-expected"; then pass "Enter, Enter starts m01"; else
        fail "the level's log lines differ:"; diff "$WORK/level-log-expected" "$WORK/level-log"; fi
else
    fail "Enter, Enter did not start a level"; cat "$d/zapis.txt" "$d/out" "$d/err"; finish
fi
level_start=$(date +%s)

# The level's first frame, waited for: the countdown on the HUD.
until=$((level_start + 20))
while :; do
    shoot "$WORK/shot.miff"
    first_count=$(read_digits "$WORK/shot.miff" 350 10 3)
    case "$first_count" in *[!0-9]*|"") ;; *) break ;; esac
    [ "$(date +%s)" -ge "$until" ] && break
    sleep 0.1
done

# The pictures Sammy may be drawn with.
SAMMY_LOOKS="sammy sammy_dark sammy_ghost"

# A new player is a ghost for the blue time (8 s); Sammy starts facing
# up-right.
drawn_check 25 13 "sammy_ghost 1" "Sammy starts as a ghost facing up-right" $SAMMY_LOOKS

# --- The countdown: the seconds left of the garden's five minutes, 280 to
# 300 this soon after the start.
case "$first_count" in *[!0-9]*|"") first_ok=no ;; *) [ "$first_count" -ge 280 ] && [ "$first_count" -le 300 ] && first_ok=yes || first_ok=no ;; esac
if [ "$first_ok" = yes ]; then pass "the countdown shows $first_count at the start"; else
    fail "the countdown shows '$first_count' at the start, not 280 to 300"; fi

if overlay_set on; then pass "F1 shows the grid overlay"; else fail "F1 never showed the overlay"; fi

if wait_for_stars "25,13" 5; then pass "Sammy's star on his start (25,13)"; else fail "Sammy's star on '$STARS', not on (25,13)"; fi

# begun FROM TO: the sounds that began between two sizes of the disk audio
# file, one name a line, leaving out the cats' cry: cats come in below the
# map every 6 s (and stay there, as row 23 is solid) whatever Sammy does.
begun() {
    sounds_heard "$d/audio.raw" | awk -v from="$1" -v to="$2" '$1 >= from && $1 < to && $2 != "cat_spawn" { print $2 }'
}

# A second of standing before walking is silent. The window opens two
# buffers past the disk audio's size now, beyond all that was asked for
# before (the menu's confirmation), and closes two buffers past its size a
# second later, beyond all that was asked for until then.
before=$(audio_bound "$d/audio.raw") || fail "the disk audio stopped growing"
sleep 1
got=$(begun "$before" "$(audio_bound "$d/audio.raw")")
if [ -z "$got" ]; then pass "silence while Sammy stands"; else
    fail "sound while Sammy stands at the start:" $got; fi

before=$(audio_size "$d/audio.raw")
walk_to down Up "25,11" "up to the pillar (25,10)"
got=$(begun "$before" "$(audio_bound "$d/audio.raw")" | grep -c '^step_sand')
if [ "$got" -gt 0 ]; then pass "footsteps heard while walking ($got steps)"; else
    fail "no footsteps while walking"; fi
walk_to down Right "28,8" "up-right to the wall of row 7"
walk_to up Up "30,8" "right to the pillar (31,8)"
walk_to down Down "31,9" "down-right to the edge of the map"
walk_to up Right "31,13" "down to the pillar (31,14)"
walk_to down Left "28,16" "down-left to the wall of row 17"
walk_to up Down "26,16" "left to the pillar (25,16)"

# Standing after the walks is silent again: a second's window as above,
# opened past the last step's sound.
before=$(audio_bound "$d/audio.raw") || fail "the disk audio stopped growing"
sleep 1
got=$(begun "$before" "$(audio_bound "$d/audio.raw")")
if [ -z "$got" ]; then pass "silence after the walk"; else
    fail "sound while Sammy stands after walking:" $got; fi

# The ghost time is over 8 s after the start; on floor Sammy is drawn with
# his own picture, facing the way he last walked (left).
until=$((level_start + 30))
while :; do
    got=$(DIRECTIONS=6 drawn_as 26 16 sammy sammy_ghost)
    [ "$got" != "${got#sammy_ghost}" ] && [ "$(date +%s)" -lt "$until" ] && { sleep 0.5; continue; }
    break
done
drawn_check 26 16 "sammy 6" "on floor, after the ghost time: sammy.pcx facing left" $SAMMY_LOOKS

walk_to down Up "24,14" "up-left to the wall of column 23"
# Letting go of Left leaves Up, into the wall (24,13): he turns and stays.
walk_to up Left "24,14" "up into the wall (24,13)"
xdotool keyup Up
sleep 0.3
drawn_check 24 14 "sammy_dark 0" "on shade: sammy_dark.pcx, turned up by the refused step" $SAMMY_LOOKS

# Down column 24: the corridor ends above the enemy-only tile (24, 22).
walk_to down Down "24,21" "down column 24 to the enemy-only tile (24,22)"
xdotool keyup Down

# --- The countdown, after the walks, shows fewer seconds left.
shoot "$WORK/shot.miff"
now_count=$(read_digits "$WORK/shot.miff" 350 10 3)
case "$first_count$now_count" in *[!0-9]*) gone=-999 ;; *) gone=$((first_count - now_count)) ;; esac
if [ "$gone" -ge 1 ] && [ "$now_count" -ge 0 ]; then pass "the countdown went down from $first_count to $now_count"; else
    fail "the countdown went from '$first_count' to '$now_count'"; fi

# --- F9: one screenshot per press, snap0.bmp then snap1.bmp, each the game's
# screen as it was (the second with the overlay off).
snap_check() {
    file="$d/snap$1.bmp"
    kind=$(snap_kind "$file")
    # identify names the version: BMP3 is what SDL writes.
    case "$kind" in
    "BMP"*" 800x600") pass "F9 wrote snap$1.bmp, a BMP of 800x600" ;;
    *) fail "snap$1.bmp is '$kind'" ;;
    esac
    # Between the countdown and the bottom rows (where the cats that came
    # in below the map wander) nothing changes while Sammy stands.
    e=$(compare -metric RMSE "$file[800x420+0+80]" "$2[800x420+0+80]" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    if awk "BEGIN { exit !($e < 0.02) }"; then pass "snap$1.bmp shows the screen"; else
        fail "snap$1.bmp differs from the screen (error $e)"; fi
}
shoot "$WORK/screen0.miff"
tap F9
snap_check 0 "$WORK/screen0.miff"
if overlay_set off; then pass "F1 hides the overlay again"; else fail "F1 never hid the overlay"; fi
shoot "$WORK/screen1.miff"
tap F9
snap_check 1 "$WORK/screen1.miff"
e=$(compare -metric RMSE "$d/snap0.bmp[800x420+0+80]" "$d/snap1.bmp[800x420+0+80]" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
if awk "BEGIN { exit !($e > 0.02) }"; then pass "the two screenshots differ (overlay on, off)"; else
    fail "snap0.bmp and snap1.bmp are alike (error $e)"; fi
sleep 0.5
if [ ! -e "$d/snap2.bmp" ]; then pass "two presses, two screenshots"; else fail "a third screenshot"; fi

# --- Esc goes back to the main menu; still held, it lands on quit.
xdotool keydown Escape
if wait_for_menu 3 10; then pass "Esc: the main menu on its quit item"; else fail "Esc: the main menu shows (item, error) $MENU"; fi
xdotool keyup Escape
sleep 0.3
tap Return
i=0
while [ ! -s "$d/status" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
status=$(cat "$d/status" 2>/dev/null)
if [ "$status" = "$((2112 % 256))" ]; then pass "Enter on quit ends the game"; else fail "exit status '$status'"; fi
finish
