#!/bin/sh
# game_play_duel_bonuses.sh -- bonuses in the two-player duel under real X
# servers, driven by real key presses: Sammy with the arrows, Teddy with
# W, A, S, D on one keyboard.
#
# Three games side by side, each on a grid of our own (the garden's name
# and background) whose only plain floor tile in the dropper's range is the
# drop tile: every bonus the magpie brings lies there, and the player who
# takes them steps on and off it between two walls. The bonus's kind is
# drawn at random, so each game takes what comes and acts once the kind it
# wants is above the taker's head; the tuning of each folder makes the
# kinds it does not want do nothing (a time of 0 ends the effect before it
# acts) or nothing within the game (a time of a minute).
#
# lottery: Sammy takes every bonus for 40 s. The duel's lottery brings all
#   three kinds: each is seen lying on the tile, and the pick-up sounds
#   name them.
# bomb:    limit 1. Teddy stands beside the drop tile; Sammy takes a red
#   bonus there and walks off along a row. When the red time runs out his
#   tile goes off, the fire runs back along his trail of bombs to the tile
#   beside Teddy, and once it has burned for 500 ms Teddy dies: blood, body,
#   sammy_hit.wav, his count 1. Sammy, far away by then, lives; the game is
#   over with Sammy's portrait as the winner's.
# touch:   limit 2. Teddy takes a green bonus and walks up to Sammy, who
#   dies within 45 pixels of him: his count 1, and the game goes on.
#   Sammy comes back at a respawn cell, walks into the still deadly Teddy
#   and dies 42 pixels from him: his count 2, the game over with Teddy's
#   portrait. No bomb goes off in this game.
. "$(dirname "$0")/lib.sh"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=20

# The pictures looked for, as tables of their frames' opaque pixels (see
# frame_table), made once before the games start.
FRAMES="$WORK/frames"
mkdir -p "$FRAMES"

# frame_table PICTURE FW FH OUT [X Y W H [STEP]]: the opaque pixels (not
# the key, the top-left colour) of every frame of a picture cut into
# frames of FW x FH, as lines "frame x y red green blue" of OUT, frames
# numbered row by row; with a rectangle, only each frame's pixels inside
# it, from its corner; with STEP, only every STEP-th pixel of a row and of
# a column (for the big pictures looked for in many looks).
frame_table() {
    _w=$(identify -format '%w' "$1")
    convert "$1" -depth 8 rgb:- | od -An -tu1 -v -w3 |
        awk -v W="$_w" -v fw="$2" -v fh="$3" -v rx="${5:-0}" -v ry="${6:-0}" -v rw="${7:-$2}" -v rh="${8:-$3}" -v step="${9:-1}" '
            NR == 1 { kr = $1; kg = $2; kb = $3 }
            { i = NR - 1; x = i % W; y = int(i / W); fx = x % fw - rx; fy = y % fh - ry
              if ($1 == kr && $2 == kg && $3 == kb) next
              if (fx < 0 || fx >= rw || fy < 0 || fy >= rh || fx % step || fy % step) next
              print int(y / fh) * int(W / fw) + int(x / fw), fx, fy, $1, $2, $3 }' >"$4"
}

G="$GAME_DIR/Gfx"
frame_table "$G/blood.pcx" 100 100 "$FRAMES/blood" 0 0 100 100 2
frame_table "$G/sammy_death.pcx" 65 65 "$FRAMES/body"
frame_table "$G/explo.pcx" 96 96 "$FRAMES/fire" 0 0 96 96 2
frame_table "$G/znacka.pcx" 25 25 "$FRAMES/bomb"
# the title of the game-over picture, which the winner's portrait and the
# banner leave uncovered
frame_table "$G/game_over.pcx" 306 214 "$FRAMES/over" 0 0 306 66
frame_table "$G/menu_MP_winner.pcx" 195 30 "$FRAMES/banner"
frame_table "$G/hud_sammy.pcx" 60 60 "$FRAMES/hud_sammy"
frame_table "$G/hud_teddy.pcx" 60 60 "$FRAMES/hud_teddy"
# bonuses.pcx: frame = 10 * kind + animation frame (kinds 0 red, 1 blue,
# 2 green)
frame_table "$G/bonuses.pcx" 25 25 "$FRAMES/balls"
# the status bars, by the same numbering: the part at their left end that
# stays drawn until a bar is down to 15 of its 75 pixels
frame_table "$G/bonuses_stats.pcx" 75 25 "$FRAMES/bars" 4 8 11 9
KINDS="red blue green"

# shown_by TABLE SHOT X Y W H: each frame of TABLE laid with its corner at
# (X, Y) of SHOT (the screen, or a part of it kept in its place), W x H
# being the frames' size: "frame share" lines, best first, the share being
# that of the frame's opaque pixels that the screen shows in the frame's
# own colour (16 a channel either way). Pixels in the overlay's colours
# (its grey (131, 129, 131) on the screen, pure red, blue and green) are
# left out.
shown_by() {
    convert "$2" -crop "$5x$6+$3+$4" +repage -depth 8 rgb:- | od -An -tu1 -v -w3 | awk -v W="$5" '
        NR == FNR { n++; id[n] = $1; at[n] = $3 * W + $2; r[n] = $4; g[n] = $5; b[n] = $6; next }
        { i = FNR - 1; sr[i] = $1; sg[i] = $2; sb[i] = $3 }
        function overlay(i,    x, y, z) {
            x = sr[i]; y = sg[i]; z = sb[i]
            if (x >= 129 && x <= 133 && y >= 127 && y <= 131 && z >= 129 && z <= 133) return 1
            return ((x < 4) + (y < 4) + (z < 4) == 2 && (x > 251) + (y > 251) + (z > 251) == 1)
        }
        function abs(v) { return v < 0 ? -v : v }
        END {
            for (j = 1; j <= n; j++) {
                p = at[j]
                if (!(p in sr) || overlay(p)) continue
                all[id[j]]++
                if (abs(sr[p] - r[j]) <= 16 && abs(sg[p] - g[j]) <= 16 && abs(sb[p] - b[j]) <= 16) hit[id[j]]++
            }
            for (f in all) printf "%s %.3f\n", f, hit[f] / all[f]
        }' "$1" - | sort -k2,2nr
}

