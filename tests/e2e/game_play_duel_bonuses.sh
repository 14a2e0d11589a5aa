#!/bin/sh
# game_play_duel_bonuses.sh -- bonuses in the two-player duel under real X
# servers, driven by real key presses: Sammy with the arrows, Teddy with
# W, A, S, D on one keyboard.
#
# Three games, side by side where the machine has the cores for it, each
# on a grid of our own (the garden's name and background) whose only plain
# floor tile in the dropper's range is the drop tile: every bonus the
# magpie brings lies there, and the player who takes them steps on and off
# it between two walls. The bonus's kind is drawn at random, so each game
# takes what comes and acts once the kind it wants is above the taker's
# head; the tuning of each folder makes the kinds it does not want do
# nothing (a time of 0 ends the effect before it acts) or nothing within
# the game (a time of a minute).
#
# lottery: Sammy takes every bonus until all three kinds have been seen
#   lying on the tile; the pick-up sounds name them.
# bomb:    limit 1. Teddy stands beside the drop tile; Sammy takes a red
#   bonus there and walks off along a row. When the red time runs out the
#   fire runs back along his trail to the tile beside Teddy, explo.wav is
#   heard, and the game is over: Teddy's count 1, Sammy's portrait as the
#   winner's and the banner.
# touch:   limit 2. Teddy takes a green bonus and walks up to Sammy, who
#   dies: his count 1, and the game goes on. Sammy comes back at a respawn
#   cell, walks into the still deadly Teddy and dies again: his count 2,
#   the game over with Teddy's portrait.
#
# The drop pace, the fire's pace, when and where a player dies and the
# blood and body where he stood are the game's clock's business, held by
# the unit tests; every check here waits for what it wants to see.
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

