#!/bin/sh
# game_play_enemies.sh -- cats and crows under real X servers, driven by
# real key presses, on the shipped maps.
#
# In the garden ("m01") a cat comes in from below the map at 6 s of the
# program's time and then every 6 s, with cat_spawn.wav; cats pass the
# hedge of row 22 only through its three gaps, never stand on a wall, and
# chase Sammy, also round walls. Their bites cost 3 points each, at most one
# every 2 s, and the HUD's health column shows his health falling; he
# blinks while hurt. A Sammy who stands still is bitten to death: blood and
# his body where he stood, the game-over picture over the last frame.
# Enter there starts the garden again (health whole, the countdown from 300,
# no cats), Esc goes to the main menu. In the attic ("m02", through the map
# choice) crows come in over the bottom row, with crow_spawn.wav. Every
# enemy decision is timed, and zapis.txt gets a "total z period" line for
# every 1000 of them.
#
# Three games side by side: Sammy standing on his start (25, 13) until the
# cats kill him, then Enter; Sammy standing behind the wall block of row 12,
# (29, 11), until they get round it and kill him, then Esc; the attic.
. "$(dirname "$0")/lib.sh"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=20

# The pictures looked for, cut once.
FRAMES="$WORK/frames"
mkdir -p "$FRAMES"
keyed_frame "$GAME_DIR/Gfx/sammy.pcx" 450 100 75 100 "$FRAMES/sammy1.png"
keyed_frame "$GAME_DIR/Gfx/game_over.pcx" 0 0 306 214 "$FRAMES/over.png"
# a part of it, looked for while a game runs
keyed_frame "$GAME_DIR/Gfx/game_over.pcx" 123 77 60 60 "$FRAMES/over-part.png"
keyed_frame "$GAME_DIR/Gfx/sammy_death.pcx" 0 0 65 65 "$FRAMES/body.png"
f=0
while [ "$f" -lt 7 ]; do
    keyed_frame "$GAME_DIR/Gfx/blood.pcx" $((f * 100)) 0 100 100 "$FRAMES/blood$f.png"
    f=$((f + 1))
done
# an enemy standing, facing each way: frame 7 of the direction's column
for kind in cat crow; do
    for dir in 0 1 2 3 4 5 6 7; do
        keyed_frame "$GAME_DIR/Gfx/$kind.pcx" $((dir * 125)) 875 125 125 "$FRAMES/$kind$dir.png"
    done
done

# into_level DIR MAP WHAT: the game started in DIR, Enter, Enter from the
# main menu (and Enter on the map choice for the attic); START is the now
# reading just before the game started, LEVEL the one when it loaded MAP.
into_level() {
    SDL_DISKAUDIOFILE="$1/audio.raw"
    export SDL_DISKAUDIOFILE
    START=$(now)
    start_game "$1"
    audio_clock "$1/audio.raw" "$1/clock"
    wait_for_log "$1" 11 20 || { fail "$3: no start-up log"; cat "$1/err" "$1/zapis.txt"; return 1; }
    sleep 0.3
    tap Return
    sleep 0.4
    tap Return
    if [ "$2" = m02 ]; then
        # the map choice opens on the attic
        sleep 0.5
        tap Return
    fi
    wait_for_line "$1" "po loadu" 20 || { fail "$3: the menus did not start a level"; return 1; }
    LEVEL=$(now)
    if [ "$(tail -n 2 "$1/zapis.txt" | head -n 1)" = "$2.pcx" ]; then pass "$3: $2 started"; else
        fail "$3: the level loaded is not $2:"; tail -n 4 "$1/zapis.txt"; return 1; fi
}

# watch_bottom: from 5.9 s to 9.6 s, while the first enemy comes in, a
# glimpse of the bottom rows (the next, number g, of DIR/bottom-glimpses)
# instead of a whole sample; true when it took one.
watch_bottom() {
    awk "BEGIN { t = $(since "$(now)"); exit !(t >= 5.9 && t < 9.6) }" || return 1
    glimpse "$d" $g 800x75+0+525 bottom-glimpses
    g=$((g + 1))
}

# since SECONDS-FROM: the seconds from START to a now reading.
since() { awk "BEGIN { printf \"%.2f\", $1 - $START }"; }

