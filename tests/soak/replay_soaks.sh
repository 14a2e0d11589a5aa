#!/bin/sh
# replay_soaks.sh -- short recorded soaks replayed twice each: every soak game
# (menus, days and duels, 10 to 30 game seconds a mode, a seed of its own)
# is recorded by the soak itself, then replayed twice by the built game with
# --replay --fast on the dummy drivers; both replays must end as recorded
# with every check agreeing, and both must end in the final state the soak
# saw. One game after another on every core; each writes its verdict into
# the work folder and the script reads them all back at the end.
#   tests/soak/replay_soaks.sh BUILD_DIR [games, default 100] [first seed, default 1]
set -u
if [ "${1:-}" = "--one" ]; then
    # One game: --one BUILD_DIR WORK SEED
    build="$2" work="$3" seed="$4"
    seconds=$(( 10 + seed % 21 ))
    record="$work/soak-$seed.rec"
    verdict="$work/verdict-$seed"
    fail() { echo "FAIL seed $seed: $*" >"$verdict"; exit 0; }
    (cd "$build/tests" && GLIBC_TUNABLES=glibc.malloc.tcache_count=0 SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
        SAMMY_SOAK_SEED="$seed" SAMMY_SOAK_SECONDS="$seconds" SAMMY_SOAK_RECORD="$record" SAMMY_SOAK_REPORT=1 \
        ./sammy_soak --gtest_brief=1 >"$work/soak-$seed.out" 2>&1) ||
        fail "the soak failed: $(grep -m1 'Failure\|broke\|FAIL' "$work/soak-$seed.out")"
    soaked="$(sed -n 's/^soak seed .*, final state \([0-9a-f]*\);.*/\1/p' "$work/soak-$seed.out")"
    [ -n "$soaked" ] || fail "the soak printed no final state"
    folder="$work/game-$seed"
    mkdir "$folder" && ln -s "$build/game/Gfx" "$build/game/sfx" "$folder/" && cp -r "$build/game/data" "$folder/data" ||
        fail "no game folder"
    for run in 1 2; do
        (cd "$folder" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$build/game/sammy" --replay "$record" --fast \
            >"$work/replay-$seed-$run.out" 2>&1)
        status=$?
        [ "$status" -eq 0 ] || fail "replay $run exited $status: $(grep -m1 'went another way\|cannot be played\|not as recorded' "$work/replay-$seed-$run.out")"
        grep -qx 'end: as recorded (status 0)' "$work/replay-$seed-$run.out" || fail "replay $run did not end as recorded"
        grep '^checks: [1-9][0-9]* agree; final state ' "$work/replay-$seed-$run.out" >"$work/checks-$seed-$run" ||
            fail "replay $run shows no checks agreeing"
    done
    cmp -s "$work/checks-$seed-1" "$work/checks-$seed-2" ||
        fail "the two replays differ: $(cat "$work/checks-$seed-1") / $(cat "$work/checks-$seed-2")"
    grep -q "final state $soaked\$" "$work/checks-$seed-1" ||
        fail "the replays end in another state than the soak's $soaked: $(cat "$work/checks-$seed-1")"
    game="$(sed -n 's/^game time \([0-9.]*\) s,.*/\1/p' "$work/replay-$seed-1.out")"
    echo "ok seed $seed: $(wc -c <"$record") bytes, $game s of game time, $(cat "$work/checks-$seed-1")" >"$verdict"
    rm -rf "$folder"
    exit 0
fi

build="$(cd "$1" && pwd)" games="${2:-100}" first="${3:-1}"
work="$(mktemp -d /tmp/sammy-soak-replays-XXXXXX)"
trap 'rm -rf "$work"' EXIT
start="$(date +%s)"
seq "$first" $(( first + games - 1 )) |
    xargs -P "$(nproc)" -I{} sh "$0" --one "$build" "$work" {}
# Every game's verdict: one missing counts as failed.
failed=0
for seed in $(seq "$first" $(( first + games - 1 ))); do
    if [ ! -f "$work/verdict-$seed" ]; then
        echo "FAIL seed $seed: no verdict"
        failed=$(( failed + 1 ))
    elif ! grep -q '^ok ' "$work/verdict-$seed"; then
        cat "$work/verdict-$seed"
        failed=$(( failed + 1 ))
    fi
done
bytes=$(cat "$work"/verdict-* | sed -n 's/^ok seed [0-9]*: \([0-9]*\) bytes.*/\1/p' | awk '{ s += $1; if ($1 > m) m = $1 } END { printf "%d bytes in all, the largest %d", s, m }')
game=$(cat "$work"/verdict-* | sed -n 's/^ok seed [0-9]*: [0-9]* bytes, \([0-9.]*\) s of game time.*/\1/p' | awk '{ s += $1 } END { printf "%.0f", s }')
echo "$games recorded soak games (seeds $first to $(( first + games - 1 )); $game s of game time; records $bytes), each replayed twice: $(( games - failed )) identical, $failed failed, in $(( $(date +%s) - start )) s on $(nproc) cores"
[ "$failed" -eq 0 ]
