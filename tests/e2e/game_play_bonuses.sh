#!/bin/sh
# game_play_bonuses.sh -- the drop cycle, the bonuses and their effects in
# the single-player garden ("m01") under real X servers, driven by real key
# presses; four games side by side.
#
# cycle: on the shipped grid and object file, the dropper (object 10) lands
# on open tiles of columns 2-29, rows 2-21 only, plays, puts a bonus down
# on its tile, and one of the objects 11 to 13 opens, closes and is gone
# before the dropper comes again.
# red: Sammy takes a red bonus (its sound, its bar lowest above him,
# shrinking), leaves a bomb on every tile he walks, and when the red time
# runs out (73/75 of it) the tile under him goes off and the fire runs back
# along the trail tile by tile, 160 ms or more apart, with the explosion
# sound through its gate; cats next to the burning trail die.
# blue: with a blue bonus a step takes half the time, he walks through a
# cat, and the cat he touches is paralysed (its mark over it) and stays put
# for the paralysis time.
# green: a cat within his reach dies at his touch once he has a green one.
#
# The pictures are found by tests/e2e/tools/spot.cpp (the third argument),
# the sounds by taking the game's mixed sound apart (see lib.sh).
. "$(dirname "$0")/lib.sh"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=20
# SAMMY_E2E_KEEP=DIR keeps each phase's folder there, with every look at
# the screen, to be looked at after a run.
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
# what one phase leaves for another
SHARED="$WORK"
read -r _ DROPPER _ _ DROPPER_W DROPPER_H DROPPER_FRAMES DROPPER_SPF <"$DROP_OBJECTS"

# --- The drop cycle on the shipped garden.

# cycle_report DIR: what the looks of the drop cycle (DIR/magpie, DIR/objects,
# DIR/bonus; see cycle) show, a line a finding: "visits", "tiles-ok"
# or "tiles-bad", "plays", "drops", "opens", "closes", "wakes", "apart",
# "again", each with its evidence; "done" once all are there.
cycle_report() {
    awk -v grid="$GAME_DIR/data/m01.txt" '
        BEGIN { while ((getline line < grid) > 0) { for (c = 0; c < 32; c++) kind[c "," r] = substr(line, c + 1, 1); r++ } }
        FILENAME ~ /magpie$/ { for (i = 3; i <= NF; i += 3) if ($(i + 2) >= 0.6) { seen[$1] = $i; frame[$1] = $(i + 1) }
                               if ($1 > last) last = $1; next }
        FILENAME ~ /objects$/ { if ($5 >= 0.8) { obj[$1] = $3; objFrame[$1] = $4 } else if ($5 < 0.2) gone[$1, $3] = 1
                                if ($1 > last) last = $1; next }
        { bonus[$1, $3] = $6; kindAt[$1, $3] = $4 }
        END {
            # visits: looks with the dropper on one tile, at most one look
            # without it in between
            v = 0
            for (n = 0; n <= last; n++) {
                if (!(n in seen)) continue
                if (v == 0 || seen[n] != at[v] || n - to[v] > 2) { v++; at[v] = seen[n]; from[v] = n; frames[v] = "" }
                to[v] = n; frames[v] = frames[v] " " frame[n]
                if (!(n in first)) first[n] = v
            }
            printf "visits %d:", v
            for (k = 1; k <= v; k++) printf " (%s) looks %d-%d frames%s;", at[k], from[k], to[k], frames[k]
            print ""
            bad = ""
            for (k = 1; k <= v; k++) { split(at[k], cr, ","); c = cr[1] + 0; rr = cr[2] + 0
                if (kind[at[k]] != " " || c < 2 || c > 29 || rr < 2 || rr > 21) bad = bad " " at[k] "(" kind[at[k]] ")" }
            if (v > 0) print (bad == "" ? "tiles-ok" : "tiles-bad" bad)
            for (k = 1; k <= v; k++) {
                q = split(frames[k], f, " "); up = 1
                for (i = 2; i <= q; i++) if (f[i] < f[i - 1]) up = 0
                if (up && f[q] > f[1]) { print "plays (" at[k] ") frames" frames[k]; plays = 1; break }
            }
            # the bonus: not on the tile while the bird still carries it,
            # on it after
            for (k = 1; k <= v; k++) {
                before = -1; after = 0
                for (n = from[k]; n <= to[k]; n++) if ((n in seen) && frame[n] <= 5 && ((n, at[k]) in bonus) && bonus[n, at[k]] > before) before = bonus[n, at[k]]
                for (n = from[k]; n <= to[k] + 4; n++) if (((n, at[k]) in bonus) && bonus[n, at[k]] >= 0.8) { after = 1; got = kindAt[n, at[k]]; break }
                if (before >= 0 && before < 0.3 && after) { print "drops (" at[k] ") a bonus of kind " got " in look " n; drops = 1; break }
            }
            # between two visits one of the objects opens, then closes and
            # is gone before the next visit
            for (k = 1; k <= v; k++) {
                end = (k < v) ? from[k + 1] : last + 1
                ids = ""; opened = 0; closing = 0; seq = ""
                for (n = to[k] + 1; n < end; n++) if (n in obj) {
                    if (index(ids, " " obj[n]) == 0) ids = ids " " obj[n]
                    id = obj[n]; seq = seq " " objFrame[n]
                    if (objFrame[n] >= 6) opened = 1
                    if (opened && objFrame[n] < 6) closing = n
                }
                if (ids == "") continue
                wakes = wakes sprintf(" after (%s): %s frames%s;", at[k], ids, seq)
                if (split(ids, x, " ") > 1) two = two " after visit " k ":" ids
                if (!opened) continue
                lastSeen = 0
                for (n = to[k] + 1; n < end; n++) if (n in obj) lastSeen = n
                isGone = 0
                # (gone by the look that sees the next dropper at the latest)
                for (n = lastSeen + 1; n <= end && !isGone; n++) if ((n, id) in gone) isGone = n
                if (seq ~ /^ [0-5]/ && !sawOpening) { print "opens: object " id " frames" seq " after the dropper on (" at[k] ")"; sawOpening = 1 }
                if (closing && isGone && k < v && !sawClosing) { print "closes: object " id " frames" seq ", gone in look " isGone ", the dropper again in look " from[k + 1]; sawClosing = 1 }
            }
            print "wakes" wakes
            if (two != "") print "apart-bad" two
            # no dropper while an object is open
            clash = ""
            for (n = 0; n <= last; n++) if ((n in obj) && (n in seen)) clash = clash " " n
            print (clash == "" ? "apart" : "apart-bad looks" clash)
            if (v > 0 && bad == "" && plays && drops && sawOpening && sawClosing && clash == "" && two == "") print "done"
        }' "$1/magpie" "$1/objects" "$1/bonus"
}