# over_shown SHOT: whether the part of the game-over picture kept by the
# samples (the third rectangle) is shown.
over_shown() {
    set -- $(picture_shown "$1" 370 270 "$FRAMES/over-part.png")
    awk "BEGIN { exit !($1 >= 0.9) }"
}

# sammy_seen SHOT: Sammy standing on his start facing up-right, in SHOT:
# "drawn", "hidden" (the background where he would be: he blinks) or
# "neither(shown/under)" (the ghost, or enemies over him).
sammy_seen() {
    set -- $(picture_shown "$1" 602 275 "$FRAMES/sammy1.png" "$GAME_DIR/Gfx/m01.pcx")
    if awk "BEGIN { exit !($1 >= 0.15 && $2 <= 0.03) }"; then echo drawn
    elif awk "BEGIN { exit !($1 <= 0.08 && $2 >= 0.15) }"; then echo hidden
    else echo "neither($1/$2)"; fi
}

# enemy_tiles SAMPLES SAMMY: "seconds tile" for every star but Sammy's
# (on the tile SAMMY) in the samples' lines, seconds from START.
enemy_tiles() {
    awk -v t0="$START" -v sammy="$2" '{ for (i = 3; i <= NF; i++) if ($i != sammy) printf "%.2f %s\n", $2 - t0, $i }' "$1"
}

