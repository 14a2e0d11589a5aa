#!/bin/sh
# game_play_hazard.sh -- the garden's robotic mower on the real screen, and
# Sammy hit by it, under a real X server, driven by real key presses.
#
# The garden ("m01", its background and its mower) on a grid of our own:
# row 12, the mower's lane, open from column 19 to 25, and Sammy's start
# (25, 13) below its right end; walls everywhere else, so no cat can come
# up from below, and no bonus is brought (the object file ends with the
# mower). Sammy walks up into the lane and left to its wall, (19, 12), and
# stands: the mower is drawn on its row, comes over him and hits him, with
# sammy_hit.wav, and the HUD shows his health fallen. Which rows and
# columns its danger covers, by how much and how often it hits are the
# game's clock's business, held by the unit tests.
. "$(dirname "$0")/lib.sh"

d="$WORK/game"
make_folder "$d"
# A new player is a ghost for the blue time, and a ghost is never hurt.
sed 's/^\(Modra premie[^:]*:\).*/\1 100/' "$GAME_DIR/data/SetSin.txt" >"$d/data/SetSin.txt"
{
    r=0
    while [ "$r" -lt 24 ]; do
        case $r in
        12) echo "0000000000000000000       000000" ;;
        13) echo "0000000000000000000000000 000000" ;;
        *) echo "00000000000000000000000000000000" ;;
        esac
        r=$((r + 1))
    done
} >"$d/data/m01.txt"
# The mower is the eighth scene object: the file up to it, without the
# drop cycle after it.
sed '/^m01_mower.pcx/q' "$GAME_DIR/data/m01_o.txt" >"$d/data/m01_o.txt"
grep -q '^m01_mower.pcx' "$d/data/m01_o.txt" || { fail "no mower in the shipped m01_o.txt"; finish; }

# The mower's frames (16 of 310 x 25, drawn at (240, 300)).
f=0
while [ "$f" -lt 16 ]; do
    keyed_frame "$GAME_DIR/Gfx/m01_mower.pcx" $((f * 310)) 0 310 25 "$WORK/mower$f.png"
    f=$((f + 1))
done
# mower_shown SHOT: how much of its best-shown frame the screen shows.
mower_shown() {
    _most=0; f=0
    while [ "$f" -lt 16 ]; do
        set -- "$1" $(picture_shown "$1" 240 300 "$WORK/mower$f.png")
        awk "BEGIN { exit !($2 > $_most) }" && _most=$2
        f=$((f + 1))
    done
    echo "$_most"
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=20
start_xvfb
start_game "$d"
wait_for_log "$d" 11 20 || { fail "no start-up log"; cat "$d/err" "$d/zapis.txt"; finish; }
wait_for_menu 1 20 || { fail "no main menu ($MENU)"; finish; }
tap Return
sleep 0.4
tap Return
wait_for_line "$d" "po loadu" 20 || { fail "Enter, Enter did not start a level"; finish; }
[ "$(tail -n 2 "$d/zapis.txt" | head -n 1)" = m01.pcx ] || { fail "the level is not m01"; finish; }
# what the menus played lies before this byte of the disk audio
level_audio=$(audio_bound "$d/audio.raw") || { fail "the disk audio stopped growing"; finish; }
overlay_set on || { fail "F1 never showed the overlay"; finish; }

walk_to down Up "25,12" "Sammy, Up: into the mower's lane (25,12)"
xdotool keyup Up
# (the mower may hit him on the way: he blinks then, and his star with him)
xdotool keydown Left
if wait_for_stars "19,12" 20; then pass "Sammy, Left: along the lane to its wall, on (19,12)"; else
    fail "Sammy, Left: stars on ($STARS), never on (19,12)"; fi
xdotool keyup Left

# Looks until the HUD shows him hurt (a minute at most), and the mower.
mower=0; hurt=""
until=$(($(date +%s) + 60))
while [ "$(date +%s)" -lt "$until" ]; do
    shoot "$WORK/look.miff"
    if awk "BEGIN { exit !($mower < 0.6) }"; then mower=$(mower_shown "$WORK/look.miff"); fi
    set -- $(health_shown "$WORK/look.miff")
    if [ "$2" -le 17 ]; then hurt="$1-$2"; awk "BEGIN { exit !($mower >= 0.6) }" && break; fi
done
if awk "BEGIN { exit !($mower >= 0.6) }"; then pass "the mower drawn on its row (shown $mower)"; else
    fail "the mower never seen on its row (best shown $mower)"; fi
if [ -n "$hurt" ]; then pass "the HUD shows him hurt in the lane (health $hurt)"; else
    fail "the HUD never showed him hurt in a minute of standing in the mower's lane"; fi
# Every sound the game asked for until the last look (the hit among them)
# lies before this byte, and what the menus play on the way out after it:
# the hit's sound is mixed into the buffer after the frame that asked for
# it, which a starved audio thread writes tens of milliseconds later.
end_audio=$(audio_bound "$d/audio.raw") || fail "the disk audio stopped growing"
quit_game "$d" hazard

# (the menus' Enter and Esc play sammy_hit.wav too: only what began in the
# level counts)
sounds_in_parts "$d/audio.raw" | awk -v from="$level_audio" -v to="$end_audio" '$1 >= from && $1 < to' >"$d/heard"
echo "the sounds heard in the level but footsteps:" $(grep -v ' step_' "$d/heard" | cut -d' ' -f2)
if grep -q ' sammy_hit$' "$d/heard"; then pass "sammy_hit.wav heard in the lane"
elif grep -q ' ?$' "$d/heard" && at=$(present_in "$d/audio.raw" sammy_hit "$level_audio" "$end_audio"); then
    pass "sammy_hit.wav heard in the lane (in a thick mix, at byte $at)"
else fail "sammy_hit.wav never heard in the level"; fi
if ! grep -q ' cat_attack$' "$d/heard"; then pass "no cat bit him (none can reach the lane)"; else
    fail "cat_attack.wav heard: a cat got to the lane"; fi
finish
