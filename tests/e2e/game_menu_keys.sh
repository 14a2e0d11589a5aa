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
(cd "$d" && { "$SAMMY" >"$d/out" 2>"$d/err" & echo $! >"$d/pid"; wait $!; echo $? >"$d/status"; }) &
while [ ! -s "$d/pid" ]; do sleep 0.05; done
GAME_PID=$(cat "$d/pid")
wait_for_log "$d" 11 20 || {
    fail "no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; echo "DISPLAY=$DISPLAY"; finish; }
sleep 1

# Whether the mixer wrote any sound since byte offset $1 of the audio file.
sound_since() {
    tail -c +"$(($1 + 1))" "$d/audio.raw" | tr -d '\000' | wc -c
}

size_now() { stat -c %s "$d/audio.raw" 2>/dev/null || echo 0; }

# The screen around the menu picture is black.
import -window root -crop 80x80+0+0 +repage "$WORK/corner.png" 2>/dev/null
corner=$(convert "$WORK/corner.png" -format '%[fx:maxima.r+maxima.g+maxima.b]' info: 2>/dev/null)
if [ "$corner" = 0 ]; then pass "black around the menu"; else fail "corner not black ($corner)"; fi

if wait_for_menu 1 10; then pass "starts on item 1"; else fail "starts on (item, error) $MENU"; fi

before=$(size_now)
sleep 0.5
if [ "$(sound_since "$before")" -eq 0 ]; then pass "silence while nothing happens"; else fail "sound without a key"; fi

# key EXPECTED: press, check the highlight and that a sound played.
press() {
    key="$1"; want="$2"; sound="$3"
    before=$(size_now)
    # Held for a moment, as a finger would: the game reads the key state
    # once a pass, and a press and release taken in together leave nothing.
    tap "$key"
    # the highlight waited for; where it must not move, a second's look
    if [ "$key" = Right ]; then sleep 1; fi
    if wait_for_menu "$want" 5; then pass "$key -> item $want"; else fail "$key -> (item, error) $MENU, wanted $want"; fi
    # the mixer's buffers reach the disk a little after the sound began:
    # a sound is waited for, silence listened to for a second
    if [ "$sound" = yes ]; then
        i=0
        while [ "$(sound_since "$before")" -eq 0 ] && [ "$i" -lt 30 ]; do sleep 0.1; i=$((i + 1)); done
        # and let it die away before the next key
        sleep 0.5
    else
        sleep 1
    fi
    heard=$(sound_since "$before")
    if [ "$sound" = yes ] && [ "$heard" -gt 0 ]; then pass "$key plays a sound"; fi
    if [ "$sound" = yes ] && [ "$heard" -eq 0 ]; then fail "$key played no sound"; fi
    if [ "$sound" = no ] && [ "$heard" -eq 0 ]; then pass "$key is silent"; fi
    if [ "$sound" = no ] && [ "$heard" -gt 0 ]; then fail "$key played a sound"; fi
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
if [ "$status" = "$((2112 % 256))" ]; then pass "Enter on quit ends with 2112"; else fail "exit status '$status'"; fi
finish