# shown_in SNAP W H X Y QUERY...: shown_by for many tables at once on a
# part of the screen of W x H kept with its corner at (X, Y): for each
# QUERY "TABLE:X:Y" (the table laid with its corner at (X, Y) of the
# screen) a line "frame share" of its best-shown frame, in the queries'
# order. The part and each table are read once.
shown_in() {
    _snap=$1; _w=$2; _h=$3; _x=$4; _y=$5; shift 5
    _q="$*"
    # each table once, in the order of their first query
    _tables=$(for _a in "$@"; do echo "${_a%%:*}"; done | awk '!seen[$0]++')
    # shellcheck disable=SC2086
    convert "$_snap" -depth 8 rgb:- | od -An -tu1 -v -w3 | awk -v W="$_w" -v H="$_h" -v X0="$_x" -v Y0="$_y" -v queries="$_q" '
        FILENAME != "-" { if (FILENAME != last) { t = ++nt; name[FILENAME] = t; last = FILENAME }
                          k = ++n[t]; id[t, k] = $1; tx[t, k] = $2; ty[t, k] = $3; r[t, k] = $4; g[t, k] = $5; b[t, k] = $6; next }
        { i = FNR - 1; sr[i] = $1; sg[i] = $2; sb[i] = $3 }
        function overlay(i,    x, y, z) {
            x = sr[i]; y = sg[i]; z = sb[i]
            if (x >= 129 && x <= 133 && y >= 127 && y <= 131 && z >= 129 && z <= 133) return 1
            return ((x < 4) + (y < 4) + (z < 4) == 2 && (x > 251) + (y > 251) + (z > 251) == 1)
        }
        function abs(v) { return v < 0 ? -v : v }
        END {
            nq = split(queries, Q, " ")
            for (q = 1; q <= nq; q++) {
                split(Q[q], part, ":"); t = name[part[1]]; qx = part[2] - X0; qy = part[3] - Y0
                delete all; delete hit
                for (k = 1; k <= n[t]; k++) {
                    x = qx + tx[t, k]; y = qy + ty[t, k]
                    if (x < 0 || x >= W || y < 0 || y >= H) continue
                    p = y * W + x
                    if (overlay(p)) continue
                    f = id[t, k]; all[f]++
                    if (abs(sr[p] - r[t, k]) <= 16 && abs(sg[p] - g[t, k]) <= 16 && abs(sb[p] - b[t, k]) <= 16) hit[f]++
                }
                best = ""; bs = -1
                for (f in all) if (hit[f] / all[f] > bs) { bs = hit[f] / all[f]; best = f }
                printf "%s %.3f\n", (best == "" ? 0 : best), (bs < 0 ? 0 : bs)
            }
        }' $_tables -
}

# watch DIR RECT FIRST: from now on, in the background, looks at one part
# of the screen (WxH+X+Y) in bursts of ten taken 50 ms apart by one
# process each (far more evenly than a process a look on a busy machine;
# looking as fast as it can would slow the game's drawing down), kept in
# their place as DIR/g-K.miff, K from FIRST, until watch_done. Each
# burst's looks get their times, spread evenly over it (to a few
# hundredths of a second), as lines "K seconds" of DIR/glimpses. (At most
# a thousand looks, and none once the X server is gone.)
watch() {
    rm -f "$1/stop"
    (_k=$3
     while [ ! -e "$1/stop" ] && [ "$_k" -lt $(($3 + 1000)) ]; do
         _a=$(now)
         import -window root -crop "$2" -snaps 10 -pause 0.05 -scene "$_k" "$1/g-%d.miff" 2>/dev/null || break
         _b=$(now)
         awk -v a="$_a" -v b="$_b" -v k="$_k" 'BEGIN { for (i = 0; i < 10; i++) printf "%d %.3f\n", k + i, a + (b - a) * (i + 0.5) / 10 }' >>"$1/glimpses"
         _k=$((_k + 10))
     done
     echo "$_k" >"$1/watched") &
    WATCH=$!
}

# watch_done DIR: the looks end after their burst; LAST is the number of
# the last one.
watch_done() {
    : >"$1/stop"
    wait "$WATCH"
    LAST=$(($(cat "$1/watched") - 1))
}

# looks DIR LAST W H X Y QUERY...: shown_in on each look DIR/g-K.miff, K
# from 0 to LAST (each a part of the screen of W x H at (X, Y)), several
# at a time: a line "K seconds frame share frame share ..." for each, the
# seconds from START (see snaps and glimpse), the pairs in the queries'
# order.
looks() {
    _dir=$1; _last=$2; shift 2
    _k=0; _jobs=""
    while [ "$_k" -le "$_last" ]; do
        (echo "$_k $(since "$(awk -v k="$_k" '$1 == k { print $2; exit }' "$_dir/glimpses")")" \
             $(shown_in "$_dir/g-$_k.miff" "$@") >"$_dir/look-$_k") &
        _jobs="$_jobs $!"
        _k=$((_k + 1))
        [ $((_k % 8)) -eq 0 ] && { wait_pids $_jobs; _jobs=""; }
    done
    wait_pids $_jobs
    _k=0
    while [ "$_k" -le "$_last" ]; do cat "$_dir/look-$_k"; _k=$((_k + 1)); done
}

