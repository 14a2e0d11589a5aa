#!/bin/sh
# game_play_bonuses.sh -- the bonuses of the one-player garden ("m01") on
# the real screen and in the disk audio, under real X servers, driven by
# real key presses; three games, side by side where the machine has the
# cores for it.
#
# cycle: on the shipped grid and object file, the magpie (object 10) is
# seen on a tile, a bonus lying on a tile it was seen on, and one of the
# molehill, tulips and hedgehog (objects 11 to 13) come out.
# red: Sammy takes a red bonus (pickup_red.wav, the red bar above him),
# walks a trail of bombs (seen on the trail) up a corridor, and once the
# red time is out the fire is seen on the trail and explo.wav heard.
# green: a cat stands paralysed by his ghost next to him, its mark over
# it; he takes a green bonus (pickup_green.wav, the green bar), the cat
# dies at his touch (its mark gone, cat_death.wav).
#
# Where the magpie lands, the fire's pace, the explosion sound's gate, the
# blue bonus's pace and paralysis, who dies where and when are the game's
# clock's business, held by the unit tests; here every check waits for
# what it wants to see, with a bound of a minute or so. The pictures are
# found by tests/e2e/tools/spot.cpp (the third argument), the sounds by
# taking the game's mixed sound apart (see lib.sh).
. "$(dirname "$0")/lib.sh"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=20
[ -x "$SPOT" ] || { fail "no picture finder given (third argument: '$SPOT')"; finish; }

G="$GAME_DIR/Gfx"
BACK="$G/m01.pcx"
BONUSES="$G/bonuses.pcx"

# The drop cycle as the shipped object file has it: the dropper (id 10) and
# the objects 11 to 13 it wakes, "id picture x y width height frames
# secondsPerFrame" a line.
for id in 10 11 12 13; do
    set -- $(object_line "$GAME_DIR/data/m01_o.txt" $id)
    [ $# -eq 9 ] || { fail "no object $id in the shipped m01_o.txt"; finish; }
    echo "$id $1 $2 $3 $4 $5 $7 $8"
done >"$WORK/drop-objects"
DROP_OBJECTS="$WORK/drop-objects"
read -r _ DROPPER _ _ DROPPER_W DROPPER_H DROPPER_FRAMES DROPPER_SPF <"$DROP_OBJECTS"

# heard_check NAME SOUND...: each SOUND (a file of sfx without ".wav") is
# in the game's mixed sound in the level (DIR/heard, see level_heard), or,
# where the mix was too thick to take apart, found in it by present_in.
heard_check() {
    _name=$1; shift
    for _s in "$@"; do
        if grep -q " $_s$" "$d/heard"; then pass "$_name: $_s.wav heard"
        elif grep -q ' ?$' "$d/heard" && _at=$(present_in "$d/audio.raw" "$_s" "$LEVEL_AUDIO" "$END_AUDIO"); then
            pass "$_name: $_s.wav heard (in a thick mix, at byte $_at)"
        else fail "$_name: $_s.wav never heard"; fi
    done
}

# level_heard: the sounds of the game in DIR in the level (from
# LEVEL_AUDIO, the disk audio's size when it began, to END_AUDIO, its size
# before the way out: the menus play some of the same sounds) into
# DIR/heard, and shown.
level_heard() {
    sounds_in_parts "$d/audio.raw" | awk -v from="$LEVEL_AUDIO" -v to="$END_AUDIO" '$1 >= from && $1 < to' >"$d/heard"
    echo "$1: the sounds heard in the level but footsteps:" $(grep -v ' step_' "$d/heard" | cut -d' ' -f2)
}

# into_level DIR WHAT: into_garden, and LEVEL_AUDIO, the disk audio's byte
# before which lies all that the menus played.
into_level() {
    into_garden "$1" "$2" || return 1
    LEVEL_AUDIO=$(audio_bound "$1/audio.raw") || { fail "$2: the disk audio stopped growing"; return 1; }
}

# --- The drop cycle on the shipped garden. Sammy is a ghost for good (a
# long blue time), so that the cats never bite him, and walks right to
# (30, 13), against the wall, out of the way of the objects: five tiles,
# some 1.8 s at his pace; the key is held longer, the wall ends the walk.
cycle() {
    d="$WORK/cycle"
    make_folder "$d"
    tune "$d" 2 100000
    into_level "$d" cycle || return
    hold Right 3
    tiles=""; magpie=""; bonus=""; object=""
    _until=$(($(date +%s) + 90))
    while [ "$(date +%s)" -lt "$_until" ]; do
        look "$d/shot.ppm"
        {
            echo "find $G/$DROPPER $DROPPER_W $DROPPER_H $DROPPER_FRAMES 0.55 0 0 31 23 -20 -50"
            awk 'NR > 1 { print "best '"$G"'/" $2, $5, $6, $7, 1, $3, $4, "'"$BACK"'" }' "$DROP_OBJECTS"
        } | spot "$d/shot.ppm" >"$d/answer"
        found=$(head -n 1 "$d/answer")
        case "$found" in -) ;; *) [ -n "$magpie" ] || magpie=$found ;; esac
        # an object (the second line on) shown whole
        [ -n "$object" ] || object=$(awk 'NR > 1 && $3 >= 0.8 { print NR + 9 " frame " $1; exit }' "$d/answer")
        # the bonuses on every tile the magpie has been seen on
        for tile in $(echo "$found" | awk '$1 != "-" { for (i = 1; i <= NF; i += 3) print $i }'); do
            case " $tiles " in *" $tile "*) ;; *) tiles="$tiles $tile" ;; esac
        done
        if [ -z "$bonus" ] && [ -n "$tiles" ]; then
            bonus=$(for tile in $tiles; do
                echo "best $BONUSES 25 25 10 3 $((${tile%,*} * 25)) $((${tile#*,} * 25)) $BACK"
            done | spot "$d/shot.ppm" | awk -v tiles="$tiles" 'BEGIN { split(tiles, at, " ") }
                $3 >= 0.8 { print "kind " $2 " on (" at[NR] ")"; exit }')
        fi
        [ -n "$magpie" ] && [ -n "$bonus" ] && [ -n "$object" ] && break
    done
    quit_game "$d" cycle
    if [ -n "$magpie" ]; then pass "cycle: the magpie seen on the map ($magpie)"; else fail "cycle: the magpie never seen"; fi
    if [ -n "$bonus" ]; then pass "cycle: a bonus lying where the magpie was ($bonus)"; else
        fail "cycle: no bonus seen on a tile the magpie was seen on (tiles$tiles)"; fi
    if [ -n "$object" ]; then pass "cycle: one of the molehill, tulips and hedgehog out (object $object)"; else
        fail "cycle: none of the molehill, tulips and hedgehog seen out"; fi
}

