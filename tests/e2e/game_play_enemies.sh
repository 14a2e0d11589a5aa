#!/bin/sh
# game_play_enemies.sh -- cats and crows on the real screen and in the disk
# audio, on the shipped maps, driven by real key presses.
#
# garden ("m01"): Sammy stands on his start (25, 13). Cats come in with
# cat_spawn.wav and stand on the map (the overlay's stars), a cat next to
# him is drawn with cat.pcx, their bites are heard (cat_attack.wav) and
# take his health down on the HUD, and at last the
# game-over picture stands whole over a still frame. Enter there starts the
# garden again: health whole, the countdown from five minutes, no cats,
# Sammy a ghost on his start.
# attic ("m02", through the map choice): crows with crow_spawn.wav, drawn
# with crow.pcx next to him, no cat heard; bitten to death there too, Esc
# on the game-over picture goes to the main menu.
#
# When enemies come, how often, where they walk and when they may bite is
# the game's clock's business and is held by the unit tests; every check
# here waits for what it wants to see, with a bound of a minute or two.
. "$(dirname "$0")/lib.sh"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=20

# The pictures looked for, cut once.
FRAMES="$WORK/frames"
mkdir -p "$FRAMES"
keyed_frame "$GAME_DIR/Gfx/game_over.pcx" 0 0 306 214 "$FRAMES/over.png"
# a part of it, looked for while a game runs
keyed_frame "$GAME_DIR/Gfx/game_over.pcx" 123 77 60 60 "$FRAMES/over-part.png"
# an enemy standing, facing each way: frame 7 of the direction's column
for kind in cat crow; do
    for dir in 0 1 2 3 4 5 6 7; do
        keyed_frame "$GAME_DIR/Gfx/$kind.pcx" $((dir * 125)) 875 125 125 "$FRAMES/$kind$dir.png"
    done
done

# into_level DIR MAP WHAT: the game started in DIR, Enter, Enter from the
# main menu (and Enter on the map choice for the attic), the overlay on.
into_level() {
    SDL_DISKAUDIOFILE="$1/audio.raw"
    export SDL_DISKAUDIOFILE
    START=$(now)
    start_game "$1"
    wait_for_log "$1" 11 20 || { fail "$3: no start-up log"; cat "$1/err" "$1/zapis.txt"; return 1; }
    wait_for_menu 1 20 || { fail "$3: no main menu ($MENU)"; return 1; }
    tap Return
    sleep 0.4
    tap Return
    if [ "$2" = m02 ]; then
        # the map choice opens on the attic
        sleep 0.5
        tap Return
    fi
    wait_for_line "$1" "po loadu" 20 || { fail "$3: the menus did not start a level"; return 1; }
    if [ "$(tail -n 2 "$1/zapis.txt" | head -n 1)" = "$2.pcx" ]; then pass "$3: $2 started"; else
        fail "$3: the level loaded is not $2:"; tail -n 4 "$1/zapis.txt"; return 1; fi
    overlay_set on || { fail "$3: F1 never showed the overlay"; return 1; }
}

# over_shown SHOT: whether the part of the game-over picture kept by the
# looks (the third rectangle) is shown.
over_shown() {
    set -- $(picture_shown "$1" 370 270 "$FRAMES/over-part.png")
    awk "BEGIN { exit !($1 >= 0.9) }"
}

# watch NAME LIMIT: looks at the screen (the HUD, the tiles round Sammy, a
# part of the game-over picture; see sample) until the game-over picture
# shows, for at most LIMIT seconds. BITTEN is the first look whose HUD
# shows him hurt (health 17 or less), N the last look, OVER set once the
# picture showed.
watch() {
    N=0; BITTEN=""; OVER=""
    _until=$(($(date +%s) + $2))
    while [ "$(date +%s)" -lt "$_until" ]; do
        sample "$d" $N 60x60+300+10 275x250+477+200 60x60+370+270
        if [ -z "$BITTEN" ]; then
            set -- "$1" "$2" $(health_shown "$d/$N-1.miff")
            [ "$4" -le 17 ] && BITTEN=$N
        fi
        if over_shown "$d/$N-3.miff"; then OVER=$N; break; fi
        N=$((N + 1))
        jitter
    done
    [ -n "$BITTEN" ] && pass "$1: the HUD shows his health falling (look $BITTEN: $(health_shown "$d/$BITTEN-1.miff"))"
    [ -n "$BITTEN" ] || fail "$1: the HUD never showed him hurt in $2 s of standing"
    [ -n "$OVER" ] || fail "$1: no game-over picture in $2 s of standing"
}

# enemies_seen NAME: the overlay's stars other than Sammy's on (25, 13) in
# the looks: an enemy on the map.
enemies_seen() {
    got=$(awk '{ for (i = 3; i <= NF; i++) if ($i != "25,13") { print $i; exit } }' "$d/samples")
    if [ -n "$got" ]; then pass "$1: an enemy's star on the map ($got)"; else fail "$1: no enemy's star on the map in $N looks"; fi
}