# over_wait SECONDS: looks at the game-over picture's title every half
# second until it shows (false if it never does within SECONDS).
over_wait() {
    _until=$(($(date +%s) + $1))
    until over_now; do
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.5
    done
}

# best_shown TABLE SHOT X Y W H: the first line of shown_by.
best_shown() { shown_by "$@" | head -n 1; }

# bars_over SHOT PX PY: the kinds of the status bars over a player whose
# pixel point is (PX, PY), lowest first, as "red green" (nothing: none).
# DrawBars stacks them 20 pixels apart upward from 70 above the point.
bars_over() {
    _k=0; _out=""
    while [ "$_k" -lt 3 ]; do
        set -- "$1" "$2" "$3" $(best_shown "$FRAMES/bars" "$1" $(($2 - 16)) $(($3 - 62 - 20 * _k)) 11 9)
        awk "BEGIN { exit !($5 >= 0.8) }" || break
        _out="$_out $(echo $KINDS | cut -d' ' -f$(($4 / 10 + 1)))"
        _k=$((_k + 1))
    done
    echo $_out
}

# ball_at SHOT COLUMN ROW: the kind of the bonus drawn at that tile's
# corner ("none" when none fits).
ball_at() {
    set -- $(best_shown "$FRAMES/balls" "$1" $(($2 * 25)) $(($3 * 25)) 25 25)
    if awk "BEGIN { exit !($2 >= 0.8) }"; then echo $KINDS | cut -d' ' -f$(($1 / 10 + 1)); else echo none; fi
}

# The dropper, the magpie, as the garden's shipped object file has it. Our
# object files hold it alone: without objects 11 to 13 the drop cycle puts
# it down again as soon as it is gone, a bonus every 1.3 s or so, and
# without an eighth object the garden has no mower.
DROPPER=$(awk '$1 !~ /^\// && $2 == 10' "$GAME_DIR/data/m01_o.txt" | head -n 1)
[ -n "$DROPPER" ] || { fail "the garden's object file has no dropper (id 10)"; finish; }

# grid FILE CELL...: a grid of our own: walls ('0') round the edge, shade
# ('/', walkable, every player on it drawn dark) inside, and each CELL
# "column,row,kind" ('0' a wall, '.' plain floor) set over that.
grid() {
    _file=$1; shift
    awk -v cells="$*" 'BEGIN {
        n = split(cells, l, " ")
        for (i = 1; i <= n; i++) { split(l[i], p, ","); set[p[1] "," p[2]] = p[3] }
        for (r = 0; r < 24; r++) {
            s = ""
            for (c = 0; c < 32; c++) {
                ch = (r == 0 || r == 23 || c == 0 || c == 31) ? "0" : "/"
                if ((c "," r) in set) ch = set[c "," r]
                s = s ch
            }
            print s
        } }' | tr '.' ' ' >"$_file"
}

# folder NAME RED BLUE GREEN STEP CELL...: the game folder of a case, with
# our grid (CELL... as for grid), the dropper alone as its scene objects,
# and the duel's tuning (data/SetMul.txt): the three effects' times and
# the players' pixel step in ms. D is the folder.
folder() {
    d="$WORK/$1"
    make_folder "$d"
    printf 'Cervena premie, stopa bomb (ms): %s\nModra premie, duch (ms): %s\nZelena premie, smrtici dotek (ms): %s\nKrok hrace (ms mezi posuny o pixel): %s\nKrok nepritele (ms mezi posuny o pixel): 15\nOchromeni (ms): 2000\n' \
        "$2" "$3" "$4" "$5" >"$d/data/SetMul.txt"
    shift 5
    grid "$d/data/m01.txt" "$@"
    printf '/ the dropper alone\n%s\n' "$DROPPER" >"$d/data/m01_o.txt"
}

# since SECONDS: the seconds from START to a now reading.
since() { awk "BEGIN { printf \"%.2f\", $1 - $START }"; }

# press KEY: the key held for 0.25 s, then 0.12 s to settle: a step of a
# player into a tile between walls, who is standing on it afterwards.
press() { xdotool keydown "$1" sleep 0.25 keyup "$1" sleep 0.12; }

