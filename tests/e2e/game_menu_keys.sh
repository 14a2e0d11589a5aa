#!/bin/sh
# game_menu_keys.sh -- the built game under a real X server, driven by real
# key presses: it starts full screen on the main menu, the cursor keys move
# the highlight with wrap-around and play a sound, Esc jumps to the quit item
# and Enter there ends the program with exit code 2112.
. "$(dirname "$0")/lib.sh"

d="$WORK/game"
make_folder "$d"
# The disk audio driver writes the mixed sound to a file, so the test can
# hear whether a key press played something.
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=20
start_xvfb
start_game "$d"
wait_for_log "$d" 11 20 || {
    fail "no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; echo "DISPLAY=$DISPLAY"; finish; }

if wait_for_menu 1 20; then pass "starts on item 1"; else fail "starts on (item, error) $MENU"; fi

# The screen around the menu picture is black.
import -window root -crop 80x80+0+0 +repage "$WORK/corner.png" 2>/dev/null
corner=$(convert "$WORK/corner.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info: 2>/dev/null)
if [ "$corner" = 0 ]; then pass "black around the menu"; else fail "corner not black ($corner)"; fi

# The sounds are judged by the windows of the disk audio they must begin
# in (or none may begin in), one "what|want|from|to" line each, once the
# game has quit: the mix is taken apart from the file's start, once. What
# the game asks for after a reading of the file's size begins past it,
# and what it asked for before a reading lies within two buffers past it
# (see audio_bound): a window opened before a key and closed two buffers
# past a look that showed the key's doing holds that key's sound, however
# late a starved audio thread writes it, and no sound asked for earlier.
: >"$WORK/windows"
window() { echo "$1|$2|$3|$4" >>"$WORK/windows"; }

# Half a second of nothing happening.
before=$(audio_bound "$d/audio.raw") || fail "the disk audio stopped growing"
sleep 0.5
window nothing no "$before" "$(audio_bound "$d/audio.raw")"

# press KEY ITEM SOUND: the key pressed, the highlight on ITEM, and a sound
# begun in the window (SOUND yes) or none (no).
press() {
    key="$1"; want="$2"; sound="$3"
    before=$(audio_size "$d/audio.raw")
    # Held for a moment, as a finger would: the game reads the key state
    # once a pass, and a press and release taken in together leave nothing.
    tap "$key"
    # the highlight waited for; where it must not move, a second's look
    if [ "$key" = Right ]; then sleep 1; fi
    if wait_for_menu "$want" 5; then pass "$key -> item $want"; else fail "$key -> (item, error) $MENU, wanted $want"; fi
    window "$key" "$sound" "$before" "$(audio_bound "$d/audio.raw")"
}

press Up 3 yes      # wraps from the top to the bottom
press Down 1 yes    # wraps from the bottom to the top
press Left 2 yes    # Left moves down
press Right 2 no    # Right does nothing
press Down 3 yes
press Up 2 yes
press Escape 3 no   # Esc jumps to quit
tap Return
i=0
while [ ! -s "$d/status" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
status=$(cat "$d/status" 2>/dev/null)
# exit(2112) reaches the shell as 2112 modulo 256.
if [ "$status" = "$((2112 % 256))" ]; then pass "Enter on quit ends with 2112"; GAME_PID=""; else fail "exit status '$status'"; fi

sounds_in_parts "$d/audio.raw" >"$WORK/heard"
while IFS='|' read -r what want from to; do
    got=$(awk -v from="$from" -v to="$to" '$1 >= from && $1 < to { printf "%s%s", sep, $2; sep = " " }' "$WORK/heard")
    case "$want:$got" in
    yes:?*) pass "$what plays a sound ($got)" ;;
    yes:) fail "$what played no sound" ;;
    no:) if [ "$what" = nothing ]; then pass "silence while nothing happens"; else pass "$what is silent"; fi ;;
    no:*) if [ "$what" = nothing ]; then fail "sound without a key ($got)"; else fail "$what played a sound ($got)"; fi ;;
    esac
done <"$WORK/windows"
finish
