#!/bin/sh
# game_play_hazard.sh -- the robotic mower of the garden ("m01", with its
# shipped grid and object file) under real X servers, driven by real key
# presses. The mower runs along row 12 from column 21 to column 10 and
# back in 16 frames of 0.2 s, and its danger covers the two columns under
# it: Sammy standing in its lane is hit for 5 points, hears sammy_hit.wav
# and blinks for 2 s, and is hit when the mower is over his column; on the
# rows above and below the lane he is never touched over a whole run of the
# mower.
#
# Each case is a game of its own, side by side with the others. A new
# player is a ghost for the blue time, and a ghost is never hurt, so the
# folder's tuning cuts that time to 0.1 s: Sammy walks to his place and
# stands there for a whole run of the mower before the first cat, which
# comes in at 6 s, can reach him.
. "$(dirname "$0")/lib.sh"

MOWER_CYCLE=3.2    # seconds: 16 frames of 0.2 s

# The pictures looked for: Sammy standing facing each way, the mower's
# frames.
FRAMES="$WORK/frames"
mkdir -p "$FRAMES"
for dir in 0 1 2 3 4 5 6 7; do
    keyed_frame "$GAME_DIR/Gfx/sammy.pcx" 450 $((dir * 100)) 75 100 "$FRAMES/sammy$dir.png"
done
f=0
while [ "$f" -lt 16 ]; do
    keyed_frame "$GAME_DIR/Gfx/m01_mower.pcx" $((f * 310)) 0 310 25 "$FRAMES/mower$f.png"
    f=$((f + 1))
done

# mower_frame SHOT: the frame of the mower (object 7, drawn at (240, 300))
# that SHOT shows best.
mower_frame() {
    best=""; bestShown=-1
    f=0
    while [ "$f" -lt 16 ]; do
        set -- "$1" $(picture_shown "$1" 240 300 "$FRAMES/mower$f.png")
        if awk "BEGIN { exit !($2 > $bestShown) }"; then best=$f; bestShown=$2; fi
        f=$((f + 1))
    done
    echo "$best"
}

# sammy_seen SHOT: Sammy, standing on (column, row) facing $facing, in SHOT:
# "drawn", "hidden" (the background where he would be: he blinks) or
# "covered(shown/under)" (something over him).
sammy_seen() {
    set -- $(picture_shown "$1" $((column * 25 - 23)) $((row * 25 - 50)) "$FRAMES/sammy$facing.png" "$GAME_DIR/Gfx/m01.pcx")
    if awk "BEGIN { exit !($1 >= 0.6 && $2 <= 0.05) }"; then echo drawn
    elif awk "BEGIN { exit !($1 <= 0.1 && $2 >= 0.5) }"; then echo hidden
    else echo "covered($1/$2)"; fi
}

