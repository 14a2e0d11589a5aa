#!/bin/sh
# replay_fixture.sh -- one recorded game of tests/replays replayed by the
# built game (--replay --fast, dummy drivers) in a scratch copy of the game
# folder: its exit status, the days and duels of its report, its end and
# the state's final checksum must be those of the record's .expect.
#   replay_fixture.sh RECORD SAMMY GAME_DIR
set -u
record="$1" sammy="$2" game="$3"
expect="${record%.rec}.expect"
name="$(basename "$record")"
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
ln -s "$game/Gfx" "$game/sfx" "$scratch/" && cp -r "$game/data" "$scratch/data" || exit 1
[ -f "$expect" ] || { echo "FAIL $name: no $expect (scripts/update-replays makes it)"; exit 1; }

cd "$scratch"
SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy "$sammy" --replay "$record" --fast >report.txt 2>errors.txt
status=$?
# The report in the .expect's shape: the status, the outcome lines (two
# spaces in), the end and the final checksum.
{
    echo "exit $status"
    grep '^  ' report.txt
    grep '^end: ' report.txt
    sed -n 's/^checks: [0-9]* agree; \(final state [0-9a-f]*\)$/\1/p' report.txt
} >got.txt
grep -v '^#' "$expect" >wanted.txt
if ! diff -u wanted.txt got.txt >diff.txt; then
    echo "FAIL $name: the replay is not the recorded game"
    cat diff.txt
    echo "--- the replay's report:"
    grep -v '^ *[A-Za-z0-9_]*\.pcx \|^otevira\|^Nacit' report.txt
    cat errors.txt
    exit 1
fi
echo "ok $name: $(grep '^checks: ' report.txt); $(grep '^end: ' report.txt)"