# into_duel LIMIT WHAT: the game started in the folder D (its sound in
# D/audio.raw, timed by the audio clock D/clock), and from the main menu
# into the duel on the garden with the death limit LIMIT (10, as it
# starts, or 1 to 9): Down, Enter to the settings; Left held to take the
# limit down to 0 and short presses of Right up to LIMIT; Down to the map
# and Right for the garden; Down to Start, Enter; then the overlay on.
# START is the now reading just before the start, LEVEL the one once the
# duel had loaded.
into_duel() {
    SDL_DISKAUDIOFILE="$d/audio.raw"
    export SDL_DISKAUDIOFILE
    START=$(now)
    start_game "$d"
    audio_clock "$d/audio.raw" "$d/clock"
    wait_for_log "$d" 11 20 || { fail "$2: no start-up log"; cat "$d/err" "$d/zapis.txt"; return 1; }
    sleep 1
    tap Down
    sleep 0.5
    tap Return
    sleep 0.8
    if [ "$1" -ne 10 ]; then
        # Down to 0, then one short press at a time: read back after each,
        # as a busy machine may miss a press or see it twice (a step of
        # the limit every 50 ms while it is held).
        xdotool keydown Left sleep 1.2 keyup Left
        _k=0
        while :; do
            sleep 0.25
            shoot "$WORK/limit.miff"
            _got=$(read_digits "$WORK/limit.miff" 405 160 1)
            [ "$_got" = "$1" ] && break
            _k=$((_k + 1))
            case "$_got" in [0-9]) [ "$_k" -le 12 ] ;; *) false ;; esac || {
                fail "$2: the death limit shows '$_got', wanted $1"; return 1; }
            if [ "$_got" -lt "$1" ]; then _key=Right; else _key=Left; fi
            xdotool keydown "$_key" sleep 0.04 keyup "$_key"
        done
    else
        shoot "$WORK/limit.miff"
        _got=$(read_digits "$WORK/limit.miff" 375 160 2)
        [ "$_got" = 10 ] || { fail "$2: the death limit shows '$_got', wanted 10"; return 1; }
    fi
    tap Down
    sleep 0.5
    tap Right
    sleep 0.7
    tap Down
    sleep 0.5
    tap Return
    wait_for_line "$d" "po loadu" 20 || { fail "$2: Start did not begin the duel"; return 1; }
    LEVEL=$(now)
    [ "$(tail -n 2 "$d/zapis.txt" | head -n 1)" = m01.pcx ] || { fail "$2: the duel is not on m01"; return 1; }
    overlay_set on || { fail "$2: F1 never showed the overlay"; return 1; }
}

# stars_on WANT SECONDS: polls the screen until the overlay's stars stand on
# each tile of WANT ("column,row ..."), for up to SECONDS. (A player's star
# is drawn with him, so one who stands below and beside another may cover
# that one's star: others are allowed.) STARS keeps what was seen last.
stars_on() {
    _until=$(($(date +%s) + $2))
    while :; do
        shoot "$WORK/stars.miff"
        STARS=$(star_tiles "$WORK/stars.miff")
        _all=1
        for _t in $1; do case " $STARS " in *" $_t "*) ;; *) _all=0 ;; esac; done
        [ "$_all" = 1 ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.1
    done
}

# go KEY WANT WHAT: KEY held until the stars stand on WANT (see stars_on),
# then let go.
go() {
    xdotool keydown "$1"
    stars_on "$2" 15
    _ok=$?
    xdotool keyup "$1"
    [ "$_ok" -eq 0 ] || { fail "$3: the stars stand on ($STARS), never on ($2)"; return 1; }
}

# deaths SHOT: the death counts the score shows, Teddy's then Sammy's.
deaths() { echo "$(read_digits "$1" 320 10 1) $(read_digits "$1" 600 10 1)"; }

# over_in SHOT: whether the game-over picture's title is shown.
over_in() {
    set -- $(best_shown "$FRAMES/over" "$1" 247 193 306 66)
    awk "BEGIN { exit !($2 >= 0.95) }"
}

# over_now: a look at the game-over picture's title: whether it shows.
over_now() {
    import -window root -crop 306x66+247+193 "$WORK/title.miff" 2>/dev/null
    over_in "$WORK/title.miff"
}

# winner_checks NAME SHOT WINNER LOSER: the game-over picture with the
# winner's portrait (hud_WINNER.pcx at (263, 267), not the loser's) and the
# banner at (330, 280).
winner_checks() {
    set -- "$@" $(best_shown "$FRAMES/hud_$3" "$2" 263 267 60 60) $(best_shown "$FRAMES/hud_$4" "$2" 263 267 60 60) \
        $(best_shown "$FRAMES/banner" "$2" 330 280 195 30) $(best_shown "$FRAMES/over" "$2" 247 193 306 66)
    if awk "BEGIN { exit !(${12} >= 0.95) }"; then pass "$1: game_over.pcx at (247,193)"; else
        fail "$1: no game_over.pcx at (247,193) (shown ${12})"; fi
    if awk "BEGIN { exit !($6 >= 0.95 && $8 < 0.8) }"; then pass "$1: the winner's portrait hud_$3.pcx at (263,267) (shown $6, hud_$4.pcx $8)"; else
        fail "$1: at (263,267) hud_$3.pcx is shown $6, hud_$4.pcx $8"; fi
    if awk "BEGIN { exit !(${10} >= 0.95) }"; then pass "$1: menu_MP_winner.pcx at (330,280)"; else
        fail "$1: menu_MP_winner.pcx at (330,280) shown ${10} only"; fi
}

# quit_over WHAT: from the game-over picture Esc goes to the main menu,
# Up to its quit item, and Enter there ends the game with its status
# (2112, cut to a byte).
quit_over() {
    tap Escape
    sleep 0.5
    tap Up
    sleep 0.5
    tap Return
    _i=0
    while [ ! -s "$d/status" ] && [ "$_i" -lt 50 ]; do sleep 0.1; _i=$((_i + 1)); done
    if [ "$(cat "$d/status" 2>/dev/null)" = "$((2112 % 256))" ]; then GAME_PID=""; else
        fail "$1: Esc, Up, Enter did not quit the game from its end (status '$(cat "$d/status" 2>/dev/null)')"; fi
}

# heard NAME: the sounds of the game, taken apart (see heard_at), with
# their seconds from START, in D/heard; the ones but footsteps printed.
heard() {
    heard_at "$d/audio.raw" "$d/clock" "$START" >"$d/heard"
    echo "$1: the sounds heard but footsteps (seconds):"
    grep -v ' step_' "$d/heard" | sed 's/^/  /'
    grep -q ' ?$' "$d/heard" && fail "$1: the sound could not be taken apart from $(awk '$2 == "?" { print $1 }' "$d/heard") s on"
}