# --- The effects, each in a game of its own on a grid of our own ('.' the
# only open floor in the dropper's range, '/' shade, '0' wall) with the
# shipped dropper alone in the object file: every bonus lands on that one
# tile, D, beside Sammy's tile S, and nothing else stands in the way. The
# kind of a bonus is drawn by lot, so Sammy fetches every bonus that
# lands (a step onto D and back, so that there is never more than one) and
# the other kinds are tuned to do nothing in the way: a green time of 0
# ends the deadly touch at once, a red time of 100 s leaves bombs but never
# sets them off. Sammy is a ghost for good, so that no cat bites him.

# grid FILL AREA...: a grid of 32 x 24 tiles, all FILL ('0' a wall, '/'
# shade, '.' open floor), then each AREA, "C0-C1,R0-R1=K" or "C,R=K",
# columns C0 to C1 of rows R0 to R1 made K; '.' written as ' '.
grid() {
    awk -v fill="$1" -v areas="${*#* }" 'BEGIN {
        for (r = 0; r < 24; r++) for (c = 0; c < 32; c++) g[c, r] = fill
        n = split(areas, a, " ")
        for (i = 1; i <= n; i++) {
            split(a[i], kv, "="); split(kv[1], cr, ",")
            c0 = c1 = cr[1]; r0 = r1 = cr[2]
            if (cr[1] ~ /-/) { split(cr[1], x, "-"); c0 = x[1]; c1 = x[2] }
            if (cr[2] ~ /-/) { split(cr[2], x, "-"); r0 = x[1]; r1 = x[2] }
            for (r = r0; r <= r1; r++) for (c = c0; c <= c1; c++) g[c, r] = kv[2]
        }
        for (r = 0; r < 24; r++) { line = ""; for (c = 0; c < 32; c++) line = line (g[c, r] == "." ? " " : g[c, r]); print line }
    }'
}