# kind_check NAME KIND OTHER: an enemy standing next to Sammy once he has
# been bitten (his ghost time over), facing him, is drawn with KIND.pcx,
# not OTHER.pcx: the best shown of the first such sightings (another enemy
# may stand over one) shows the picture plainly.
kind_check() {
    best=""; bestShown=-1
    awk -v from="${BITTEN:-0}" '$1 >= from { for (i = 3; i <= NF; i++) { split($i, t, ","); dc = t[1] - 25; dr = t[2] - 13
          if (dc >= -1 && dc <= 1 && dr >= -1 && dr <= 1 && (dc != 0 || dr != 0)) print $1, $i } }' "$d/samples" |
        head -n 8 >"$d/kind-candidates"
    while read -r kn tile; do
        c=${tile%,*}; r=${tile#*,}
        # the way to Sammy, as the enemy turned to step into his tile
        if [ "$c" -lt 25 ]; then dir=$((r < 13 ? 3 : r > 13 ? 1 : 2)); elif [ "$c" -gt 25 ]; then dir=$((r < 13 ? 5 : r > 13 ? 7 : 6)); else
            dir=$((r < 13 ? 4 : 0)); fi
        set -- "$1" "$2" "$3" $(picture_shown "$d/$kn-2.miff" $((c * 25 - 48)) $((r * 25 - 50)) "$FRAMES/$2$dir.png" "$GAME_DIR/Gfx/$map.pcx")
        shown=$4
        set -- "$1" "$2" "$3" $(picture_shown "$d/$kn-2.miff" $((c * 25 - 48)) $((r * 25 - 50)) "$FRAMES/$3$dir.png" "$GAME_DIR/Gfx/$map.pcx")
        if awk "BEGIN { exit !($shown > $bestShown) }"; then best="$kn $tile $dir $shown $4"; bestShown=$shown; fi
    done <"$d/kind-candidates"
    set -- "$1" "$2" "$3" $best
    if [ -z "$best" ]; then fail "$1: no $2 seen standing next to Sammy"; return; fi
    if awk "BEGIN { exit !($7 >= 0.5 && $8 <= 0.2) }"; then
        pass "$1: a $2 next to Sammy on ($5) is drawn with $2.pcx facing $6 (shown $7, $3.pcx $8)"; else
        fail "$1: next to Sammy on ($5), $2.pcx facing $6 is shown $7, $3.pcx $8"; fi
}

# heard_check NAME SOUND...: each SOUND (a file of sfx without ".wav") is
# in the game's mixed sound (DIR/heard, see sounds_in_parts), or, where
# the mix was too thick to take apart, found in it by present_in.
heard_check() {
    _name=$1; shift
    for _s in "$@"; do
        if grep -q " $_s$" "$d/heard"; then pass "$_name: $_s.wav heard"
        elif grep -q ' ?$' "$d/heard" && _at=$(present_in "$d/audio.raw" "$_s" 0 "$(audio_size "$d/audio.raw")"); then
            pass "$_name: $_s.wav heard (in a thick mix, at byte $_at)"
        else fail "$_name: $_s.wav never heard"; fi
    done
}

# over_check NAME: the game-over picture, whole, at (247, 193), over a
# frame that stays.
over_check() {
    shoot "$WORK/$1-over.miff"
    sleep 1
    shoot "$WORK/$1-over2.miff"
    set -- "$1" $(picture_shown "$WORK/$1-over.miff" 247 193 "$FRAMES/over.png")
    if awk "BEGIN { exit !($2 >= 0.98) }"; then pass "$1: game_over.pcx at (247,193) (shown $2)"; else
        fail "$1: game_over.pcx at (247,193) shown $2 only"; fi
    e=$(compare -metric RMSE "$WORK/$1-over.miff" "$WORK/$1-over2.miff" null: 2>&1 | sed 's/.*(\(.*\))/\1/')
    if awk "BEGIN { exit !($e < 0.002) }"; then pass "$1: nothing moves under the game-over picture"; else
        fail "$1: the screen changes under the game-over picture (error $e)"; fi
}

# timing_check NAME: the log's lines after the level's start are the
# enemies' timing lines, "total z period" in ms, each followed by an empty
# line, the total never more than the period.
timing_check() {
    sed -n '/^po loadu$/,$p' "$d/zapis.txt" | sed 1d >"$d/timing"
    lines=$(grep -c . "$d/timing")
    bad=$(grep . "$d/timing" | grep -Evc '^[0-9]+ z [0-9]+$')
    if [ "$lines" -ge 1 ] && [ "$bad" -eq 0 ]; then pass "$1: $lines timing lines in zapis.txt, all 'total z period'"; else
        fail "$1: $lines lines in zapis.txt after the level's start, $bad of them not 'total z period':"; head -n 6 "$d/timing"; fi
    over=$(awk '/ z / && $1 > $3' "$d/timing" | head -n 1)
    if [ -z "$over" ]; then pass "$1: no total longer than its period"; else fail "$1: a total longer than its period: $over"; fi
    pairs=$(awk '/ z / { getline nextLine; if (nextLine != "") bad++ } END { print bad + 0 }' "$d/timing")
    if [ "$pairs" -eq 0 ]; then pass "$1: each timing line ends with an empty one"; else fail "$1: $pairs timing lines without the empty one after"; fi
}