# The shipped grid and object file; only the tuning is our own: Sammy a
# ghost for good (a long blue time), so that the cats never bite him. He
# walks right to (30, 13), against the wall, so that neither his bar nor
# the cats round him stand over one of the objects.
cycle() {
    d="$WORK/cycle"
    make_folder "$d"
    tune "$d" 2 100000
    into_garden "$d" cycle || return
    hold Right 1.0
    : >"$d/magpie"; : >"$d/objects"; : >"$d/bonus"
    tiles=""
    n=0
    while awk "BEGIN { exit !($(now) - $LEVEL < 40) }"; do
        look "$d/shot.ppm"
        t=$(now)
        {
            echo "find $G/$DROPPER $DROPPER_W $DROPPER_H $DROPPER_FRAMES 0.55 0 0 31 23 -20 -50"
            awk 'NR > 1 { print "best '"$G"'/" $2, $5, $6, $7, 1, $3, $4, "'"$BACK"'" }' "$DROP_OBJECTS"
        } | spot "$d/shot.ppm" >"$d/answer"
        found=$(head -n 1 "$d/answer")
        case "$found" in -) ;; *) echo "$n $t $found" >>"$d/magpie" ;; esac
        awk -v n="$n" -v t="$t" 'NR > 1 { print n, t, NR + 9, $1, $3, $4 }' "$d/answer" >>"$d/objects"
        [ -n "${SAMMY_E2E_KEEP:-}" ] && cp "$d/shot.ppm" "$d/shot-$n.ppm"
        # the bonuses on every tile the dropper has been seen on
        for tile in $(echo "$found" | awk '$1 != "-" { for (i = 1; i <= NF; i += 3) print $i }'); do
            case " $tiles " in *" $tile "*) ;; *) tiles="$tiles $tile" ;; esac
        done
        for tile in $tiles; do
            echo "best $BONUSES 25 25 10 3 $((${tile%,*} * 25)) $((${tile#*,} * 25)) $BACK"
        done | spot "$d/shot.ppm" | awk -v n="$n" -v t="$t" -v tiles="$tiles" \
            'BEGIN { split(tiles, at, " ") } { print n, t, at[NR], $2, $1, $3, $4 }' >>"$d/bonus"
        n=$((n + 1))
        [ $((n % 5)) -eq 0 ] && cycle_report "$d" | grep -qx done && break
    done
    quit_game "$d" cycle
    [ -n "${SAMMY_E2E_KEEP:-}" ] && cp -r "$d" "$SAMMY_E2E_KEEP/"
    cycle_report "$d" >"$d/report"
    echo "cycle: $n looks in $(awk "BEGIN { printf \"%.1f\", $(now) - $LEVEL }") s"
    sed 's/^/cycle:   /' "$d/report"
    got=$(grep '^visits' "$d/report")
    case "$(grep '^tiles' "$d/report")" in
    tiles-ok) pass "cycle: the dropper seen only on open tiles of columns 2-29, rows 2-21 (${got%%:*})" ;;
    tiles-bad*) fail "cycle: the dropper seen on other tiles:$(grep '^tiles' "$d/report" | cut -d' ' -f2-)" ;;
    *) fail "cycle: the dropper never seen" ;;
    esac
    for what in plays drops opens closes; do
        got=$(grep "^$what" "$d/report")
        case "$what" in
        plays) want="the dropper plays (its frames change)" ;;
        drops) want="the dropper puts down a bonus on its tile, not there while it carries it" ;;
        opens) want="one of the objects 11 to 13 opens once the dropper is gone" ;;
        closes) want="the object closes and is gone before the dropper comes again" ;;
        esac
        if [ -n "$got" ]; then pass "cycle: $want: ${got#* }"; else fail "cycle: not seen: $want"; fi
    done
    if grep -qx apart "$d/report" && ! grep -q '^apart-bad' "$d/report"; then
        pass "cycle: never the dropper while an object is open, never two objects between two drops"; else
        fail "cycle: $(grep '^apart-bad' "$d/report" | tr '\n' ' ')"; fi
}

# --- The effects, each in a game of its own on a grid of our own ('.' the
# only open floor in the dropper's range, '/' shade, '0' wall) with the
# shipped dropper alone in the object file: every bonus lands on that one
# tile, D, beside Sammy's tile S, and nothing else stands in the way. The
# kind of a bonus is drawn by lot, so Sammy fetches every bonus that
# lands (a step onto D and back, so that there is never more than one) and
# the other kinds are tuned to do nothing in the way: a blue time of 0
# ends the ghost before his next step, a green one of 0 the deadly touch,
# and a red time of 100 s leaves bombs but never sets them off. Where a
# cat must not bite him while he waits, he is a ghost for good.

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