# mower_case NAME HIT FACING TILE KEY...: a game in which Sammy walks from
# his start (25, 13) a step for each arrow KEY (see steps) and stands on
# TILE ("column,row"), facing FACING (the way of his last step); HIT says
# whether the mower must hit him there (yes) or never (no).
mower_case() {
    name=$1; hit=$2; facing=$3; column=${4%,*}; row=${4#*,}; shift 4
    d="$WORK/$name"
    make_folder "$d"
    sed 's/^\(Modra premie[^:]*:\).*/\1 100/' "$GAME_DIR/data/SetSin.txt" >"$d/data/SetSin.txt"
    SDL_DISKAUDIOFILE="$d/audio.raw"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE SDL_DISKAUDIODELAY=20
    start=$(now)
    start_game "$d"
    audio_clock "$d/audio.raw" "$d/clock"
    wait_for_log "$d" 11 20 || { fail "$name: no start-up log"; cat "$d/err" "$d/zapis.txt"; return; }
    sleep 0.3
    tap Return
    sleep 0.4
    tap Return
    wait_for_line "$d" "po loadu" 20 || { fail "$name: Enter, Enter did not start a level"; return; }
    [ "$(tail -n 2 "$d/zapis.txt" | head -n 1)" = m01.pcx ] || { fail "$name: the level is not m01"; return; }

    # The walk; looks at the screen from its end, as often as we can, for a
    # run of the mower and a little more, and once he is hit, until his
    # blinking is over. Where he stands is told by the looks.
    steps "$@"
    stood=$(now)
    sleep 0.1
    until=$(awk "BEGIN { printf \"%.3f\", $stood + $MOWER_CYCLE + 0.4 }")
    sammy_rect=75x100+$((column * 25 - 23))+$((row * 25 - 50))
    n=0; hurtAt=""; g=0
    while awk "BEGIN { exit !($(now) < $until) }"; do
        if [ -n "$hurtAt" ]; then
            # hurt: quick looks at him alone, to see him blink
            glimpse "$d" $g "$sammy_rect"
            g=$((g + 1))
            continue
        fi
        sample "$d" $n 60x60+300+10 "$sammy_rect" 310x25+240+300
        if [ "$hit" = yes ]; then
            set -- $(health_shown "$d/$n-1.miff")
            if [ "$2" -le 17 ]; then
                hurtAt=$n
                until=$(awk "BEGIN { printf \"%.3f\", $(now) + 2.5 }")
            fi
        fi
        n=$((n + 1))
        jitter
    done
    last=$(now)
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_game "$d" "$name"

    # What each look showed: health, and Sammy standing on the tile facing
    # his way: drawn, hidden (the background where he would be: he blinks)
    # or neither (something over him); each glimpse, Sammy. Several at a
    # time.
    health_shown "$d/0-1.miff" >/dev/null   # the portraits' table, made once
    k=0; jobs=""
    while [ "$k" -lt "$n" ] || [ "$k" -lt "$g" ]; do
        (
            if [ "$k" -lt "$n" ]; then
                echo "$k $(sed -n "$((k + 1))p" "$d/samples" | cut -d' ' -f2) $(health_shown "$d/$k-1.miff") $(sammy_seen "$d/$k-2.miff")" >"$d/look-$k"
            fi
            if [ "$k" -lt "$g" ]; then
                echo "$k $(sed -n "$((k + 1))p" "$d/glimpses" | cut -d' ' -f2) $(sammy_seen "$d/g-$k.miff")" >"$d/glimpse-$k"
            fi
        ) &
        jobs="$jobs $!"
        k=$((k + 1))
        [ $((k % 8)) -eq 0 ] && { wait_pids $jobs; jobs=""; }
    done
    wait_pids $jobs
    k=0
    while [ "$k" -lt "$g" ]; do cat "$d/glimpse-$k"; k=$((k + 1)); done |
        awk -v t0="$start" '{ $2 = sprintf("%.2f", $2 - t0); print }' >"$d/glimpses-seen"
    # "number seconds-from-the-start health-low health-high Sammy"
    k=0
    while [ "$k" -lt "$n" ]; do cat "$d/look-$k"; k=$((k + 1)); done |
        awk -v t0="$start" '{ $2 = sprintf("%.2f", $2 - t0); print }' >"$d/looks"
    heard_at "$d/audio.raw" "$d/clock" "$start" >"$d/heard"
    stoodAt=$(awk "BEGIN { printf \"%.2f\", $stood - $start }")
    echo "$name: walked to ($column,$row) by $stoodAt s; the looks (number, seconds, health, Sammy):"
    sed 's/^/  /' "$d/looks"
    [ "$g" -gt 0 ] && { echo "$name: the glimpses of him (seconds, Sammy):"; awk '{ print "  " $2, $3 }' "$d/glimpses-seen"; }
    echo "$name: the sounds heard but footsteps (seconds):"
    grep -v ' step_sand' "$d/heard" | sed 's/^/  /'
    grep -q ' ?$' "$d/heard" && fail "$name: the sound could not be taken apart: $(grep ' ?$' "$d/heard")"

    # A cat bites with cat_attack.wav and sammy_hit.wav together; what comes
    # after the first bite is left out. Where he must not be hit, the watch
    # must be over before the first cat can get to him.
    bite=$(awk '$2 == "cat_attack" { print $1; exit }' "$d/heard")
    bite=${bite:-9999}
    awk -v b="$bite" '$2 < b' "$d/looks" >"$d/looks-before"
    lastAt=$(awk "BEGIN { printf \"%.2f\", $last - $start }")
    if [ "$hit" = no ]; then
        if awk "BEGIN { exit !($bite > $lastAt) }"; then pass "$name: no cat gets to him before the watch is over"; else
            fail "$name: a cat bit him at $bite s, before the watch was over ($lastAt s)"; return; fi
    fi
    if grep -q ' drawn$' "$d/looks-before"; then pass "$name: Sammy stands on ($column,$row), facing $facing"; else
        fail "$name: Sammy never seen standing on ($column,$row), facing $facing"; return; fi
    # the mower's hits: sammy_hit.wav heard while he stands, but with a bite
    awk -v from="$stoodAt" -v to="$lastAt" '$2 == "cat_attack" { bitten[$1] = 1 }
        $2 == "sammy_hit" && $1 >= from - 0.2 && $1 <= to { hit[++n] = $1 }
        END { for (i = 1; i <= n; i++) if (!bitten[hit[i]]) print hit[i] }' "$d/heard" >"$d/hits"

    if [ "$hit" = no ]; then
        if [ ! -s "$d/hits" ]; then pass "$name: sammy_hit.wav never heard"; else
            fail "$name: sammy_hit.wav heard at $(tr '\n' ' ' <"$d/hits")s"; fi
        got=$(awk '$3 != 18 || $4 != 20 { printf "%s%d:%s-%s", sep, $1, $3, $4; sep = " " }' "$d/looks")
        if [ -z "$got" ]; then pass "$name: the HUD shows his health whole all along"; else
            fail "$name: the HUD shows health below 18 in looks $got"; fi
        got=$(awk '$5 == "hidden" { printf "%s%d", sep, $1; sep = " " }' "$d/looks")
        if [ -z "$got" ]; then pass "$name: Sammy never hidden ($n looks)"; else fail "$name: Sammy hidden in looks $got"; fi
        span=$(awk "BEGIN { printf \"%.1f\", $last - $stood }")
        if awk "BEGIN { exit !($span >= $MOWER_CYCLE + 0.2) }"; then pass "$name: watched for $span s, a whole run of the mower"; else
            fail "$name: watched for $span s only"; fi
        return
    fi

    # Hit: once, with sammy_hit.wav alone, for 5 points.
    if [ -z "$hurtAt" ]; then
        fail "$name: the HUD never showed him hit for 5 (health 17 or less) in $(awk "BEGIN { printf \"%.1f\", $last - $stood }") s of standing in the lane"; return; fi
    hitAt=$(head -n 1 "$d/hits")
    if [ -n "$hitAt" ]; then pass "$name: sammy_hit.wav heard at $hitAt s"; else
        fail "$name: hurt, but no sammy_hit.wav was heard"; return; fi
    if [ "$(wc -l <"$d/hits")" -eq 1 ]; then pass "$name: hit once"; else fail "$name: hit at $(tr '\n' ' ' <"$d/hits")s"; fi
    others=$(awk -v at="$hitAt" '$1 == at && $2 != "sammy_hit" { print $2 }' "$d/heard" | tr '\n' ' ')
    if [ -z "$others" ]; then pass "$name: the hit sounds sammy_hit.wav alone"; else
        fail "$name: the hit sounds with $others"; fi
    set -- $(sed -n "$((hurtAt + 1))p" "$d/looks")
    firstHurt=$2
    # Regeneration had nothing to give back while he was whole, so the
    # first point comes back at once: 20 - 5 + 1.
    if [ "$3" = "$4" ] && [ "$3" -ge 15 ] && [ "$3" -le 16 ]; then
        pass "$name: the HUD shows health $3 after the hit (20 - 5, a point back at once)"; else
        fail "$name: the HUD shows health $3-$4 after the hit, wanted 15 or 16"; fi
    before=$(awk -v k="$hurtAt" '$1 < k && ($3 != 18 || $4 != 20) { print $1 }' "$d/looks" | tr '\n' ' ')
    if [ -z "$before" ]; then pass "$name: health whole in the $hurtAt looks before"; else
        fail "$name: health below 18 before the hit, in looks $before"; fi
    # heard after the last whole look (or his arrival) and by the first hurt one
    wholeAt=$(awk -v k="$hurtAt" -v s="$stoodAt" 'BEGIN { t = s - 0.2 } $1 == k - 1 { t = $2 } END { print t }' "$d/looks")
    if awk "BEGIN { exit !($hitAt >= $wholeAt - 0.1 && $hitAt <= $firstHurt + 0.1) }"; then
        pass "$name: heard between the last look of him whole ($wholeAt s) and the first of him hurt ($firstHurt s)"; else
        fail "$name: heard at $hitAt s, not between the last look of him whole ($wholeAt s) and the first of him hurt ($firstHurt s)"; fi

    # The danger follows the mower: at the hit it stands at the right end of
    # its run, over columns 20 and 21 (frame 0), or a frame or two later.
    got=$(mower_frame "$d/$hurtAt-3.miff")
    if [ "$got" -le 2 ]; then pass "$name: the first look of him hurt shows the mower in frame $got, over his column"; else
        fail "$name: the first look of him hurt shows the mower in frame $got, away from his column"; fi

    # He blinks for 2 s: drawn in some glimpses and hidden in others; after
    # that he is never hidden (until a cat bites him).
    awk -v b="$bite" '$2 < b' "$d/glimpses-seen" >"$d/glimpses-before"
    blink=$(awk -v t="$hitAt" '$2 > t && $2 < t + 1.9 { print $3 }' "$d/glimpses-before" | sed 's/(.*//' | sort | uniq -c | tr -s ' \n' ' ')
    case "$blink" in
    *drawn*hidden* | *hidden*drawn*) pass "$name: blinking while hurt ($blink)" ;;
    *) fail "$name: no blinking after the hit ($blink)" ;;
    esac
    after=$(awk -v t="$hitAt" '$2 > t + 2.15 { print $3 }' "$d/glimpses-before" | sed 's/(.*//' | sort | uniq -c | tr -s ' \n' ' ')
    case "$after" in
    *hidden*) fail "$name: still blinking more than 2 s after the hit ($after)" ;;
    *drawn*) pass "$name: drawn, never hidden, once the 2 s are over ($after)" ;;
    *) fail "$name: not seen more than 2.15 s after the hit and before a cat's bite ($after)" ;;
    esac
}

# The cases: in the lane, at its right end (hit when the mower comes to
# columns 20-21), and on the tiles above and below it.
phase lane mower_case lane yes 0 21,12 Left Left Down Left Left Up Up
phase above mower_case above no 4 21,11 Up Up Up Left Left Left Left Down
phase below mower_case below no 0 21,13 Left Left Down Left Left Up
wait_phases
finish