# star_checks NAME MAP SAMMY: what the overlay's stars show of the
# enemies. In the glimpses of the bottom rows around the first spawn
# (DIR/bottom-glimpses): none before 6 s, then the first enemy on the
# bottom row 23 (it comes in from below the map). In all looks: none before
# 6 s, none on a wall (in the garden that is also the hedge of row 22 but
# its gaps), and one next to Sammy on SAMMY.
star_checks() {
    bottom_stars "$d/bottom-glimpses" >"$d/bottom"
    awk -v t0="$START" '{ for (i = 2; i <= NF; i++) printf "%.2f %s\n", $1 - t0, $i }' "$d/bottom" >"$d/bottom-enemies"
    first=$(head -n 1 "$d/bottom-enemies")
    looks=$(wc -l <"$d/bottom")
    case "$first" in
    "") fail "$1: no enemy seen on the bottom rows from 5.9 s to 9.6 s ($looks glimpses)"; return ;;
    *) if awk "BEGIN { exit !(${first% *} >= 6.0) }"; then pass "$1: the first enemy seen at ${first% *} s, after the first spawn ($looks glimpses)"; else
           fail "$1: an enemy seen at ${first% *} s, before the first spawn at 6 s"; fi
       # A busy machine may glimpse the first cat only once it is through
       # the hedge's gap above row 23; nothing else counts as coming in.
       case "$2 ${first#* }" in
       *,23) pass "$1: the first enemy comes in from below, seen first on (${first#* })" ;;
       "m01 3,22"|"m01 16,22"|"m01 24,22")
           pass "$1: the first enemy comes in from below, seen first in the hedge's gap (${first#* }) just above row 23" ;;
       *) fail "$1: the first enemy seen is on (${first#* }), not on the bottom row" ;;
       esac ;;
    esac
    enemy_tiles "$d/samples" "$3" | cat - "$d/bottom-enemies" | sort -n >"$d/enemies"
    early=$(awk '$1 < 6.0 { print; exit }' "$d/enemies")
    if [ -z "$early" ]; then pass "$1: no enemy in any look before 6 s"; else fail "$1: an enemy before 6 s: $early"; fi
    # the grid: '0' a wall; in the garden the hedge's gaps (3, 16, 24) of row 22
    walls=$(awk -v map="$2" '
        NR == FNR { for (c = 0; c < 32; c++) kind[c "," (NR - 1)] = substr($0, c + 1, 1); next }
        { split($2, t, ","); k = kind[$2]
          if (map == "m01" && t[2] == 22 && (t[1] == 3 || t[1] == 16 || t[1] == 24)) k = "gap"
          if (k == "0") { printf "%s%s at %s s", sep, $2, $1; sep = "; " } }' "$GAME_DIR/data/$2.txt" "$d/enemies")
    if [ -z "$walls" ]; then pass "$1: no enemy on a wall in $(wc -l <"$d/enemies") sightings"; else
        fail "$1: enemies on walls: $walls"; fi
    if [ "$2" = m01 ]; then
        # the first cat, watched closely, goes through a gap
        gap=$(awk '$2 ~ /^(3|16|24),22$/ { print; exit }' "$d/bottom-enemies")
        if [ -n "$gap" ]; then pass "$1: the first cat goes through the hedge's gap (${gap#* }) at ${gap% *} s"; else
            fail "$1: the first cat never seen in a gap of the hedge"; fi
        gaps=$(awk '$2 ~ /,22$/ { print $2 }' "$d/enemies" | sort -u | tr '\n' ' ')
        echo "$1: enemies seen on the hedge's row: ${gaps:-none}"
    fi
    c=${3%,*}; r=${3#*,}
    near=$(awk -v c="$c" -v r="$r" '{ split($2, t, ","); dc = t[1] - c; dr = t[2] - r
              if (dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1) { print; exit } }' "$d/enemies")
    if [ -n "$near" ]; then pass "$1: an enemy next to Sammy, on (${near#* }) at ${near% *} s"; else
        fail "$1: no enemy ever next to Sammy on ($3)"; fi
}

# kind_check NAME KIND OTHER FROM: an enemy standing next to Sammy on
# (25, 13) from FROM seconds on (after the ghost time), facing him, is drawn
# with KIND.pcx, not OTHER.pcx: the best-shown of the first few such
# sightings (another enemy may stand over one) shows the picture plainly.
kind_check() {
    best=""; bestShown=-1
    awk -v t0="$START" -v from="$4" '{ for (i = 3; i <= NF; i++) { split($i, t, ","); dc = t[1] - 25; dr = t[2] - 13
          if ($2 - t0 >= from && dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1 && (dc != 0 || dr != 0)) print $1, $i } }' "$d/samples" |
        head -n 6 >"$d/kind-candidates"
    while read -r kn tile; do
        c=${tile%,*}; r=${tile#*,}
        # the way to Sammy, as the enemy turned to step into his tile
        if [ "$c" -lt 25 ]; then dir=$((r < 13 ? 3 : r > 13 ? 1 : 2)); elif [ "$c" -gt 25 ]; then dir=$((r < 13 ? 5 : r > 13 ? 7 : 6)); else
            dir=$((r < 13 ? 4 : 0)); fi
        set -- "$1" "$2" "$3" "$4" $(picture_shown "$d/$kn-2.miff" $((c * 25 - 48)) $((r * 25 - 50)) "$FRAMES/$2$dir.png" "$GAME_DIR/Gfx/$map.pcx")
        shown=$5
        set -- "$1" "$2" "$3" "$4" $(picture_shown "$d/$kn-2.miff" $((c * 25 - 48)) $((r * 25 - 50)) "$FRAMES/$3$dir.png" "$GAME_DIR/Gfx/$map.pcx")
        if awk "BEGIN { exit !($shown > $bestShown) }"; then best="$kn $tile $dir $shown $5"; bestShown=$shown; fi
    done <"$d/kind-candidates"
    set -- "$1" "$2" "$3" $best
    if [ -z "$best" ]; then fail "$1: no $2 seen standing next to Sammy"; return; fi
    if awk "BEGIN { exit !($7 >= 0.5 && $8 <= 0.2) }"; then
        pass "$1: a $2 next to Sammy on ($5) is drawn with $2.pcx facing $6 (shown $7, $3.pcx $8)"; else
        fail "$1: next to Sammy on ($5), $2.pcx facing $6 is shown $7, $3.pcx $8"; fi
}