# over_wait SECONDS SHOT: looks at the screen every half second until the
# game-over picture's title shows (false if it never does within SECONDS),
# the look that showed it kept as SHOT. The frame that draws the title
# draws the winner's portrait and the banner with it, over the last game
# frame and its score.
over_wait() {
    _until=$(($(date +%s) + $1))
    while :; do
        shoot "$2"
        over_in "$2" && return 0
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


# press KEY: the key held for 0.25 s, then 0.12 s to settle: a step of a
# player into a tile between walls, who is standing on it afterwards.
press() { xdotool keydown "$1" sleep 0.25 keyup "$1" sleep 0.12; }

# into_duel LIMIT WHAT: the game started in the folder D (its sound in
# D/audio.raw), and from the main menu into the duel on the garden with
# the death limit LIMIT (10, as it starts, or 1 to 9): Down, Enter to the
# settings; Left held until the limit shows 0 and then single presses of
# Right up to LIMIT; Down to the map and Right for the garden; Down to
# Start, Enter; then the overlay on. LEVEL_AUDIO is the disk audio's byte
# from which on the sounds are the duel's.
#
# The game runs in a window (without a window manager at 0,0, the whole
# screen: the same picture as full screen): with an option the loop takes
# every event on each pass, and a press of press_once steps the limit
# exactly once, where a key held past the settings screen's key repeat
# (a step every 51 ms) steps it on every pass that repeat allows.
into_duel() {
    SDL_DISKAUDIOFILE="$d/audio.raw"
    export SDL_DISKAUDIOFILE
    start_game "$d" --window
    wait_for_log "$d" 11 20 || { fail "$2: no start-up log"; cat "$d/err" "$d/zapis.txt"; return 1; }
    # no window manager: the keys go to the window under the pointer
    xdotool mousemove 400 300
    wait_for_menu 1 20 || { fail "$2: no main menu ($MENU)"; return 1; }
    tap Down
    wait_for_menu 2 10 || { fail "$2: Down on the main menu: not on its second item ($MENU)"; return 1; }
    tap Return
    wait_for_settings 10 || { fail "$2: Down, Enter did not open the settings"; return 1; }
    if [ "$1" -ne 10 ]; then
        xdotool keydown Left
        wait_for_limit 0 20
        _down=$?
        xdotool keyup Left
        [ "$_down" -eq 0 ] || { fail "$2: Left held: the death limit shows '$LIMIT', never 0"; return 1; }
        # Each step is followed by a pause of 50 ms in which no key is
        # read, and a press that falls into it is lost: the last step of
        # Left lies before the pass that took its release.
        sleep 0.2
        # One press at a time, each waited for on the screen (one the game
        # did not take is made again after 3 s), for half a minute at most.
        _until=$(($(date +%s) + 30))
        _got=$(limit_shown); _presses=0
        while [ "$_got" != "$1" ]; do
            case "$_got" in [0-9]) ;; *) fail "$2: the death limit shows '$_got', wanted $1"; return 1 ;; esac
            [ "$(date +%s)" -lt "$_until" ] || { fail "$2: the death limit shows '$_got', wanted $1"; return 1; }
            if [ "$_got" -lt "$1" ]; then _key=Right; else _key=Left; fi
            press_once "$_key"
            _presses=$((_presses + 1))
            _was=$_got
            _by=$(($(date +%s) + 3))
            while :; do
                _got=$(limit_shown)
                [ "$_got" != "$_was" ] && break
                [ "$(date +%s)" -ge "$_by" ] && break
                sleep 0.05
            done
        done
        pass "$2: the death limit set to $1 ($_presses presses)"
    else
        _got=$(limit_shown)
        [ "$_got" = 10 ] || { fail "$2: the death limit shows '$_got', wanted 10"; return 1; }
    fi
    tap Down
    wait_for_setting map 10 || { fail "$2: Down on the limit: $SELECTED selected, not the map"; return 1; }
    tap Right
    wait_for_map m01 10 || { fail "$2: Right on the map: the garden not shown"; return 1; }
    # a flip holds the settings for half a second: a key let go within it
    # is not seen
    sleep 0.7
    tap Down
    wait_for_setting start 10 || { fail "$2: Down on the map: $SELECTED selected, not Start"; return 1; }
    tap Return
    wait_for_line "$d" "po loadu" 20 || { fail "$2: Start did not begin the duel"; return 1; }
    # Start's Enter plays a sound of its own just before the level loads
    LEVEL_AUDIO=$(audio_bound "$d/audio.raw") || { fail "$2: the disk audio stopped growing"; return 1; }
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
    wait_for_menu 1 10 || fail "$1: Esc on the game-over picture: no main menu on its first item ($MENU)"
    tap Up
    wait_for_menu 3 10 || fail "$1: Up on the main menu: not on its quit item ($MENU)"
    tap Return
    _i=0
    while [ ! -s "$d/status" ] && [ "$_i" -lt 50 ]; do sleep 0.1; _i=$((_i + 1)); done
    if [ "$(cat "$d/status" 2>/dev/null)" = "$((2112 % 256))" ]; then GAME_PID=""; else
        fail "$1: Esc, Up, Enter did not quit the game from its end (status '$(cat "$d/status" 2>/dev/null)')"; fi
}

# heard NAME: the sounds the game mixed in the duel (the menus play some
# of the same sounds: what they played lies before LEVEL_AUDIO, the disk
# audio's size when the duel began, or after END_AUDIO, its size before
# the way out) in D/heard, a name a line; the ones but footsteps printed.
heard() {
    sounds_in_parts "$d/audio.raw" | awk -v from="$LEVEL_AUDIO" -v to="$END_AUDIO" '$1 >= from && $1 < to { print $2 }' >"$d/heard"
    echo "$1: the sounds heard in the duel but footsteps:" $(grep -v '^step_' "$d/heard")
}

# heard_check NAME SOUND...: each SOUND (a file of sfx without ".wav") was
# heard in the duel, or, where the mix was too thick to take apart, found
# in it by present_in.
heard_check() {
    _name=$1; shift
    for _s in "$@"; do
        if grep -qx "$_s" "$d/heard"; then pass "$_name: $_s.wav heard"
        elif grep -qx '?' "$d/heard" && _at=$(present_in "$d/audio.raw" "$_s" "$LEVEL_AUDIO" "$END_AUDIO"); then
            pass "$_name: $_s.wav heard (in a thick mix, at byte $_at)"
        else fail "$_name: $_s.wav never heard in the duel"; fi
    done
}