# effect_folder DIR SPF: the game folder of an effect phase, its grid on
# the standard input, the shipped dropper's line with SPF seconds a frame
# its only object.
effect_folder() {
    make_folder "$1"
    cat >"$1/data/m01.txt"
    awk -v spf="$2" '$1 !~ /^\// && NF >= 10 && $2 == 10 { $9 = spf; print; exit }' "$GAME_DIR/data/m01_o.txt" >"$1/data/m01_o.txt"
}

# bars SHOT C R: the effects' bars above a player standing on (C, R): for
# the three places they stack in (from just above his head up), "row left
# right": the row of "bonuses_stats.pcx" (0 red, 1 blue, 2 green) whose
# first 20 pixels fit best, how well they fit, and how well its pixels 55
# to 75 fit (a bar still long: it shrinks from the right); "- 0 0" where
# none fits.
bars() {
    for k in 0 1 2; do
        for row in 0 1 2; do
            for f in 0 1 2 3 4 5 6 7 8 9; do
                x=$(($2 * 25 - 20)); y=$(($3 * 25 - 70 - 20 * k))
                echo "shown $G/bonuses_stats.pcx $((f * 75)) $((row * 25)) 20 25 $x $y"
                echo "shown $G/bonuses_stats.pcx $((f * 75 + 55)) $((row * 25)) 20 25 $((x + 55)) $y"
            done
        done
    done | spot "$1" | paste -d' ' - - | awk '
        { k = int((NR - 1) / 30); row = int(((NR - 1) % 30) / 10)
          if ($1 > left[k]) { left[k] = $1; at[k] = row; right[k] = 0 }
          if (row == at[k] && $1 == left[k] && $3 > right[k]) right[k] = $3 }
        END { for (k = 0; k < 3; k++) printf "%s%s %.2f %.2f", (k ? " " : ""), (left[k] >= 0.6 ? at[k] : "-"), left[k], right[k]; print "" }'
}

# has_effect KIND ROW LEFT RIGHT ...: whether the bars (see bars) show the
# effect of a bonus of KIND just taken: red the lowest bar, green any,
# blue any still whole to its end (the bar of the ghost a new player
# starts as is long too, but a tenth shorter by the time this is asked).
has_effect() {
    _kind=$1; shift
    for _slot in 1 2 3; do
        case "$_kind $1" in
        "0 0") [ "$_slot" = 1 ] && return 0 ;;
        "1 1") awk "BEGIN { exit !($3 >= 0.85) }" && return 0 ;;
        "2 2") return 0 ;;
        esac
        shift 3
    done
    return 1
}

# fetch WANT LIMIT: Sammy on S fetches every bonus that lands on D, for up
# to LIMIT seconds, until he has one of kind WANT (0 red, 1 blue, 2 green)
# and stands on D with it. He steps onto D (key TO_D) when he sees a bonus
# there, or when he has seen none for 4 s (a cat may stand over it), and
# back (TO_S); walls stop both walks. With JUST_DROPPED set he fetches
# only a bonus that has just landed on an empty D, so that he takes no
# more than one, and the next cannot land while he stands on D (he would
# take it too as he steps off). What he took is told by the bars
# above him on D (he may have found more than one bonus there). Each fetch
# is a line "seconds kind after" of DIR/fetches: the time of the step onto
# D, from START; the kind seen on top ("?" if none was seen); how much of
# a bonus D shows once he is back ("-" if he stays). A bonus of kind WANT
# that landed while he stood on D is taken as he steps back: then a line
# "seconds back -" follows, and he steps onto D once more. ON_D keeps the
# bars that showed he had it (on D, or on S if he took it stepping back:
# a cat next to D may stand over his bars there). True when he got one.
fetch() {
    _until=$(awk "BEGIN { printf \"%.3f\", $(now) + $2 }")
    _last=$(now)
    while awk "BEGIN { exit !($(now) < $_until) }"; do
        look "$d/fetch.ppm"
        set -- "$1" "$2" $(echo "best $BONUSES 25 25 10 3 $((DC * 25)) $((DR * 25)) $BACK" | spot "$d/fetch.ppm")
        _seen=""
        if awk "BEGIN { exit !($5 >= 0.7) }"; then _seen=$4
        elif [ -z "${JUST_DROPPED:-}" ] && awk "BEGIN { exit !($(now) - $_last > 4) }"; then _seen="?"; fi
        if [ -n "${JUST_DROPPED:-}" ]; then
            _was=${_empty:-no}
            if awk "BEGIN { exit !($5 < 0.3) }"; then _empty=yes; else _empty=no; fi
            [ -n "$_seen" ] && [ "$_was" = yes ] || continue
        fi
        [ -n "$_seen" ] || continue
        _last=$(now)
        hold "$TO_D" "$HOLD"
        _at=$(awk "BEGIN { printf \"%.2f\", $_last - $START }")
        look "$d/fetch.ppm"
        ON_D=$(bars "$d/fetch.ppm" "$DC" "$DR")
        # shellcheck disable=SC2086
        if has_effect "$1" $ON_D; then echo "$_at $_seen -" >>"$d/fetches"; return 0; fi
        hold "$TO_S" "$HOLD"
        look "$d/fetch.ppm"
        _on_s=$(bars "$d/fetch.ppm" "$SC" "$SR")
        set -- "$1" "$2" $(echo "best $BONUSES 25 25 10 3 $((DC * 25)) $((DR * 25)) $BACK" | spot "$d/fetch.ppm")
        echo "$_at $_seen $5" >>"$d/fetches"
        if awk "BEGIN { exit !($5 < 0.3) }"; then _empty=yes; else _empty=no; fi
        # one that landed while he stood on D, taken as he stepped off
        # shellcheck disable=SC2086
        if has_effect "$1" $_on_s; then
            echo "$(awk "BEGIN { printf \"%.2f\", $(now) - $START }") back -" >>"$d/fetches"
            hold "$TO_D" "$HOLD"
            ON_D=$_on_s
            return 0
        fi
    done
    return 1
}