# apart WHAT LOOKS "F S MS" "F S MS" LOW HIGH: a check that the second
# thing began LOW to HIGH ms after the first (a fire and blood run by the
# clock from their start, a frame every MS ms). In LOOKS (a line a glimpse,
# its number and seconds first) field F holds the frame shown of a thing
# and field S its share (taken from 0.3 for fires, 0.6 for blood). A
# glimpse that shows both tells the time between them to the frames'
# length, and where several do, each must agree with the range; without
# one, the first glimpse of each is taken with its time (a look lasts up
# to 0.15 s), and the middle of what that allows must lie within 200 ms
# of the range.
apart() {
    _r=$(awk -v a="$3" -v b="$4" '
        BEGIN { split(a, A, " "); split(b, B, " "); lo = -1e9; hi = 1e9 }
        function seen(X) { return $(X[2]) >= (X[3] == 80 ? 0.3 : 0.6) }
        seen(A) && seen(B) {
            l = $(A[1]) * A[3] - ($(B[1]) + 1) * B[3]; h = ($(A[1]) + 1) * A[3] - $(B[1]) * B[3]
            if (l > lo) lo = l; if (h < hi) hi = h; pairs++ }
        seen(A) && ta == "" { ta = $2 * 1000 - $(A[1]) * A[3]; wa = A[3] }
        seen(B) && tb == "" { tb = $2 * 1000 - $(B[1]) * B[3]; wb = B[3] }
        END {
            if (pairs) print lo, hi, pairs
            else if (ta != "" && tb != "") printf "%d %d 0\n", tb - ta - wb - 150, tb - ta + wa + 150
            else print "none none 0" }' "$2")
    set -- "$1" "$5" "$6" $_r
    if [ "$4" = none ]; then _ok=1; elif [ "$6" -gt 0 ]; then
        awk "BEGIN { exit !($4 <= $5 && $4 < $3 && $5 > $2) }"; _ok=$?
    else
        awk "BEGIN { m = ($4 + $5) / 2; exit !(m > $2 - 200 && m < $3 + 200) }"; _ok=$?
    fi
    if [ "$_ok" -eq 0 ]; then pass "$1 $4 to $5 ms ($6 glimpses with both)"; else
        fail "$1 $4 to $5 ms ($6 glimpses with both), wanted $2 to $3"; fi
}

# first_sound NAME KIND SEEN: the first pickup_KIND.wav of the game is
# heard in the step that brought the first bar of that kind, seen at SEEN
# seconds (the look after each step: at most 1.5 s before; a busy machine
# may write the sound a second late).
first_sound() {
    got=$(awk -v k="pickup_$2" '$2 == k { print $1; exit }' "$d/heard")
    if [ -n "$got" ] && awk "BEGIN { exit !($got <= $3 + 1.0 && $got >= $3 - 1.5) }"; then
        pass "$1: the first pickup_$2.wav at $got s, in the step that brought the $2 bar"; else
        fail "$1: the first pickup_$2.wav at ${got:-never} s, the $2 bar first seen at $3 s"; fi
}

# --- lottery: Sammy on his start (25, 13) takes every bonus on the drop
# tile below him, (25, 14), for 40 s: we look at the tile over and over,
# and once a bonus lies there he steps down onto it and back. The walls
# above his start and below the drop tile end every step there. The red
# effect lasts a minute (its bombs never go off), the others none at all.
POCKET="25,14,. 25,12,0 25,15,0"
lottery() {
    folder lottery 60000 0 0 14 $POCKET
    into_duel 10 lottery || return
    until=$(awk "BEGIN { printf \"%.2f\", $(now) + 40 }")
    while awk "BEGIN { exit !($(now) < $until) }"; do
        t=$(since "$(now)")
        import -window root -crop 25x25+625+350 "$d/tile.miff" 2>/dev/null
        kind=$(ball_at "$d/tile.miff" 25 14)
        echo "$t $kind" >>"$d/seen"
        [ "$kind" = none ] && continue
        press Down
        press Up
    done
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_game "$d" lottery
    heard lottery

    # The kinds lying on the tile before a step down, and those taken.
    seen=$(awk '$2 != "none" { print $2 }' "$d/seen" | sort | uniq -c | tr -s ' \n' ' ')
    taken=$(awk '$2 ~ /^pickup_/ { sub(/pickup_/, "", $2); print $2 }' "$d/heard" | sort | uniq -c | tr -s ' \n' ' ')
    looks=$(wc -l <"$d/seen")
    drops=$(grep -c ' pickup_' "$d/heard")
    echo "lottery: in $looks looks the tile held:$seen; taken:$taken"
    # a drop every 1.3 s or so: 30 in 40 s
    if [ "$drops" -ge 22 ]; then pass "lottery: $drops bonuses taken in 40 s"; else
        fail "lottery: only $drops bonuses taken in 40 s"; fi
    for kind in $KINDS; do
        case "$seen" in *" $kind "*) pass "lottery: a $kind bonus seen lying on the drop tile" ;;
            *) fail "lottery: no $kind bonus ever seen on the drop tile ($looks looks)" ;; esac
        case "$taken" in *" $kind "*) pass "lottery: pickup_$kind.wav heard" ;;
            *) fail "lottery: pickup_$kind.wav never heard in $drops pick-ups" ;; esac
    done
    # What lay on top was taken by the next step down: its sound comes
    # within 1.5 s (after any older bonus under it).
    wrong=$(awk 'NR == FNR { if ($2 ~ /^pickup_/) { n++; t[n] = $1; k[n] = substr($2, 8) } next }
        $2 != "none" { ok = 0; for (i = 1; i <= n; i++) if (t[i] >= $1 && t[i] <= $1 + 1.5 && k[i] == $2) ok = 1
                       if (!ok) printf "%s at %s s; ", $2, $1 }' "$d/heard" "$d/seen")
    if [ -z "$wrong" ]; then pass "lottery: each bonus seen on the tile is taken with its own sound"; else
        fail "lottery: bonuses seen but their sound not heard within 1.5 s: $wrong"; fi
}