# --- The garden: Sammy stands on his start until the cats have killed
# him; Enter starts the garden again.
garden() {
    d="$WORK/garden"; map=m01
    make_folder "$d"
    into_level "$d" m01 garden || return
    watch garden 120
    [ -n "$OVER" ] || return
    over_check garden
    sounds_in_parts "$d/audio.raw" >"$d/heard"
    echo "garden: the sounds heard but footsteps:" $(grep -v ' step_' "$d/heard" | cut -d' ' -f2 | uniq)
    heard_check garden cat_spawn cat_attack
    if ! grep -q ' crow_' "$d/heard"; then pass "garden: no crow heard"; else fail "garden: crows heard in the garden"; fi
    enemies_seen garden
    kind_check garden cat crow
    timing_check garden

    # Enter starts the garden again: loaded anew, health whole, the
    # countdown from five minutes, Sammy a ghost on his start, no cats.
    lines=$(wc -l <"$d/zapis.txt")
    tap Return
    printf 'ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n' >"$d/load-expected"
    if wait_for_log "$d" $((lines + 4)) 20 && sed -n "$((lines + 1)),$((lines + 4))p" "$d/zapis.txt" | cmp -s - "$d/load-expected"; then
        pass "garden: Enter on the game-over picture loads the garden again"; else
        fail "garden: Enter on the game-over picture did not load the garden:"; sed -n "$((lines + 1)),\$p" "$d/zapis.txt"; return; fi
    # (at once: the next cat may come in with the new level) the first
    # look without the game-over picture, for up to 10 s
    _until=$(($(date +%s) + 10))
    while :; do
        shoot "$WORK/again.miff"
        set -- $(picture_shown "$WORK/again.miff" 247 193 "$FRAMES/over.png")
        awk "BEGIN { exit !($1 < 0.2) }" && break
        [ "$(date +%s)" -ge "$_until" ] && break
        sleep 0.05
    done
    DIRECTIONS=1 drawn_check 25 13 "sammy_ghost 1" "garden: Sammy a ghost on his start again" sammy sammy_ghost
    got=$(star_tiles "$WORK/again.miff" | tr ' ' '\n' | awk -F, '$2 < 22 && $0 != "25,13"' | tr '\n' ' ')
    if [ -z "$got" ]; then pass "garden: no cat left in the garden"; else fail "garden: enemies still on $got"; fi
    count=$(read_digits "$WORK/again.miff" 350 10 3)
    case "$count" in
    *[!0-9]*) fail "garden: no countdown after Enter ('$count')" ;;
    *) if [ "$count" -ge 280 ] && [ "$count" -le 300 ]; then pass "garden: the countdown shows $count again"; else
           fail "garden: the countdown shows $count after Enter, not 280 to 300"; fi ;;
    esac
    got=$(health_shown "$WORK/again.miff")
    if [ "$got" = "18 20" ]; then pass "garden: health whole again"; else fail "garden: health '$got' after Enter"; fi
    set -- $(picture_shown "$WORK/again.miff" 247 193 "$FRAMES/over.png")
    if awk "BEGIN { exit !($1 < 0.2) }"; then pass "garden: the game-over picture gone"; else fail "garden: the game-over picture still there ($1)"; fi
    quit_game "$d" garden
}

# --- The attic: crows, through the map choice (the garden's marker opens
# it); Esc on the game-over picture goes to the main menu.
attic() {
    d="$WORK/attic"; map=m02
    make_folder "$d"
    : >"$d/data/file.txt"
    into_level "$d" m02 attic || return
    watch attic 150
    sounds_in_parts "$d/audio.raw" >"$d/heard"
    echo "attic: the sounds heard but footsteps:" $(grep -v ' step_' "$d/heard" | cut -d' ' -f2 | uniq)
    heard_check attic crow_spawn crow_attack
    if ! grep -q ' cat_' "$d/heard"; then pass "attic: no cat heard"; else fail "attic: cats heard in the attic"; fi
    enemies_seen attic
    kind_check attic crow cat
    [ -n "$OVER" ] || return
    over_check attic
    tap Escape
    if wait_for_menu 1 10; then pass "attic: Esc on the game-over picture goes to the main menu, on its first item"; else
        fail "attic: no main menu on its first item after Esc on the game-over picture (item, error: $MENU)"; fi
    quit_game "$d" attic
}

phase garden garden
phase attic attic
wait_phases
finish