# --- Blue and green: a pocket of two tiles, S (Sammy's start, 25, 13) and
# D right of it, at the foot of a corridor up column 25 to row 2; the cats
# come from the bottom rows round by column 29 and row 2 and down the
# corridor, one behind the other, so that one of them, on (25, 12), is next
# to S and D. Walls stop every walk: on D (27, 13), on S (24, 13), at the
# top (25, 1) and back on S (25, 14).
pocket_grid() { grid 0 1-30,16-23=/ 29,2-15=/ 25-28,2=/ 25,3-12=/ 25,13=/ 26,13=.; }

# mark_in SHOT: where the paralysis mark is shown over an enemy in column
# 25 (the corridor): "x y frame shown" ("-" if nowhere). An enemy
# paralysed in the middle of a step has its mark at 2, -90 from its pixel
# point between two tiles.
mark_in() {
    echo "scan $G/paralized.pcx 25 50 1 0.6 $((25 * 25 + 2)) -40 $((25 * 25 + 2)) $((13 * 25 - 90)) 1" | spot "$1"
}

# --- Red: the grid: S is Sammy's start (25, 13), D left of it; walls stop
# him on D (23, 13) and on S (26, 13). From D he walks up the corridor of
# column 24 to its end, leaving a bomb on every tile, and stands on (24, 4)
# until the red time is out: the fire starts under him and runs down the
# trail.
RED_MS=8000
red() {
    d="$WORK/red"
    grid 0 1-30,1-23=/ 24,13=. 23,13=0 26,13=0 23-25,3=0 23,4-12=0 25,4-12=0 | effect_folder "$d" "$DROPPER_SPF"
    tune "$d" 1 $RED_MS
    tune "$d" 2 100000
    tune "$d" 3 0
    DC=24; DR=13; SC=25; SR=13; TO_D=Left; TO_S=Right; HOLD=0.35
    : >"$d/fetches"
    into_level "$d" red || return
    fetch 0 90 || { fail "red: no red bonus in 90 s ($(wc -l <"$d/fetches") fetched)"; quit_game "$d" red; return; }
    # shellcheck disable=SC2086
    set -- $ON_D
    if [ "$1" = 0 ]; then pass "red: the red bar above him, lowest ($ON_D)"; else fail "red: the lowest bar above him is not the red one ($ON_D)"; fi
    hold Up 1.5
    overlay_set on || { fail "red: F1 never showed the overlay"; return; }
    # Looks until the fire shows on the trail (from (24, 4) down to D, in
    # the order the game draws them), bombs looked for on it meanwhile.
    trail="24,5 24,6 24,7 24,8 24,9 24,10 24,11 24,12 24,13"
    bombs=""; fire=""
    _until=$(($(date +%s) + RED_MS / 1000 + 30))
    while [ "$(date +%s)" -lt "$_until" ]; do
        look "$d/shot.ppm"
        {
            printf 'layered 0.4 %s 96 96 14 %d %d' "$G/explo.pcx" $((24 * 25 - 36)) $((4 * 25 - 33))
            for tile in $trail; do printf ' %d %d' $((${tile%,*} * 25 - 36)) $((${tile#*,} * 25 - 33)); done
            echo
            for tile in $trail; do echo "shown $G/znacka.pcx 0 0 25 25 $((${tile%,*} * 25)) $((${tile#*,} * 25))"; done
        } | spot "$d/shot.ppm" >"$d/answer"
        burning=$(head -n 1 "$d/answer" | awk '{ for (i = 1; i <= NF; i += 2) if ($i >= 0) n++; print n + 0 }')
        [ "$burning" -gt 0 ] && fire="$burning of its 10 tiles burning"
        [ -n "$bombs" ] || bombs=$(awk 'NR > 1 && $1 >= 0.9 { n++ } END { if (n) print n }' "$d/answer")
        # The explosion sound is asked for as a burning tile sets off the
        # next bomb (from its third frame on): two tiles burning.
        [ "$burning" -ge 2 ] && break
    done
    # every sound asked for until the look that saw the fire spread (the
    # explosion sound among them), and none of the way out
    END_AUDIO=$(audio_bound "$d/audio.raw") || fail "red: the disk audio stopped growing"
    quit_game "$d" red
    if [ -n "$bombs" ]; then pass "red: bombs on the trail ($bombs of its tiles below him in one look)"; else
        fail "red: no bomb seen on the trail below him"; fi
    if [ -n "$fire" ]; then pass "red: the fire on the trail ($fire)"; else fail "red: no fire seen on the trail"; fi
    level_heard red
    heard_check red pickup_red explo
}

# --- Green. Sammy is a ghost for good: the cat that comes down the
# corridor stops, paralysed, within his reach, its mark over it; then he
# fetches bonuses until a green one, and the cat dies at his touch.
green() {
    d="$WORK/green"
    pocket_grid | effect_folder "$d" "$DROPPER_SPF"
    tune "$d" 1 100000
    tune "$d" 2 100000
    tune "$d" 3 60000
    tune "$d" 4 25
    DC=26; DR=13; SC=25; SR=13; TO_D=Right; TO_S=Left; HOLD=0.45
    : >"$d/fetches"
    into_level "$d" green || return
    overlay_set on || { fail "green: F1 never showed the overlay"; return; }
    mark="-"
    _until=$(($(date +%s) + 60))
    while [ "$mark" = "-" ] && [ "$(date +%s)" -lt "$_until" ]; do
        look "$d/shot.ppm"
        mark=$(mark_in "$d/shot.ppm")
    done
    [ "$mark" != "-" ] || { fail "green: no cat paralysed next to Sammy in 60 s"; quit_game "$d" green; return; }
    pass "green: a paralysed cat next to him, its mark over it ($mark)"
    set -- $mark
    markX=$1; markY=$2
    fetch 2 90 || { fail "green: no green bonus in 90 s ($(wc -l <"$d/fetches") fetched)"; quit_game "$d" green; return; }
    # shellcheck disable=SC2086
    if has_effect 2 $ON_D; then pass "green: the green bar above him ($ON_D)"; else fail "green: no green bar above him ($ON_D)"; fi
    hold "$TO_S" "$HOLD"
    gone=""
    _until=$(($(date +%s) + 10))
    while [ -z "$gone" ] && [ "$(date +%s)" -lt "$_until" ]; do
        look "$d/shot.ppm"
        gone=$(echo "shown $G/paralized.pcx 0 0 25 50 $markX $markY" | spot "$d/shot.ppm" | awk '$1 < 0.2 { print $1 }')
    done
    # every sound asked for until the look that saw the mark gone (the
    # cat's death among them), and none of the way out
    END_AUDIO=$(audio_bound "$d/audio.raw") || fail "green: the disk audio stopped growing"
    quit_game "$d" green
    if [ -n "$gone" ]; then pass "green: the cat's mark gone once he has the green"; else
        fail "green: the cat's mark still there 10 s after he took the green"; fi
    level_heard green
    heard_check green pickup_green cat_death
}

# SAMMY_E2E_PHASES="red green" runs only those.
for p in ${SAMMY_E2E_PHASES:-green red cycle}; do phase "$p" "$p"; done
wait_phases
finish