# taken_check NAME KIND: the last bonus fetched (see fetch), of KIND,
# sounded with its own pick-up sound as Sammy stepped onto D. TOOK is the
# time of that sound.
taken_check() {
    at=$(tail -n 1 "$d/fetches" | cut -d' ' -f1)
    # taken stepping back off D: heard between that fetch and this line
    grep -q ' back -$' "$d/fetches" && at=$(tail -n 2 "$d/fetches" | head -n 1 | cut -d' ' -f1)
    case $2 in 0) want=pickup_red ;; 1) want=pickup_blue ;; 2) want=pickup_green ;; esac
    heard=$(awk -v at="$at" -v want="$want" '$2 == want && $1 >= at - 0.3 && $1 <= at + 1.6 { print $1; exit }' "$d/heard")
    if [ -n "$heard" ]; then pass "$1: $want.wav as he fetches it from D at $at s (heard at $heard s)"; TOOK=$heard; else
        fail "$1: no $want.wav as he fetches it from D at $at s"; TOOK=$at; fi
}

# fire_report LOOKS LAST: the chain along the trail from the looks' "fire"
# fields (see red): for each place (from the first tile to burn), the
# start of its explosion as each look tells it (the look's time less its
# frame's 80 ms, less half a frame); a line "place seconds looks" each,
# the median, from START. Then "order ok" or "order bad ...": in every
# look each tile of the trail (places 0 to LAST) at a frame at least 2
# below the one before it (set off 160 ms or more later), wherever both
# are told; one look may show a tile only one frame below the one before
# it (a busy machine may stop the game for a frame's time between drawing
# the two), and is named on a line of its own.
fire_report() {
    awk -v t0="$START" -v trail="$2" '{
        for (i = 4; i <= NF && $i != "fire"; i++) {}
        k = 0
        for (i = i + 1; i <= NF && $i != "bombs"; i += 2) {
            if ($i >= 0) { s = $2 - t0 - 0.08 * $i - 0.04; est[k] = est[k] " " s; seen[k]++
                           if (k <= trail && (k - 1) in f && f[k - 1] >= 0 && f[k - 1] - $i < 2) {
                               w = sprintf(" look %d: tile %d frame %d, tile %d frame %d;", $1, k - 1, f[k - 1], k, $i)
                               if (f[k - 1] - $i < 1) bad = bad w; else { short++; shortly = shortly w } } }
            f[k] = $i; k++
        }
        delete f
        places = k
    }
    END {
        for (k = 0; k < places; k++) {
            if (!seen[k]) { print k, "-", 0; continue }
            n = split(est[k], v, " ")
            for (a = 1; a <= n; a++) for (b = a + 1; b <= n; b++) if (v[b] < v[a]) { x = v[a]; v[a] = v[b]; v[b] = x }
            printf "%d %.3f %d\n", k, (n % 2) ? v[(n + 1) / 2] : (v[n / 2] + v[n / 2 + 1]) / 2, n
        }
        if (short > 1) bad = bad shortly
        print (bad == "" ? "order ok" : "order bad" bad)
        if (short == 1) print "one look a frame short:" shortly
    }' "$1"
}