# timing_check NAME: the log's lines after the level's start are the
# decisions' timing lines, "total z period" in ms, each followed by an empty
# line; the total is never more than the period, and the first period runs
# from the program's start, past the first enemy's coming at 6 s.
timing_check() {
    sed -n '/^po loadu$/,$p' "$d/zapis.txt" | sed 1d >"$d/timing"
    lines=$(grep -c . "$d/timing")
    bad=$(grep . "$d/timing" | grep -Evc '^[0-9]+ z [0-9]+$')
    if [ "$lines" -ge 1 ] && [ "$bad" -eq 0 ]; then pass "$1: $lines timing lines in zapis.txt, all 'total z period'"; else
        fail "$1: $lines lines in zapis.txt after the level's start, $bad of them not 'total z period':"; head -n 6 "$d/timing"; fi
    over=$(awk '/ z / && $1 > $3' "$d/timing" | head -n 1)
    if [ -z "$over" ]; then pass "$1: no total longer than its period"; else fail "$1: a total longer than its period: $over"; fi
    first=$(awk '/ z / { print $3; exit }' "$d/timing")
    if [ -n "$first" ] && [ "$first" -ge 6000 ]; then pass "$1: the first period is $first ms, from the start"; else
        fail "$1: the first period is '$first' ms"; fi
    # an empty line after each timing line
    pairs=$(awk '/ z / { getline nextLine; if (nextLine != "") bad++ } END { print bad + 0 }' "$d/timing")
    if [ "$pairs" -eq 0 ]; then pass "$1: each timing line ends with an empty one"; else fail "$1: $pairs timing lines without the empty one after"; fi
}