# --- lottery: Sammy on his start (25, 13) takes every bonus on the drop
# tile below him, (25, 14): we look at the tile over and over,
# and once a bonus lies there he steps down onto it and back. The walls
# above his start and below the drop tile end every step there. The red
# effect lasts a minute (its bombs never go off), the others none at all.
POCKET="25,14,. 25,12,0 25,15,0"
lottery() {
    folder lottery 60000 0 0 14 $POCKET
    into_duel 10 lottery || return
    # until all three kinds have been seen (two minutes at most)
    until=$(($(date +%s) + 120))
    : >"$d/seen"
    while [ "$(date +%s)" -lt "$until" ]; do
        import -window root -crop 25x25+625+350 "$d/tile.miff" 2>/dev/null
        kind=$(ball_at "$d/tile.miff" 25 14)
        [ "$kind" = none ] && continue
        echo "$kind" >>"$d/seen"
        press Down
        press Up
        [ "$(sort -u "$d/seen" | wc -l)" -eq 3 ] && break
    done
    # every sound asked for so far, and none of the way out
    END_AUDIO=$(audio_bound "$d/audio.raw") || fail "lottery: the disk audio stopped growing"
    quit_game "$d" lottery
    heard lottery
    for kind in $KINDS; do
        if grep -qx "$kind" "$d/seen"; then pass "lottery: a $kind bonus seen lying on the drop tile"; else
            fail "lottery: no $kind bonus ever seen on the drop tile ($(wc -l <"$d/seen") bonuses seen)"; fi
        heard_check lottery "pickup_$kind"
    done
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
    until=$(awk "BEGIN { printf \"%.2f\", $(now) + 90 }")
    row=""
    while [ -z "$row" ] && awk "BEGIN { exit !($(now) < $until) }"; do
        for r in 14 13; do
            if [ "$r" = 14 ]; then press Down; else press Up; fi
            import -window root -crop 11x74+609+223 "$d/bars.miff" 2>/dev/null
            bars=$(bars_over "$d/bars.miff" 625 $((r * 25)))
            case "$bars" in red*) row=$r; break ;; esac
        done
    done
    [ -n "$row" ] || { fail "bomb: no red bar over Sammy in 90 s of steps"; return; }
    pass "bomb: a red bar over Sammy on (25,$row)"

    # Off to the left for 5 s: the fire comes back along his trail and
    # kills Teddy beside its start.
    xdotool keydown Left sleep 5 keyup Left
    over_wait 30 "$d/end.miff" || fail "bomb: no game over within 30 s of the walk"
    END_AUDIO=$(audio_bound "$d/audio.raw") || fail "bomb: the disk audio stopped growing"
    quit_over bomb
    heard bomb
    heard_check bomb pickup_red explo sammy_hit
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

    until=$(awk "BEGIN { printf \"%.2f\", $(now) + 90 }")
    col=""
    while [ -z "$col" ] && awk "BEGIN { exit !($(now) < $until) }"; do
        for c in 16 17; do
            if [ "$c" = 16 ]; then press a; else press d; fi
            import -window root -crop 36x49+384+348 "$d/bars.miff" 2>/dev/null
            bars=$(bars_over "$d/bars.miff" $((c * 25)) 450)
            case " $bars " in *" green "*) col=$c; break ;; esac
        done
    done
    [ -n "$col" ] || { fail "touch: no green bar over Teddy in 90 s of steps"; return; }
    pass "touch: a green bar over Teddy on ($col,18)"

    # Down to row 21 and left along it into Sammy.
    go s "$col,21" "touch: Teddy, S" || return
    xdotool keydown a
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
    case " $STARS " in *" 2,21 "*) ;; *) fail "touch: Teddy never on (2,21) (stars on $STARS)"; return ;; esac
    # Sammy comes back at a respawn cell; the game goes on.
    until=$(($(date +%s) + 20))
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
    xdotool keydown Left
    over_wait 30 "$d/end.miff" || fail "touch: no game over within 30 s of the second walk"
    xdotool keyup Left
    END_AUDIO=$(audio_bound "$d/audio.raw") || fail "touch: the disk audio stopped growing"
    quit_over touch
    heard touch
    heard_check touch pickup_green sammy_hit
    got=$(deaths "$d/end.miff")
    if [ "$got" = "0 2" ]; then pass "touch: the score shows Teddy 0, Sammy 2"; else fail "touch: the score shows '$got', wanted Teddy 0, Sammy 2"; fi
    winner_checks touch "$d/end.miff" teddy sammy
}

phase lottery lottery
phase bomb bomb
phase touch touch
wait_phases
finish