# --- Red: the bombs, the chain and its sound, cats killed by the fire.
# The grid: S is Sammy's start (25, 13), D left of it; walls stop him on D
# (23, 13) and on S (26, 13). From D he walks up the corridor of column 24
# to its end, leaving a bomb on every tile, and stands on (24, 4) until
# the red time is out: the fire starts under him and runs down the trail
# to D, each tile drawn over the one before (the game draws a column from
# the top), so that every explosion shows. A ghost for good, he is never
# bitten while he waits; the cats that come for him follow him into the
# corridor, onto the trail. (A ghost paralyses the first of them to come
# within 45 pixels, which may be in the middle of a step two tiles away:
# in the open it would stop where the fire does not reach.)
RED_MS=8000
red() {
    d="$WORK/red"
    grid 0 1-30,1-23=/ 24,13=. 23,13=0 26,13=0 23-25,3=0 23,4-12=0 25,4-12=0 | effect_folder "$d" "$DROPPER_SPF"
    tune "$d" 1 $RED_MS
    tune "$d" 2 100000
    tune "$d" 3 0
    DC=24; DR=13; SC=25; SR=13; TO_D=Left; TO_S=Right; HOLD=0.35
    : >"$d/fetches"
    into_garden "$d" red || return
    fetch 0 70 || { fail "red: no red bonus in 70 s ($(wc -l <"$d/fetches") fetched)"; return; }
    took=$(tail -n 1 "$d/fetches" | cut -d' ' -f1)
    echo "$ON_D" >"$d/bars-on-D"
    hold Up 1.5
    overlay_set on || { fail "red: F1 never showed the overlay"; return; }
    # Looks from the end of the walk until the fire is out: the eleven
    # tiles that may burn (the trail from (24, 4) down to D, and S, which
    # has a bomb if he took the bonus stepping back onto it), in the order
    # the game draws them; bombs on them and on the tiles beside the trail;
    # the bars above him; the stars.
    trail="24,4 24,5 24,6 24,7 24,8 24,9 24,10 24,11 24,12 24,13 25,13"
    beside="23,14 24,14 25,14"
    : >"$d/looks"
    n=0
    _until=$(awk "BEGIN { printf \"%.3f\", $START + $took + $RED_MS / 1000 + 3.5 }")
    while awk "BEGIN { exit !($(now) < $_until) }"; do
        look "$d/shot.ppm"
        t=$(now)
        {
            echo stars
            printf 'layered 0.4 %s 96 96 14' "$G/explo.pcx"
            for tile in $trail; do printf ' %d %d' $((${tile%,*} * 25 - 36)) $((${tile#*,} * 25 - 33)); done
            echo
            for tile in $trail $beside; do echo "shown $G/znacka.pcx 0 0 25 25 $((${tile%,*} * 25)) $((${tile#*,} * 25))"; done
        } | spot "$d/shot.ppm" | awk -v n="$n" -v t="$t" -v bar="$(bars "$d/shot.ppm" 24 4)" '
            NR == 1 { stars = $0; next }
            NR == 2 { fire = $0; next }
            { bombs = bombs " " $1 }
            END { print n, t, "bars", bar, "fire", fire, "bombs" bombs, "stars", stars }' >>"$d/looks"
        [ -n "${SAMMY_E2E_KEEP:-}" ] && cp "$d/shot.ppm" "$d/shot-$n.ppm"
        # every fifth look is kept for the bodies (see below)
        [ $((n % 5)) -eq 0 ] && cp "$d/shot.ppm" "$d/kept-$n.ppm"
        n=$((n + 1))
    done
    # Down the burnt trail to D, so that he no longer stands over the
    # bodies.
    hold Down 1.2
    look "$d/last.ppm"
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_game "$d" red
    [ -n "${SAMMY_E2E_KEEP:-}" ] && cp -r "$d" "$SAMMY_E2E_KEEP/"
    heard_in_parts "$d/audio.raw" "$d/clock" "$START" >"$d/heard"
    fire_report "$d/looks" 9 >"$d/fire"
    echo "red: fetched (seconds kind after):"; sed 's/^/  /' "$d/fetches"
    echo "red: looks from the end of the walk (number, seconds from the start, bars, fire, bombs, stars):"
    awk -v t0="$START" '{ $2 = sprintf("%.2f", $2 - t0); print "  " $0 }' "$d/looks"
    echo "red: the sounds but footsteps:"; grep -v ' step_' "$d/heard" | sed 's/^/  /'
    echo "red: when each tile of the trail caught fire (tile, seconds, looks that tell):"; sed 's/^/  /' "$d/fire"
    grep -q ' ?$' "$d/heard" && echo "red: parts of the sound could not be taken apart (Sammy's steps are quick after some blue bonuses)"

    taken_check red 0
    # The bar: red, lowest, above him; whole at first, then shorter.
    set -- $(cat "$d/bars-on-D")
    if [ "$1" = 0 ] && awk "BEGIN { exit !($2 >= 0.9 && $3 >= 0.6) }"; then pass "red: the red bar above him, lowest and whole ($1 $2 $3)"; else
        fail "red: the lowest bar above him is '$1 $2 $3', not the red one whole"; fi
    short=$(awk '$4 == 0 && $5 >= 0.9 && $6 < 0.2 { print $1; exit }' "$d/looks")
    if [ -n "$short" ]; then pass "red: the red bar shrinks from the right (short in look $short after the walk)"; else
        fail "red: the red bar never seen shortened"; fi
    fired=$(awk '$1 == 0 { print $2; exit }' "$d/fire")
    [ "$fired" = "-" ] && fired=""
    before=$(awk -v t0="$START" -v fired="${fired:-1e9}" '$2 - t0 < fired - 0.1' "$d/looks")
    # Bombs on the trail (not under him: he stands over it) and on D, none
    # beside it or on S, where he was before he took the bonus.
    echo "$before" | awk '{ for (i = 1; i <= NF && $i != "bombs"; i++) {}; for (k = 0; k < 14; k++) if ($(i + 1 + k) > m[k]) m[k] = $(i + 1 + k) }
        END { for (k = 1; k <= 8; k++) { if (m[k] >= 0.9) on++; else off = off " " k }
              for (k = 10; k < 14; k++) if (m[k] >= 0.5) beside = beside " " k
              printf "%d %s|%s\n", on, off, beside }' >"$d/bombs"
    IFS='|' read -r on beside <"$d/bombs"
    # The looks begin once he stands at the top, and a cat that followed him
    # up the corridor may stand over up to four of them (its picture spans
    # several tiles), while bonuses keep landing on D; the fire running
    # down every tile tells that each had its bomb.
    if [ "${on%% *}" -ge 3 ]; then pass "red: bombs seen on ${on%% *} of the 8 tiles of the trail between him and D"; else
        fail "red: bombs seen on ${on%% *} of the 8 tiles of the trail between him and D (not on places${on#* })"; fi
    grep -q ' back -$' "$d/fetches" && beside=$(echo "$beside" | sed 's/^ 10//')
    if [ -z "$beside" ]; then pass "red: no bomb below D, nor on S unless he stepped back onto it with the red"; else
        fail "red: bombs at places$beside off the trail (10 is S)"; fi
    # Up by up, the chain from the tile under him down the trail to D.
    if [ -z "$fired" ]; then fail "red: no fire seen on the trail"; return; fi
    # (the red time runs from the last red bonus: he may find another on D
    # as he steps off it)
    lastRed=$(awk -v a="$TOOK" -v b="$fired" '$2 == "pickup_red" && $1 >= a && $1 < b { t = $1 } END { print t }' "$d/heard")
    late=$(awk -v took="$lastRed" -v fired="$fired" -v red=$RED_MS 'BEGIN { d = fired - took - red / 1000 * 73 / 75; printf "%.2f", d; exit !(d >= -0.3 && d <= 0.3) }') &&
        pass "red: the fire starts under him when the red time runs out ($late s from 73/75 of it after the red bonus at $lastRed s)" ||
        fail "red: the fire starts at $fired s, $late s off 73/75 of the red time after the red bonus at $lastRed s"
    # A tile's start is told by the looks that show it, and a look's time
    # is only known to some 50 ms: the pace is taken over the whole trail
    # (from its first tile to D, at least 120 ms a tile), and between tiles
    # that at least three looks show only the order is asked (at least
    # 80 ms a tile; the frames each look shows tell each gap better, below).
    chain=$(awk '$1 <= 9 { if ($2 == "-") { printf " tile %d never seen burning", $1; bad = 1; next }
                           if ($1 == 0) first = $2; if ($1 == 9) last9 = $2
                           if ($3 >= 3) { if (k != "" && $2 - last < 0.08 * ($1 - k)) { printf " tile %d at %s s, tile %d at %s s", $1, $2, k, last; bad = 1 }; last = $2; k = $1 } }
                 END { if (!bad && last9 - first < 0.12 * 9) { printf " %.3f s from the first tile to D", last9 - first; bad = 1 }; exit bad }' "$d/fire") &&
        pass "red: the fire runs down the trail tile by tile, at least 120 ms a tile ($(awk '$1 <= 9 { printf "%s ", $2 }' "$d/fire")s)" ||
        fail "red: the fire along the trail:$chain"
    if grep -qx 'order ok' "$d/fire"; then pass "red: in every look each tile burns at least 2 frames (160 ms) less long than the one before it"; else
        fail "red: $(grep '^order' "$d/fire")"; fi
    if grep -q ' back -$' "$d/fetches"; then
        # he took it stepping back onto S, and then went to D
        s_burns=$(awk '$1 == 10 { print $2 }' "$d/fire")
        d_burns=$(awk '$1 == 9 { print $2 }' "$d/fire")
        if [ "$s_burns" != "-" ] && awk "BEGIN { exit !($s_burns - $d_burns < 0.05 && $d_burns - $s_burns < 0.05) }"; then
            pass "red: S, where he stepped back with the red, burns with D ($s_burns s)"; else
            fail "red: S, where he stepped back with the red, burns at '$s_burns' s, D at $d_burns s"; fi
    elif awk '$1 == 10 { exit !($2 == "-") }' "$d/fire"; then pass "red: S, without a bomb, never burns"; else fail "red: S burns"; fi
    # Its sound, through the gate: one per opening, the openings 700 ms
    # apart, so never three within 700 ms, and fewer than the tiles set
    # off.
    last=$(awk '$1 == 9 { print $2 }' "$d/fire")
    awk -v a="$fired" -v b="${last:-$fired}" '$2 == "explo" && $1 >= a - 0.2 && $1 <= b + 1.3 { print $1 }' "$d/heard" >"$d/explo"
    got=$(tr '\n' ' ' <"$d/explo")
    if [ -s "$d/explo" ] && awk 'NR > 2 && $1 - t[NR - 2] < 0.55 { exit 1 } { t[NR] = $1 } END { exit !(NR <= 3) }' "$d/explo"; then
        pass "red: explo.wav at ${got}s: heard, through the gate (never three within 0.7 s, fewer than the 9 tiles set off)"; else
        fail "red: explo.wav at '${got}' s while the trail burns"; fi
    # Cats next to the trail when it caught fire die: cat_death.wav (not
    # before the fire has burned 500 ms), their stars gone (cats move:
    # none is left next to the trail in some look), bodies there.
    stars_near() {
        awk '{ for (i = 1; i <= NF && $i != "stars"; i++) {}; n = 0; for (i++; i <= NF; i++) { split($i, t, ",")
            if (t[1] >= 23 && t[1] <= 25 && t[2] >= 4 && t[2] <= 14 && $i != "24,4") n++ }; print $2, n }'
    }
    near=$(echo "$before" | tail -n 1 | stars_near | cut -d' ' -f2)
    deaths=$(awk -v a="$fired" -v b="${last:-$fired}" '$2 == "cat_death" && $1 >= a + 0.4 && $1 <= b + 1.5 { printf "%s ", $1 }' "$d/heard")
    early=$(awk -v a="$fired" '$2 == "cat_death" && $1 < a + 0.4 { printf "%s ", $1 }' "$d/heard")
    if [ -n "$deaths" ] && [ -z "$early" ]; then pass "red: cat_death.wav at ${deaths}s, once the fire has burned 500 ms (${near:-0} cats next to the trail as it caught fire)"; else
        fail "red: cat_death.wav at '${deaths}' s, too early at '${early}' s (the fire from $fired s, ${near:-0} cats next to the trail as it caught fire)"; fi
    clear=$(stars_near <"$d/looks" | awk -v t0="$START" -v a="$fired" '$1 - t0 > a + 0.5 && $1 - t0 < a + 3 && $2 == 0 { printf "%.2f", $1 - t0; exit }')
    if [ -n "$clear" ]; then pass "red: no cat left next to the trail at $clear s"; else fail "red: cats still next to the trail 3 s after the fire began"; fi
    # A cat that comes up the corridor after the fire may stand over a body
    # for a while, so the body is looked for after his walk down, and else
    # in the kept looks from the last one back, eight looks in all.
    body=-
    for shot in last $(ls "$d" | sed -n 's/^kept-\([0-9]*\)\.ppm$/\1/p' | sort -n -r | head -n 7 | sed 's/^/kept-/'); do
        body=$(echo "scan $G/cat_death.pcx 90 90 8 0.6 $((23 * 25 - 45 - 24)) $((4 * 25 - 28 - 24)) $((25 * 25 - 45 + 24)) $((12 * 25 - 28 + 24)) 1" | spot "$d/$shot.ppm")
        [ "$body" = "-" ] || { body="$body in $shot"; break; }
    done
    if [ "$body" != "-" ]; then pass "red: a cat's body lies by the trail after the fire ($body)"; else
        fail "red: no cat's body by the trail after the fire"; fi
}

# --- Blue and green: a pocket of two tiles, S (Sammy's start, 25, 13) and
# D right of it, at the foot of a corridor up column 25 to row 2; the cats
# come from the bottom rows round by column 29 and row 2 and down the
# corridor, one behind the other, so that one of them, on (25, 12), is next
# to S and D. Walls stop every walk: on D (27, 13), on S (24, 13), at the
# top (25, 1) and back on S (25, 14).
pocket_grid() { grid 0 1-30,16-23=/ 29,2-15=/ 25-28,2=/ 25,3-12=/ 25,13=/ 26,13=.; }

# walk NAME KEY SECONDS: KEY held that long; a line "NAME from to" (from
# START) of DIR/walks.
walk() {
    _from=$(now)
    hold "$2" "$3"
    echo "$1 $(awk "BEGIN { printf \"%.2f %.2f\", $_from - $START, $(now) - $START }")" >>"$d/walks"
}

# snap_walk NAME KEY HOLD T1 T2: KEY held HOLD seconds; T1 and T2
# seconds after it went down, a look at column 25, where Sammy walks up
# the corridor: a line "NAME t1 y1 t2 y2" of DIR/walks, the times of the
# looks (from START) and how far down the screen his ghost is drawn in
# each (the picture's top; "-" if not found). Two looks only, so that the
# game is hardly slowed by them; cats' footsteps sound like his, so his
# pace is seen, not heard.
snap_walk() {
    _from=$(now)
    xdotool keydown "$2"
    _line="$1"
    for _at in "$4" "$5"; do
        sleep "$(awk "BEGIN { d = $_from + $_at - $(now); print (d > 0 ? d : 0) }")"
        _t=$(now)
        import -window root -crop 75x400+602+0 -depth 8 "$d/snap.ppm" 2>/dev/null
        set -- "$@" $(echo "scan $G/sammy_ghost.pcx 75 100 7 0.4 602 -50 602 300 1" | spot "$d/snap.ppm" 602 0)
        _line="$_line $(awk "BEGIN { printf \"%.3f\", $_t - $START }") $(echo "$@" | awk '{ print (NF >= 9) ? $(NF - 2) : "-" }')"
        set -- "$1" "$2" "$3" "$4" "$5"
    done
    sleep "$(awk "BEGIN { d = $_from + $3 - $(now); print (d > 0 ? d : 0) }")"
    xdotool keyup "$2"
    echo "$_line" >>"$d/walks"
}

# mark_in SHOT: where the paralysis mark is shown over an enemy in column
# 25 (the corridor): "x y frame shown" ("-" if nowhere). An enemy
# paralysed in the middle of a step has its mark at 2, -90 from its pixel
# point between two tiles.
mark_in() {
    echo "scan $G/paralized.pcx 25 50 1 0.6 $((25 * 25 + 2)) -40 $((25 * 25 + 2)) $((13 * 25 - 90)) 1" | spot "$1"
}

# Blue. Sammy is a ghost as every new player is, for the blue time (30 s),
# at his own pace (slowed down in the tuning, so that twice the pace still
# shows when the game's passes come slowly). He fetches bonuses, one every
# 4.8 s (the dropper's frames slowed down), each as soon as it lands, until
# a blue one: one only, as a second would halve his step again. The cat that comes down the corridor stops where he first has it
# within reach, paralysed in the middle of a step. Once the first ghost
# time and the paralysis it gave are over, the ghost he is is the
# bonus's: with the cat next to him still paralysed, its mark over it, he
# walks up through it at twice his pace, and it stays where it was, its
# mark over it, until the paralysis is over (2.5 s).
BLUE_MS=40000
blue() {
    d="$WORK/blue"
    pocket_grid | effect_folder "$d" 0.4
    tune "$d" 1 100000
    tune "$d" 2 $BLUE_MS
    tune "$d" 3 0
    tune "$d" 4 25
    DC=26; DR=13; SC=25; SR=13; TO_D=Right; TO_S=Left; HOLD=0.45; JUST_DROPPED=yes
    : >"$d/fetches"; : >"$d/walks"
    into_garden "$d" blue || return
    overlay_set on || { fail "blue: F1 never showed the overlay"; return; }
    # The first bonus lands 2.8 s after the start, the next 4.8 s later.
    # Not before 4.5 s: a blue one taken sooner would leave no time between
    # the end of the first ghost time's paralysis and the end of its own.
    sleep "$(awk "BEGIN { d = $LEVEL + 4.5 - $(now); print (d > 0 ? d : 0) }")"
    _empty=yes
    fetch 1 45 || { fail "blue: no blue bonus in 45 s ($(wc -l <"$d/fetches") fetched)"; return; }
    JUST_DROPPED=""
    hold "$TO_S" "$HOLD"
    # The first ghost time over, and its paralysis too, and a cat next to
    # him, paralysed.
    took=$(tail -n 1 "$d/fetches" | cut -d' ' -f1)
    from=$(awk "BEGIN { t = $LEVEL + $BLUE_MS / 1000 * 73 / 75 + 2.5 + 0.6; b = $START + $took + 0.5; printf \"%.3f\", (t > b ? t : b) }")
    marked=""
    _until=$(awk "BEGIN { printf \"%.3f\", $from + 15 }")
    while awk "BEGIN { exit !($(now) < $_until) }"; do
        look "$d/shot.ppm"
        t=$(now)
        awk "BEGIN { exit !($t > $from) }" || continue
        mark=$(mark_in "$d/shot.ppm")
        stars=$(echo stars | spot "$d/shot.ppm")
        echo "$(awk "BEGIN { printf \"%.2f\", $t - $START }") $mark | $stars" >>"$d/waited"
        [ "$mark" != "-" ] || continue
        marked=$(awk "BEGIN { printf \"%.2f\", $t - $START }")
        set -- $mark
        markX=$1; markY=$2
        # its pixel point, and the tile it stands on
        catRow=$((($2 + 90) / 25))
        break
    done
    [ -n "$marked" ] || { fail "blue: no paralysed cat next to Sammy by $(awk "BEGIN { printf \"%.1f\", $_until - $START }") s"; cat "$d/fetches" "$d/walks" "$d/waited"; return; }
    snap_walk through Up 1.8 0.45 0.8
    # the cat left behind
    : >"$d/after"
    _until=$(awk "BEGIN { printf \"%.3f\", $(now) + 4 }")
    while awk "BEGIN { exit !($(now) < $_until) }"; do
        look "$d/shot.ppm"
        t=$(now)
        set -- $(echo "shown $G/paralized.pcx 0 0 25 50 $markX $markY" | spot "$d/shot.ppm")
        stars=$(echo stars | spot "$d/shot.ppm")
        case " $stars " in *" 25,$catRow "*) cat=yes ;; *) cat=no ;; esac
        case " $stars " in *" 25,2 "*) top=yes ;; *) top=no ;; esac
        echo "$(awk "BEGIN { printf \"%.2f\", $t - $START }") $cat $1 $top" >>"$d/after"
    done
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_game "$d" blue
    [ -n "${SAMMY_E2E_KEEP:-}" ] && cp -r "$d" "$SAMMY_E2E_KEEP/"
    heard_in_parts "$d/audio.raw" "$d/clock" "$START" >"$d/heard"
    echo "blue: fetched (seconds kind after):"; sed 's/^/  /' "$d/fetches"
    echo "blue: walks (seconds from the start):"; sed 's/^/  /' "$d/walks"
    echo "blue: waiting for the paralysed cat (seconds, its mark | stars):"; sed 's/^/  /' "$d/waited"
    echo "blue: after the walk through (seconds, a cat on (25, $catRow), its mark, a star at the top):"; sed 's/^/  /' "$d/after"
    echo "blue: the sounds but footsteps:"; grep -v ' step_' "$d/heard" | sed 's/^/  /'

    taken_check blue 1
    blues=$(awk -v t="$TOOK" '$2 == "pickup_blue" && $1 >= t - 0.1 && $1 <= t + 1.5' "$d/heard" | wc -l)
    [ "$blues" -eq 1 ] || fail "blue: $blues blue bonuses taken at once"
    got=$(awk '$3 != "-" { n++; if ($3 < 0.3) gone++ } END { printf "%d %d", n, gone }' "$d/fetches")
    set -- $got
    if [ "$1" -eq 0 ] || [ $(($2 * 3)) -ge $(($1 * 2)) ]; then
        pass "blue: a bonus fetched is gone from D when he is back on S ($2 of $1 fetches)"; else
        fail "blue: a bonus fetched still on D when he is back on S in $(($1 - $2)) of $1 fetches"; fi
    # shellcheck disable=SC2086
    if has_effect 1 $ON_D; then pass "blue: a whole blue bar above him ($ON_D)"; else fail "blue: no whole blue bar above him ($ON_D)"; fi
    # Twice his pace: how far up the corridor he got between two looks,
    # with the bonus (the walk through the cat), and without it: in the
    # green game, on the same grid with the same tuning, before it takes
    # any bonus (see green).
    ratio=$(cat "$SHARED/normal-pace" "$d/walks" 2>/dev/null | awk '$1 == "slow-up" && $3 != "-" && $5 != "-" { slow = ($3 - $5) / ($4 - $2) }
                 $1 == "through" && $3 != "-" && $5 != "-" { fast = ($3 - $5) / ($4 - $2) }
        END { if (slow > 0 && fast > 0) printf "%.2f %.0f %.0f", slow / fast, slow, fast; else print "-" }')
    echo "blue: his pace up the corridor (time a step takes with the bonus / before, pixels a second before, with): $ratio"
    set -- $ratio
    # (the game's passes make it a little more than half)
    if [ "$1" != "-" ] && awk "BEGIN { exit !($1 >= 0.35 && $1 <= 0.7) }"; then
        pass "blue: a step takes $1 of the time with the bonus ($3 pixels a second, $2 without)"; else
        fail "blue: a step with the bonus takes '$ratio' of the time (pixels a second without, with)"; fi
    # Through the paralysed cat: he walks up the corridor past it.
    set -- $(grep '^through ' "$d/walks")
    if grep -q ' yes$' "$d/after"; then pass "blue: up the corridor through the paralysed cat on (25, $catRow), to the top"; else
        fail "blue: not up the corridor past the paralysed cat on (25, $catRow) (no look with his star at the top)"; fi
    # (he passes out of its reach two tiles above it, 4 steps from S; the
    # first look is after that)
    left=$(awk -v p="$2" 'BEGIN { printf "%.2f", p }')
    # The paralysed cat stays put with its mark for the paralysis time.
    stays=$(awk -v left="$left" '$1 < left + 1.6 && ($2 != "yes" || $3 < 0.6) { print $1; exit }' "$d/after")
    if [ -z "$stays" ]; then pass "blue: the cat paralysed on (25, $catRow) (its mark seen at $marked s) stays there with its mark for 1.6 s after he walked off"; else
        fail "blue: the cat on (25, $catRow) moved or lost its mark at $stays s, $(awk "BEGIN { print $stays - $left }") s after he walked off"; fi
    over=$(awk -v left="$left" '$1 > left + 1.6 && $1 < left + 2.5 + 0.8 && $3 < 0.2 { print $1; exit }' "$d/after")
    if [ -n "$over" ]; then pass "blue: its mark gone at $over s, the paralysis over ($left s he left it)"; else
        fail "blue: the paralysis mark still there 3.3 s after he left the cat ($left s)"; fi
}