# --- The garden: Sammy stands on his start until he is bitten to death.
garden() {
    d="$WORK/garden"; map=m01
    make_folder "$d"
    into_level "$d" m01 garden || return
    overlay_set on || { fail "garden: F1 never showed the overlay"; return; }

    # Looks at the screen as often as we can: the HUD, the tiles round
    # Sammy, a part of the game-over picture; until that picture shows.
    # The first cat's coming in is watched on the bottom rows alone; when
    # the HUD first shows him bitten, a burst of quick looks at him alone
    # sees him blink.
    n=0; over=""; burst=""; low=""; g=0
    while :; do
        if watch_bottom; then continue; fi
        sample "$d" $n 60x60+300+10 275x250+477+200 60x60+370+270
        if [ -z "$burst" ]; then
            set -- $(health_shown "$d/$n-1.miff")
            if [ "$2" -le 17 ]; then
                burst=$g; b=0
                while [ "$b" -lt 12 ]; do glimpse "$d" $g 75x100+602+275; g=$((g + 1)); b=$((b + 1)); done
            fi
        fi
        # Nearly dead: quick looks at the place of his blood between the
        # samples, which come too seldom to catch a splat of 0.7 s.
        if [ -n "$burst" ] && [ -z "$low" ] && [ $((n % 2)) -eq 0 ]; then
            set -- $(health_shown "$d/$n-1.miff")
            [ "$2" -le 7 ] && low=$n
        fi
        if [ -n "$low" ]; then
            b=0
            while [ "$b" -lt 3 ]; do glimpse "$d" $g 100x100+595+275 blood-glimpses; g=$((g + 1)); b=$((b + 1)); done
        fi
        if [ $((n % 3)) -eq 2 ] && over_shown "$d/$n-3.miff"; then over=$n; break; fi
        awk "BEGIN { exit !($(since "$(now)") > 60) }" && break
        n=$((n + 1))
        jitter
    done
    [ -n "$over" ] || { fail "garden: no game over in 60 s of standing"; return; }
    shoot "$WORK/over.miff"
    sleep 1
    shoot "$WORK/over2.miff"
    kill "$CLOCK_PID"; CLOCK_PID=""

    # The game-over picture, whole, at (247, 193), over a frame that stays.
    set -- $(picture_shown "$WORK/over.miff" 247 193 "$FRAMES/over.png")
    if awk "BEGIN { exit !($1 >= 0.98) }"; then pass "garden: game_over.pcx at (247,193) (shown $1)"; else
        fail "garden: game_over.pcx at (247,193) shown $1 only"; fi
    e=$(compare -metric RMSE "$WORK/over.miff" "$WORK/over2.miff" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    if awk "BEGIN { exit !($e < 0.002) }"; then pass "garden: nothing moves under the game-over picture"; else
        fail "garden: the screen changes under the game-over picture (error $e)"; fi

    # What each look showed: health; Sammy standing facing up-right
    # (drawn, hidden, or neither: the ghost, or an enemy over him); the
    # game-over part. Blood and body are looked for near the end.
    health_shown "$d/0-1.miff" >/dev/null
    k=0; jobs=""
    while [ "$k" -le "$n" ]; do
        (
            h=$(health_shown "$d/$k-1.miff")
            s=$(sammy_seen "$d/$k-2.miff")
            if over_shown "$d/$k-3.miff"; then o=over; else o=play; fi
            echo "$k $(since "$(sed -n "$((k + 1))p" "$d/samples" | cut -d' ' -f2)") $h $s $o" >"$d/look-$k"
        ) &
        jobs="$jobs $!"
        k=$((k + 1))
        [ $((k % 8)) -eq 0 ] && { wait_pids $jobs; jobs=""; }
    done
    wait_pids $jobs
    k=0
    while [ "$k" -le "$n" ]; do cat "$d/look-$k"; k=$((k + 1)); done >"$d/looks"
    # the first look with the game-over picture
    set -- $(awk '$6 == "over" { print $1, $2; exit }' "$d/looks")
    over=$1; overAt=$2
    echo "garden: game over at $overAt s"
    heard_at "$d/audio.raw" "$d/clock" "$START" >"$d/heard"
    echo "garden: the level at $(since "$LEVEL") s; the looks (number, seconds, health, Sammy, game over) and stars:"
    paste -d' ' "$d/looks" "$d/samples" | awk '{ printf "  %s %s %s-%s %s %s |", $1, $2, $3, $4, $5, $6; for (i = 9; i <= NF; i++) printf " %s", $i; print "" }'
    echo "garden: the sounds heard but footsteps (seconds):"
    grep -v ' step_' "$d/heard" | sed 's/^/  /'
    # Where the last bites, his death and the crowd's footsteps pile up, the
    # mix may be past taking apart; before that it must not be.
    untold=$(awk -v end="$overAt" '$2 == "?" && $1 < end - 1.5 { print $1 }' "$d/heard")
    [ -n "$untold" ] && fail "garden: the sound could not be taken apart from $untold s on"

    # Cats come in at 6 s of the program's time and every 6 s after, each
    # with cat_spawn.wav, until the game is over; no crow.
    awk '$2 == "cat_spawn" { print $1 }' "$d/heard" >"$d/spawns"
    got=$(awk -v end="$overAt" '
        NR == 1 && ($1 < 5.85 || $1 > 6.5) { printf "the first at %s s", $1; bad = 1; exit }
        NR > 1 && ($1 - last < 5.7 || $1 - last > 6.3) { printf "%s s after %s s", $1, last; bad = 1; exit }
        { last = $1; n++ }
        END { if (bad) exit; if (n == 0) print "none"; else if (end - last > 6.3) printf "none after %s s", last }' "$d/spawns")
    if [ -z "$got" ]; then pass "garden: cat_spawn.wav at $(tr '\n' ' ' <"$d/spawns")s: from 6 s, every 6 s"; else
        fail "garden: cat_spawn.wav at $(tr '\n' ' ' <"$d/spawns")s: $got"; fi
    if ! grep -q crow "$d/heard"; then pass "garden: no crow heard"; else fail "garden: crows heard in the garden"; fi

    star_checks garden m01 25,13

    # Bites: cat_attack.wav with sammy_hit.wav, the first once the ghost
    # time is over (the blue time of the tuning, less the end of its bar,
    # the last 2 of its 75 pixels), then at least 2 s apart (he is hurt for
    # 2 s and takes no bite), enough of them to kill him.
    awk '$2 == "cat_attack" { print $1 }' "$d/heard" >"$d/bites"
    blue=$(sed -n 2p "$GAME_DIR/data/SetSin.txt" | sed 's/.*: *//')
    ghostEnd=$(awk "BEGIN { printf \"%.2f\", $(since "$LEVEL") + $blue / 1000 * (1 - 2 / 75) }")
    bites=$(wc -l <"$d/bites")
    firstBite=$(head -n 1 "$d/bites")
    firstBite=${firstBite:-0}
    if [ "$bites" -ge 7 ] && awk "BEGIN { exit !($firstBite >= $ghostEnd - 0.2) }"; then
        pass "garden: $bites bites, the first at $firstBite s, after the ghost time ($ghostEnd s)"; else
        fail "garden: $bites bites, the first at '$firstBite' s (the ghost time ends at $ghostEnd s)"; fi
    close=$(awk 'NR > 1 && $1 - last < 1.85 { printf "%s after %s; ", $1, last } { last = $1 }' "$d/bites")
    if [ -z "$close" ]; then pass "garden: bites at least 2 s apart"; else fail "garden: bites too close: $close"; fi
    unpaired=$(awk '$2 == "cat_attack" { a[$1] = 1 } $2 == "sammy_hit" { h[$1] = 1 }
                    END { for (t in a) if (!h[t]) printf "%s ", t }' "$d/heard")
    if [ -z "$unpaired" ]; then pass "garden: every cat_attack.wav comes with sammy_hit.wav"; else
        fail "garden: cat_attack.wav without sammy_hit.wav at $unpaired"; fi

    # The HUD: health whole until the bites; where it reads exactly (7 to
    # 17), from one look to the next it falls by a bite (3, or 2 with a point
    # back) or rises by a point (every 3 s); at the end it reads 7 or less.
    got=$(awk -v b="$firstBite" '$2 < b && ($3 != 18 || $4 != 20) { printf "%s ", $1 }' "$d/looks")
    if [ -z "$got" ]; then pass "garden: health whole before the first bite"; else fail "garden: health below 18 before the first bite, looks $got"; fi
    steps=$(awk '$3 == $4 { if (seen && $3 != last) printf "%d ", $3 - last; last = $3; seen = 1 }' "$d/looks")
    badSteps=$(echo "$steps" | tr ' ' '\n' | grep -Ev '^(-3|-2|1|)$' | tr '\n' ' ')
    falls=$(echo "$steps" | tr ' ' '\n' | grep -cE '^-(3|2)$')
    if [ -z "$badSteps" ] && [ "$falls" -ge 2 ]; then pass "garden: the HUD's health falls by bites ($steps)"; else
        fail "garden: the HUD's health changes by ($steps)"; fi
    got=$(awk -v o="$over" '$1 == o - 1 { print $3, $4 }' "$d/looks")
    if [ "$got" = "0 7" ]; then pass "garden: the HUD shows 7 or less at the end"; else fail "garden: the HUD shows '$got' at the end"; fi

    # Blinking: never hidden before the bites; drawn in some quick looks
    # and hidden in others once bitten.
    got=$(awk -v b="$firstBite" '$2 < b && $5 == "hidden" { printf "%s ", $1 }' "$d/looks")
    if [ -z "$got" ]; then pass "garden: never hidden before the first bite"; else fail "garden: hidden before the first bite, looks $got"; fi
    if [ -n "$burst" ]; then
        blink=$(b=0; while [ "$b" -lt 12 ]; do sammy_seen "$d/g-$((burst + b)).miff"; b=$((b + 1)); done | sed 's/(.*//' | sort | uniq -c | tr -s ' \n' ' ')
        case "$blink" in
        *drawn*hidden* | *hidden*drawn*) pass "garden: blinking once bitten, in 12 quick looks ($blink)" ;;
        *) fail "garden: no blinking once bitten, in 12 quick looks ($blink)" ;;
        esac
    else
        fail "garden: the HUD never showed him bitten"
    fi

    # Blood where he stood, in the last looks before the game over: a
    # frame of blood.pcx at (595, 275), and hardly any background where it
    # would be (the cats round him stand over much of it). Then his body.
    best=""; bestShown=0
    k=$((over - 1))
    while [ "$k" -ge 0 ] && awk -v k="$k" -v t="$overAt" '$1 == k { exit !(t - $2 <= 1.3) }' "$d/looks"; do
        f=0
        while [ "$f" -lt 7 ]; do
            set -- $(picture_shown "$d/$k-2.miff" 595 275 "$FRAMES/blood$f.png" "$GAME_DIR/Gfx/m01.pcx")
            if awk "BEGIN { exit !($1 > $bestShown && $2 <= $1 / 4) }"; then best="look $k, frame $f: $1 $2"; bestShown=$1; fi
            f=$((f + 1))
        done
        k=$((k - 1))
    done
    # and in the quick looks of the last 1.5 s
    if [ -s "$d/blood-glimpses" ]; then
        while read -r k t; do
            awk "BEGIN { exit !($overAt - $(since "$t") <= 1.5 && $overAt - $(since "$t") >= 0) }" || continue
            f=0
            while [ "$f" -lt 7 ]; do
                set -- $(picture_shown "$d/g-$k.miff" 595 275 "$FRAMES/blood$f.png" "$GAME_DIR/Gfx/m01.pcx")
                if awk "BEGIN { exit !($1 > $bestShown && $2 <= $1 / 4) }"; then best="quick look $k, frame $f: $1 $2"; bestShown=$1; fi
                f=$((f + 1))
            done
        done <"$d/blood-glimpses"
    fi
    if awk "BEGIN { exit !($bestShown >= 0.1) }"; then pass "garden: blood where he stood ($best)"; else
        fail "garden: no blood where he stood in the last looks (best: '$best')"; fi
    set -- $(picture_shown "$d/0-2.miff" 595 275 "$FRAMES/blood3.png" "$GAME_DIR/Gfx/m01.pcx")
    if awk "BEGIN { exit !($1 < 0.05) }"; then pass "garden: no blood there at first ($1)"; else fail "garden: blood there at first ($1)"; fi
    # his body, on the game-over screen, but not at first
    set -- $(picture_shown "$WORK/over.miff" 605 297 "$FRAMES/body.png" "$GAME_DIR/Gfx/m01.pcx")
    if awk "BEGIN { exit !($1 >= 0.06 && $2 <= $1 / 4) }"; then pass "garden: his body where he stood ($1 $2)"; else
        fail "garden: no body where he stood on the game-over screen ($1 $2)"; fi
    set -- $(picture_shown "$d/0-2.miff" 605 297 "$FRAMES/body.png" "$GAME_DIR/Gfx/m01.pcx")
    if awk "BEGIN { exit !($1 < 0.05) }"; then pass "garden: no body there at first ($1)"; else fail "garden: a body there at first ($1)"; fi
    lastBite=$(tail -n 1 "$d/bites")
    got=$(awk -v b="${lastBite:-0}" '$2 < b && $6 == "over" { printf "%s ", $1 }' "$d/looks")
    if [ -z "$got" ]; then pass "garden: no game-over picture while the bites go on"; else fail "garden: the game-over picture in looks $got"; fi

    kind_check garden cat crow "$firstBite"
    timing_check garden

    # Enter starts the garden again: loaded anew, health whole, the
    # countdown from 300, Sammy a ghost on his start, no cats.
    lines=$(wc -l <"$d/zapis.txt")
    tap Return
    printf 'ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n' >"$d/load-expected"
    if wait_for_log "$d" $((lines + 4)) 10 && sed -n "$((lines + 1)),$((lines + 4))p" "$d/zapis.txt" | cmp -s - "$d/load-expected"; then
        pass "garden: Enter on the game-over picture loads the garden again"; else
        fail "garden: Enter on the game-over picture did not load the garden:"; sed -n "$((lines + 1)),\$p" "$d/zapis.txt"; return; fi
    # (at once: the next cat may come in with the new level)
    shoot "$WORK/again.miff"
    DIRECTIONS=1 drawn_check 25 13 "sammy_ghost 1" "garden: Sammy a ghost on his start again" sammy sammy_ghost
    got=$(star_tiles "$WORK/again.miff" | tr ' ' '\n' | awk -F, '$2 < 22 && $0 != "25,13"' | tr '\n' ' ')
    if [ -z "$got" ]; then pass "garden: no cat left in the garden"; else fail "garden: enemies still on $got"; fi
    count=$(read_digits "$WORK/again.miff" 350 10 3)
    case "$count" in
    *[!0-9]*) fail "garden: no countdown after Enter ('$count')" ;;
    *) if [ "$count" -ge 299 ]; then pass "garden: the countdown shows $count again"; else
           fail "garden: the countdown shows $count after Enter"; fi ;;
    esac
    got=$(health_shown "$WORK/again.miff")
    if [ "$got" = "18 20" ]; then pass "garden: health whole again"; else fail "garden: health '$got' after Enter"; fi
    set -- $(picture_shown "$WORK/again.miff" 247 193 "$FRAMES/over.png")
    if awk "BEGIN { exit !($1 < 0.2) }"; then pass "garden: the game-over picture gone"; else fail "garden: the game-over picture still there ($1)"; fi
    quit_game "$d" garden
}

