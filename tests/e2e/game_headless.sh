#!/bin/sh
# game_headless.sh -- the built game on SDL's dummy drivers: a normal start,
# and starts with a file taken away, each with its message and exit code.
. "$(dirname "$0")/lib.sh"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy

# A normal start writes the eight start-up lines and keeps running.
normal_start() {
    d="$WORK/normal"
    make_folder "$d"
    (cd "$d" && exec "$SAMMY" >"$d/out" 2>"$d/err") &
    GAME_PID=$!
    runtime_check "$GAME_PID" "the normal start"
    if wait_for_log "$d" 11 20; then
        sleep 0.5
        if kill -0 "$GAME_PID" 2>/dev/null; then pass "normal start keeps running"; else fail "normal start ended"; fi
        expected_startup_log >"$d/expected"
        if cmp -s "$d/expected" "$d/zapis.txt"; then pass "normal start log"; else
            fail "normal start log differs:"; diff "$d/expected" "$d/zapis.txt"; fi
    else
        fail "normal start: no full start-up log"; cat "$d/zapis.txt" "$d/err"
    fi
    kill -9 "$GAME_PID" 2>/dev/null; wait "$GAME_PID" 2>/dev/null; GAME_PID=""
}

# missing NAME FILE STATUS STREAM TEXT: start without FILE; the game must end
# with STATUS (the exit code as the shell sees it, modulo 256) and TEXT must
# appear on STREAM (err, out or log).
missing() {
    name="$1"; file="$2"; status="$3"; stream="$4"; text="$5"
    d="$WORK/$name"
    make_folder "$d"
    rm -rf "${d:?}/$file"
    (cd "$d" && timeout -s KILL 30 "$SAMMY" >"$d/out" 2>"$d/err")
    got=$?
    [ "$stream" = log ] && stream=zapis.txt
    if [ "$got" -eq "$status" ]; then pass "$name: exit status $got"; else fail "$name: exit status $got, wanted $status"; fi
    if [ -z "$text" ]; then
        if [ ! -s "$d/$stream" ]; then pass "$name: nothing on $stream"; else fail "$name: $stream not empty"; cat "$d/$stream"; fi
    elif grep -qF "$text" "$d/$stream"; then pass "$name: '$text'"; else
        fail "$name: '$text' not on $stream"; cat "$d/out" "$d/err" "$d/zapis.txt" 2>/dev/null; fi
}

# The checks run side by side (each missing file costs the game's pause);
# each job's failures land in the shared list that finish counts, and every
# job is waited for.
pids=""
normal_start & pids="$pids $!"
# Missing files end the program with their code: 963, 501 and 2 (the shell
# sees exit codes modulo 256: 195, 245, 2).
missing cursor "Gfx/cursor.bmp" 195 err 'Obrazek "Gfx\cursor.bmp" nebyl nalezen' & pids="$pids $!"
missing options "data/opt.txt" 245 err "" & pids="$pids $!"
missing menu_sound "sfx/menu.wav" 2 log 'Zvuk sfx\menu.wav nebyl nahran.' & pids="$pids $!"
missing font "Gfx/font_white_large.pcx" 195 err 'Obrazek "Gfx\font_white_large.pcx" nebyl nalezen' & pids="$pids $!"
missing bonus_shadow "Gfx/bonus_shadow.bmp" 195 err 'Obrazek "Gfx\bonus_shadow.bmp" nebyl nalezen' & pids="$pids $!"
for p in $pids; do
    wait "$p" || fail "a background check ended with status $?"
done

# With sound switched off, no sound file is needed at all.
d="$WORK/nosound"
make_folder "$d"
rm -rf "$d/sfx"
printf 'Bez zvuku: 1\nHlasitost: 80\nFilmy: 0\n' >"$d/data/opt.txt"
(cd "$d" && exec "$SAMMY" >"$d/out" 2>"$d/err") &
GAME_PID=$!
runtime_check "$GAME_PID" "the start without sound"
# its start-up log waited for, then three seconds of running
wait_for_log "$d" 3 20
sleep 3
if kill -0 "$GAME_PID" 2>/dev/null; then pass "no sound, no sfx folder: keeps running"; else fail "no sound: the game ended"; cat "$d/err"; fi
printf 'LoadOpt();\ninit_audio();\nLoadAudio();\n' >"$d/expected"
if cmp -s "$d/expected" "$d/zapis.txt"; then pass "no sound: log without audio lines"; else fail "no sound log"; cat "$d/zapis.txt"; fi

finish