# Green. Sammy is a ghost for good (he is never bitten while he waits; a
# ghost paralyses but never kills). First he walks up the corridor and
# back at his own pace (the ghost a new player is has no speed of its
# own), for the blue game to compare. The cat that comes down the corridor
# stops, paralysed, within his reach; once it has stood there alive for
# 2 s he fetches bonuses until a green one: the cat dies at his touch
# (cat_death.wav, its star and mark gone, its body where it stood).
GREEN_MS=5000
green() {
    d="$WORK/green"
    pocket_grid | effect_folder "$d" "$DROPPER_SPF"
    tune "$d" 1 100000
    tune "$d" 2 100000
    tune "$d" 3 $GREEN_MS
    tune "$d" 4 25
    DC=26; DR=13; SC=25; SR=13; TO_D=Right; TO_S=Left; HOLD=0.45
    : >"$d/fetches"; : >"$d/waited"; : >"$d/walks"
    into_garden "$d" green || return
    # his own pace, for the blue game (which has the same grid and tuning)
    snap_walk slow-up Up 2.3 0.8 1.4
    cp "$d/walks" "$SHARED/normal-pace"
    walk slow-down Down 2.3
    overlay_set on || { fail "green: F1 never showed the overlay"; return; }
    first=""
    _until=$(awk "BEGIN { printf \"%.3f\", $(now) + 30 }")
    while awk "BEGIN { exit !($(now) < $_until) }"; do
        look "$d/shot.ppm"
        t=$(now)
        mark=$(mark_in "$d/shot.ppm")
        echo "$(awk "BEGIN { printf \"%.2f\", $t - $START }") $mark" >>"$d/waited"
        if [ "$mark" = "-" ]; then first=""; continue; fi
        [ -n "$first" ] || first=$t
        awk "BEGIN { exit !($t - $first >= 2) }" && break
    done
    [ -n "$first" ] || { fail "green: no cat paralysed next to Sammy in 30 s"; cat "$d/waited"; return; }
    set -- $mark
    markX=$1; markY=$2
    stood=$(awk "BEGIN { printf \"%.2f\", $first - $START }")
    fetch 2 60 || { fail "green: no green bonus in 60 s ($(wc -l <"$d/fetches") fetched)"; return; }
    # back on S, and looks for 2 s
    hold "$TO_S" "$HOLD"
    : >"$d/after"
    _until=$(awk "BEGIN { printf \"%.3f\", $(now) + 2 }")
    while awk "BEGIN { exit !($(now) < $_until) }"; do
        look "$d/shot.ppm"
        t=$(now)
        echo "$(awk "BEGIN { printf \"%.2f\", $t - $START }") $(echo "shown $G/paralized.pcx 0 0 25 50 $markX $markY" | spot "$d/shot.ppm" | cut -d' ' -f1) $(echo stars | spot "$d/shot.ppm")" >>"$d/after"
    done
    # the body, where the cat stood (its pixel point is 2, -90 from the
    # mark), once he has walked up the corridor off it
    hold Up 1.5
    look "$d/shot.ppm"
    x=$((markX - 2 - 45)); y=$((markY + 90 - 28))
    body=$(echo "scan $G/cat_death.pcx 90 90 8 0.6 $((x - 3)) $((y - 3)) $((x + 3)) $((y + 3)) 1" | spot "$d/shot.ppm")
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_game "$d" green
    [ -n "${SAMMY_E2E_KEEP:-}" ] && cp -r "$d" "$SAMMY_E2E_KEEP/"
    heard_in_parts "$d/audio.raw" "$d/clock" "$START" >"$d/heard"
    echo "green: the cat paralysed next to him from $stood s (seconds, its mark):"; sed 's/^/  /' "$d/waited" | tail -n 4
    echo "green: fetched (seconds kind after):"; sed 's/^/  /' "$d/fetches"
    echo "green: after (seconds, the mark, stars):"; sed 's/^/  /' "$d/after"
    echo "green: the sounds but footsteps:"; grep -v ' step_' "$d/heard" | sed 's/^/  /'

    taken_check green 2
    # shellcheck disable=SC2086
    if has_effect 2 $ON_D; then pass "green: the green bar above him ($ON_D)"; else fail "green: no green bar above him ($ON_D)"; fi
    early=$(awk -v t="$TOOK" '$2 == "cat_death" && $1 < t - 0.1 { printf "%s ", $1 }' "$d/heard")
    if [ -z "$early" ]; then pass "green: the cat paralysed within his reach from $stood s lives on until the green bonus ($TOOK s)"; else
        fail "green: cat_death.wav at $early s, before the green bonus at $TOOK s"; fi
    died=$(awk -v t="$TOOK" '$2 == "cat_death" && $1 >= t - 0.1 && $1 <= t + 1 { print $1; exit }' "$d/heard")
    if [ -n "$died" ]; then pass "green: cat_death.wav at $died s, as soon as he has the green bonus"; else
        fail "green: no cat_death.wav within 1 s of the green bonus at $TOOK s"; fi
    gone=$(awk -v t="$TOOK" '$1 > t + 0.8 && $2 < 0.2 { print $1; exit }' "$d/after")
    if [ -n "$gone" ]; then pass "green: the cat's mark gone at $gone s"; else fail "green: the cat's mark still there 0.8 s after the green bonus"; fi
    if [ "$body" != "-" ]; then pass "green: the cat's body where it stood ($body)"; else fail "green: no cat's body where it stood"; fi
}

# SAMMY_E2E_PHASES="red blue" runs only those.
for p in ${SAMMY_E2E_PHASES:-green blue red cycle}; do phase "$p" "$p"; done
wait_phases
finish