# --- bomb: the same pocket; Teddy walks right along row 18 to the wall at
# (27, 18) and up to the wall at (26, 13): he stands on (26, 14), beside
# the drop tile and diagonally below Sammy's start. Sammy steps down and
# up until a red bar stands over him, then walks off left along the row
# he is on to the map's edge: a bomb on every tile he enters while the red
# time (2 s, some 12 tiles at his pixel step of 25 ms) lasts, well over
# half the map away from the edge. Blue and green last 0 ms: taking them
# does nothing.
bomb() {
    folder bomb 2000 0 0 25 $POCKET 27,18,0 26,13,0
    into_duel 1 bomb || return
    go d "26,18" "bomb: Teddy, D" || return
    go w "26,14" "bomb: Teddy, W" || return
    shoot "$d/before.miff"
    before=$(deaths "$d/before.miff")
    if [ "$before" = "0 0" ]; then pass "bomb: the score shows 0 deaths each"; else fail "bomb: the score shows '$before' before"; fi

    # Steps down and up, a look at the bars after each, until red.
    until=$(awk "BEGIN { printf \"%.2f\", $(now) + 45 }")
    row=""
    while [ -z "$row" ] && awk "BEGIN { exit !($(now) < $until) }"; do
        for r in 14 13; do
            if [ "$r" = 14 ]; then press Down; else press Up; fi
            t=$(since "$(now)")
            import -window root -crop 11x74+609+223 "$d/bars.miff" 2>/dev/null
            bars=$(bars_over "$d/bars.miff" 625 $((r * 25)))
            echo "$t $r $bars" >>"$d/polls"
            case "$bars" in red*) row=$r; redSeen=$t; break ;; esac
        done
    done
    [ -n "$row" ] || { fail "bomb: no red bar over Sammy in 45 s of steps"; return; }
    pass "bomb: a red bar over Sammy on (25,$row) at $redSeen s"

    # Off to the left for 5 s; quick looks at the start of his trail and at
    # Teddy from then on until the game is over.
    watch "$d" 181x121+539+292 0
    xdotool keydown Left
    walked=$(now)
    sleep 5
    xdotool keyup Left
    over_wait 15 || fail "bomb: no game over within 20 s of the walk"
    sleep 0.5
    watch_done "$d"
    shoot "$d/end.miff"
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_over bomb
    heard bomb

    # Each glimpse: the fire on the trail's start (25, row) and on (23,
    # row), two tiles along it, as "frame share"; blood and Teddy's body on
    # his place (his pixel point (650, 350)); the bombs on (23, row) and
    # (24, row).
    y=$((row * 25))
    looks "$d" $LAST 181 121 539 292 "$FRAMES/fire:589:$((y - 33))" "$FRAMES/fire:539:$((y - 33))" "$FRAMES/blood:620:300" \
        "$FRAMES/body:630:322" "$FRAMES/bomb:575:$y" "$FRAMES/bomb:600:$y" "$FRAMES/fire:564:$((y - 33))" |
        awk '{ print $1, $2, $3, $4, $5, $6, $7, $8, $10, $12, $14, $15, $16 }' >"$d/looks"
    echo "bomb: red seen at $redSeen s; the walk from $(since "$walked") s; the glimpses (number, seconds;" \
        "fire on (25,$row) and on (23,$row), blood, each frame and share; body; bombs on (23,$row) and (24,$row);" \
        "fire on (24,$row), frame and share):"
    sed 's/^/  /' "$d/looks"

    first_sound bomb red "$redSeen"
    # The trail: bombs on (23, row) or (24, row) (the magpie, on the drop
    # tile, may stand over some of it) before the fire gets there.
    set -- $(awk '($6 >= 0.3 || $13 >= 0.3) && fire == "" { fire = $1 } ($10 >= 0.8 || $11 >= 0.6) && bomb == "" { bomb = $1 }
                  END { print (bomb == "" ? -1 : bomb), (fire == "" ? -1 : fire) }' "$d/looks")
    if [ "$1" -ge 0 ] && { [ "$2" -lt 0 ] || [ "$1" -lt "$2" ]; }; then pass "bomb: bombs on his trail in glimpse $1, before they go off"; else
        fail "bomb: no bomb seen on (23,$row) or (24,$row) before their fire (bombs in glimpse $1, fire in $2)"; fi
    # The fire comes down the trail a tile every 160 ms: the trail's start
    # goes off 320 ms after (23, row), or a pass of the game or two later.
    # (On a machine so busy that Sammy's steps crawl, his red time may run
    # out before he is past (23, row): then the tile next to the start.)
    if awk '$4 >= 0.3 && $6 >= 0.3 { found = 1 } END { exit !found }' "$d/looks"; then
        apart "bomb: the fire runs back along the trail: (25,$row) goes off after (23,$row) by" "$d/looks" "5 6 80" "3 4 80" 320 400
    else
        apart "bomb: the fire runs back along the trail: (25,$row) goes off after (24,$row) by" "$d/looks" "12 13 80" "3 4 80" 160 240
    fi
    # Teddy's death: blood where he stood once the fire beside him has
    # burned for 500 ms (at the game's first pass after that), then his
    # body; its sound, once.
    fireAt=$(awk '$4 >= 0.3 { print $1; exit }' "$d/looks")
    blood=$(awk '$8 >= 0.6 { print $1; exit }' "$d/looks")
    if [ -n "$blood" ] && [ -n "$fireAt" ] && [ "$blood" -gt "$fireAt" ]; then
        pass "bomb: Teddy bleeds on (26,14) from glimpse $blood, after the fire beside him (glimpse $fireAt)"; else
        fail "bomb: Teddy's blood first in glimpse '$blood', the fire beside him in '$fireAt'"; fi
    body=$(awk -v b="${blood:-0}" '$1 > b && $9 >= 0.7 { print $1; exit }' "$d/looks")
    if [ -n "$body" ]; then pass "bomb: Teddy's body (sammy_death.pcx) on his place in glimpse $body"; else fail "bomb: no body where Teddy stood"; fi
    apart "bomb: Teddy dies after the fire beside him began by" "$d/looks" "3 4 80" "7 8 100" 500 600
    hits=$(awk -v l="$(since "$LEVEL")" '$2 == "sammy_hit" && $1 > l { printf "%s ", $1 }' "$d/heard")
    booms=$(awk '$2 == "explo" { printf "%s ", $1 }' "$d/heard")
    if [ -n "$booms" ]; then pass "bomb: explo.wav at $booms s"; else fail "bomb: explo.wav never heard"; fi
    if [ "$(echo $hits | wc -w)" -eq 1 ]; then pass "bomb: one death in the duel, sammy_hit.wav at $hits s"; else
        fail "bomb: sammy_hit.wav in the duel at ${hits:-never} s"; fi
    # the score under the game-over picture: Teddy 1, Sammy still 0
    got=$(deaths "$d/end.miff")
    if [ "$got" = "1 0" ]; then pass "bomb: the score shows Teddy 1, Sammy 0"; else fail "bomb: the score shows '$got', wanted Teddy 1, Sammy 0"; fi
    winner_checks bomb "$d/end.miff" sammy teddy
}

