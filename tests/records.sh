#!/bin/sh
# records.sh -- a few real records of the built game, made by its own
# --record on the dummy drivers, for the replay tests and the replay fuzz
# target's seeds:
#   tests/records.sh <game folder> <sammy> <keys preload library> <out folder>
#
# Each game runs in a scratch copy of the game folder (it writes its log
# there), steered by the keys preload library, and is ended by SIGTERM,
# which ends it after the pass under way: each record ends with its end
# item (status 2112).
#   menu.rec    the main menu, no key
#   garden.rec  films off; Enter twice into the garden, Sammy walked right
#               and up, one F9 screenshot
#   film.rec    films on; Enter twice into the intro film
set -e
game="$1"; sammy="$2"; preload="$3"; out="$4"
[ -n "$out" ] || { echo "usage: $0 <game folder> <sammy> <keys preload> <out folder>" >&2; exit 2; }
mkdir -p "$out"
work="$(mktemp -d "${TMPDIR:-/tmp}/sammy-records.XXXXXX")"
trap 'rm -rf "$work"' EXIT

# record NAME FILMS PRESSES SECONDS
record() {
    d="$work/$1"
    mkdir -p "$d"
    cp -r "$game/data" "$d/data"
    ln -s "$game/Gfx" "$d/Gfx"
    ln -s "$game/sfx" "$d/sfx"
    sed -i "s/^\(Filmy[^:]*\): *[01]/\1: $2/" "$d/data/opt.txt"
    (cd "$d" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_PRELOAD="$preload" SAMMY_PRESS="$3" \
        timeout -s TERM "$4" "$sammy" --record "$d/$1.rec" >"$d/out" 2>&1) || true
    # Ended by the signal with its end item: the last ten bytes.
    if [ "$(tail -c 10 "$d/$1.rec" | head -c 1 | od -An -tx1 | tr -d ' ')" != d9 ]; then
        echo "records.sh: $1.rec has no end item" >&2
        cat "$d/out" >&2
        exit 1
    fi
    cp "$d/$1.rec" "$out/$1.rec"
}

record menu 0 "" 2 &
p1=$!
record garden 0 "200-260:13,600-660:13,1000-2500:275,2600-2600:290,2700-3500:273" 3 &
p2=$!
record film 1 "200-260:13,600-660:13" 3 &
p3=$!
status=0
for p in $p1 $p2 $p3; do wait "$p" || status=1; done
exit $status