# --- Behind the wall block: Sammy walks to (29, 11), over the walls
# (27-29, 12), and stands there; the cats come from below and must go round
# the block to get at him. At the game over Esc goes to the main menu.
behind() {
    d="$WORK/behind"; map=m01
    make_folder "$d"
    into_level "$d" m01 behind || return
    steps Up Up Right Right Right Right
    sleep 0.1
    DIRECTIONS=2 drawn_check 29 11 "sammy_ghost 2" "behind: Sammy stands on (29,11)" sammy_ghost sammy
    overlay_set on || { fail "behind: F1 never showed the overlay"; return; }
    n=0; over=""; g=0
    while :; do
        if watch_bottom; then continue; fi
        sample "$d" $n 60x60+370+270
        if over_shown "$d/$n-1.miff"; then over=$n; break; fi
        awk "BEGIN { exit !($(since "$(now)") > 70) }" && break
        n=$((n + 1))
        jitter
    done
    kill "$CLOCK_PID"; CLOCK_PID=""
    [ -n "$over" ] || { fail "behind: no game over in 70 s of standing"; return; }
    pass "behind: bitten to death behind the wall block: game over at $(since "$(sed -n "$((n + 1))p" "$d/samples" | cut -d' ' -f2)") s"
    star_checks behind m01 29,11
    # next to him, every tile is round the block from below: (28, 12) and
    # (29, 12) are walls, and the rows above are beyond it
    round=$(awk '$2 ~ /^(28,10|29,10|30,10|28,11|30,11|30,12)$/ { print; exit }' "$d/enemies")
    if [ -n "$round" ]; then pass "behind: a cat got round the block to (${round#* }) at ${round% *} s"; else
        fail "behind: no cat got round the block"; fi
    timing_check behind

    # Esc on the game-over picture: the main menu, on its first item.
    tap Escape
    sleep 0.5
    import -window root -crop 631x242+84+179 +repage "$WORK/menu.png" 2>/dev/null
    e=$(compare -metric RMSE "$WORK/menu.png" "$GAME_DIR/Gfx/main_menu_01.pcx" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    if awk "BEGIN { exit !($e < 0.02) }"; then pass "behind: Esc on the game-over picture goes to the main menu"; else
        fail "behind: no main menu after Esc on the game-over picture (error $e)"; fi
    quit_game "$d" behind
}

# --- The attic: crows, through the map choice (the garden's marker opens
# it).
attic() {
    d="$WORK/attic"; map=m02
    make_folder "$d"
    : >"$d/data/file.txt"
    into_level "$d" m02 attic || return
    overlay_set on || { fail "attic: F1 never showed the overlay"; return; }
    n=0; g=0
    while awk "BEGIN { exit !($(since "$(now)") < 16) }"; do
        if watch_bottom; then continue; fi
        sample "$d" $n 60x60+300+10 275x250+477+200
        n=$((n + 1))
        jitter
    done
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_game "$d" attic
    heard_at "$d/audio.raw" "$d/clock" "$START" >"$d/heard"
    echo "attic: the level at $(since "$LEVEL") s; the sounds heard but footsteps (seconds):"
    grep -v ' step_' "$d/heard" | sed 's/^/  /'
    grep -q ' ?$' "$d/heard" && fail "attic: the sound could not be taken apart: $(grep ' ?$' "$d/heard")"
    spawns=$(awk '$2 == "crow_spawn" { printf "%s ", $1 }' "$d/heard")
    set -- $spawns
    if [ "$#" -eq 2 ] && awk "BEGIN { exit !($1 >= 5.85 && $1 <= 6.5 && $2 - $1 >= 5.7 && $2 - $1 <= 6.3) }"; then
        pass "attic: crow_spawn.wav at ${spawns}s: from 6 s, every 6 s"; else
        fail "attic: crow_spawn.wav at '${spawns}' s"; fi
    if ! grep -q ' cat_' "$d/heard"; then pass "attic: no cat heard"; else fail "attic: cats heard in the attic"; fi
    star_checks attic m02 25,13
    # the ghost time: 8 s from the level's start
    kind_check attic crow cat "$(awk "BEGIN { printf \"%.2f\", $(since "$LEVEL") + 8.5 }")"
}

phase garden garden
phase behind behind
phase attic attic
wait_phases
finish