# --- touch: limit 2. The drop tile (16, 18) is left of Teddy's start, the
# walls (15, 18) and (18, 18) end his steps onto it and back. Row 21 is the
# bottom row (22 is walled), column 1 the left edge: Sammy walks down and
# left to (2, 21). Teddy steps left and right until a green bar stands
# over him, then walks down to row 21 and left along it into Sammy. The
# respawned Sammy walks down to row 21 and left into Teddy, who stands on
# (2, 21) by then. Green lasts 30 s, red a minute (its bombs never go
# off), blue 0 ms.
touch() {
    folder touch 60000 0 30000 14 16,18,. 15,18,0 18,18,0 \
        $(k=1; while [ $k -le 22 ]; do printf '1,%d,0 ' $k; k=$((k + 1)); done) \
        $(k=1; while [ $k -le 30 ]; do printf '%d,22,0 ' $k; k=$((k + 1)); done)
    into_duel 2 touch || return
    go Down "25,21" "touch: Sammy, Down" || return
    go Left "2,21" "touch: Sammy, Left" || return
    shoot "$d/before.miff"
    before=$(deaths "$d/before.miff")
    if [ "$before" = "0 0" ]; then pass "touch: the score shows 0 deaths each"; else fail "touch: the score shows '$before' before"; fi

    until=$(awk "BEGIN { printf \"%.2f\", $(now) + 45 }")
    col=""
    while [ -z "$col" ] && awk "BEGIN { exit !($(now) < $until) }"; do
        for c in 16 17; do
            if [ "$c" = 16 ]; then press a; else press d; fi
            t=$(since "$(now)")
            import -window root -crop 36x49+384+348 "$d/bars.miff" 2>/dev/null
            bars=$(bars_over "$d/bars.miff" $((c * 25)) 450)
            echo "$t $c $bars" >>"$d/polls"
            case " $bars " in *" green "*) col=$c; greenSeen=$t; break ;; esac
        done
    done
    [ -n "$col" ] || { fail "touch: no green bar over Teddy in 45 s of steps"; return; }
    pass "touch: a green bar over Teddy on ($col,18) at $greenSeen s"

    # Down to row 21 and left along it into Sammy; quick looks at the left
    # end of the row all the while.
    go s "$col,21" "touch: Teddy, S" || return
    watch "$d" 170x100+0+475 0
    xdotool keydown a
    walked=$(now)
    # A until the only star on row 21 is on (2, 21): Teddy has walked into
    # Sammy's place (a dying player does not block), or both stand there.
    _until=$(($(date +%s) + 15))
    while :; do
        shoot "$WORK/stars.miff"
        STARS=$(star_tiles "$WORK/stars.miff")
        [ "$(echo "$STARS" | tr ' ' '\n' | grep ',21$' | tr '\n' ' ')" = "2,21 " ] && break
        [ "$(date +%s)" -ge "$_until" ] && break
        sleep 0.1
    done
    xdotool keyup a
    # (the blood is over a second later, and the body shows)
    sleep 1.5
    watch_done "$d"
    first=$((LAST + 1))
    case " $STARS " in *" 2,21 "*) ;; *) fail "touch: Teddy never on (2,21) (stars on $STARS)"; return ;; esac
    # Sammy comes back at a respawn cell; the game goes on.
    until=$(($(date +%s) + 6))
    cell=""
    while [ -z "$cell" ] && [ "$(date +%s)" -lt "$until" ]; do
        stars_on "2,21" 0
        cell=$(echo "$STARS" | tr ' ' '\n' | grep -vx '2,21' | head -n 1)
    done
    cp "$WORK/stars.miff" "$d/respawn.miff"
    if over_in "$d/respawn.miff"; then fail "touch: the game is over after Sammy's first death, with a limit of 2"; return; fi
    case " 9,7 5,20 20,20 28,18 21,2 20,11 4,14 17,15 11,8 14,4 " in
    *" ${cell:-none} "*) pass "touch: Sammy back on the respawn cell ($cell)" ;;
    *) fail "touch: Sammy not back on a respawn cell (stars on $STARS)"; return ;;
    esac
    got=$(deaths "$d/respawn.miff")
    if [ "$got" = "0 1" ]; then pass "touch: the game goes on, the score shows Sammy 1, Teddy 0"; else
        fail "touch: after Sammy's first death the score shows '$got', wanted Teddy 0, Sammy 1"; fi

    # The second walk: down his column to row 21, then left into Teddy.
    go Down "${cell%,*},21" "touch: Sammy back, Down" || return
    watch "$d" 170x100+0+475 "$first"
    xdotool keydown Left
    walked2=$(now)
    over_wait 15 || fail "touch: no game over within 15 s of the second walk"
    xdotool keyup Left
    sleep 0.5
    watch_done "$d"
    shoot "$d/end.miff"
    kill "$CLOCK_PID"; CLOCK_PID=""
    quit_over touch
    heard touch

    # Each glimpse: blood and body where Sammy stood, his pixel point
    # (50, 525); blood and body on his way into Teddy with his pixel point
    # 38, 42 and 46 pixels from Teddy's (so at x 88, 92, 96).
    looks "$d" $LAST 170 100 0 475 "$FRAMES/blood:20:475" "$FRAMES/body:30:497" \
        "$FRAMES/blood:58:475" "$FRAMES/body:68:497" "$FRAMES/blood:62:475" "$FRAMES/body:72:497" \
        "$FRAMES/blood:66:475" "$FRAMES/body:76:497" |
        awk '{ printf "%s %s %s %s %s", $1, $2, $3, $4, $6; for (i = 8; i <= NF; i += 2) printf " %s", $i; print "" }' >"$d/looks"
    echo "touch: green seen at $greenSeen s; Teddy walks left from $(since "$walked") s, Sammy from $(since "$walked2") s;" \
        "the glimpses (number, seconds; on (2,21) the blood's frame and share, the body's share; blood and body shares at x 88, 92, 96):"
    sed 's/^/  /' "$d/looks"

    first_sound touch green "$greenSeen"
    # a red one too, if one came first (red lasts a minute here)
    t=$(awk '$3 == "red" { print $1; exit }' "$d/polls")
    [ -n "$t" ] && first_sound touch red "$t"
    if ! grep -q ' explo$' "$d/heard"; then pass "touch: no explosion heard"; else fail "touch: explo.wav heard"; fi
    hits=$(awk -v l="$(since "$LEVEL")" '$2 == "sammy_hit" && $1 > l { printf "%s ", $1 }' "$d/heard")
    if [ "$(echo $hits | wc -w)" -eq 2 ]; then pass "touch: two deaths, sammy_hit.wav at $hits s"; else fail "touch: sammy_hit.wav in the duel at ${hits:-never} s"; fi
    # the first death: blood where Sammy stood, then his body
    # (Teddy, who walks on to (2, 21), stands over half of them.)
    blood=$(awk -v e="$first" '$1 < e && $4 >= 0.45 { print $1; exit }' "$d/looks")
    body=$(awk -v e="$first" -v b="${blood:-99999}" '$1 > b && $1 < e && $5 >= 0.45 { print $1; exit }' "$d/looks")
    if [ -n "$blood" ] && [ -n "$body" ]; then pass "touch: Sammy bleeds where he stood (glimpse $blood), his body there in glimpse $body"; else
        fail "touch: on Sammy's place (2,21) blood in glimpse '$blood', his body in '$body'"; fi
    # the second: blood and body at x 92 (42 pixels from Teddy), fitting
    # better than 4 pixels either way
    got=$(awk -v s="$first" '$1 >= s && ($6 >= 0.6 || $8 >= 0.6 || $10 >= 0.6) {
              best = ($8 >= $6 && $8 >= $10) ? 92 : ($6 > $10 ? 88 : 96); printf "%s:%s ", $1, best }' "$d/looks")
    if [ -n "$got" ] && [ -z "$(echo "$got" | tr ' ' '\n' | grep -v ':92$' | grep .)" ]; then
        pass "touch: the second time Sammy bleeds 42 pixels from Teddy (x 92; glimpses $got)"; else
        fail "touch: Sammy's second blood (glimpse:x) ${got:-not seen}, wanted x 92"; fi
    body=$(awk -v s="$first" '$1 >= s && $9 >= 0.7 && $9 > $7 && $9 > $11 { print $1; exit }' "$d/looks")
    if [ -n "$body" ]; then pass "touch: his body there in glimpse $body"; else fail "touch: no body at x 92 after the second death"; fi
    got=$(deaths "$d/end.miff")
    if [ "$got" = "0 2" ]; then pass "touch: the score shows Teddy 0, Sammy 2"; else fail "touch: the score shows '$got', wanted Teddy 0, Sammy 2"; fi
    winner_checks touch "$d/end.miff" teddy sammy
}

phase lottery lottery
phase bomb bomb
phase touch touch
wait_phases
finish
