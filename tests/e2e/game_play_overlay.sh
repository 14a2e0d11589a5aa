#!/bin/sh
# game_play_overlay.sh -- the grid overlay (F1) over the shipped maps, under
# a real X server: the garden ("m01", straight from the menu) and the attic
# ("m02", through the map choice). On every tile the overlay draws exactly
# the glyph its grid file asks for: a red checker on each wall '0', a blue
# plus on each shade '/', a red hash on the tiles only enemies may enter,
# nothing on floor; Sammy's green star stands on his start (25, 13). Under
# the overlay the map's background picture shows walls, shade and floor
# where the grid has them.
. "$(dirname "$0")/lib.sh"

# glyphs.awk: the grid file, then the screen as 600 rows of 800 numbers (1
# red, 2 blue, 3 green, anything else none of the overlay's colours). Each
# tile's pixels inside its grid lines are compared with the glyph its kind
# is drawn with, on the actors' tiles (the list `actors`, Sammy's first)
# over their stars. The HUD, drawn after the overlay, hides what lies under
# it. An enemy that has come in by then marks the tile it steps into with a
# diamond, and its picture, drawn over the marks of the actors before it,
# may cover the tiles beside and above it: those tiles are not held to
# their glyphs.
cat >"$WORK/glyphs.awk" <<'EOF'
function glyph(k, x, y) {
    if (k == "0") {   # red checker: 3x3 squares at the corners and the middle
        if (((x >= 3 && x <= 5) || (x >= 19 && x <= 21)) && ((y >= 3 && y <= 5) || (y >= 19 && y <= 21))) return 1
        if (x >= 11 && x <= 13 && y >= 11 && y <= 13) return 1
        return 0
    }
    if (k == "/") {   # blue plus, (12,2)-(13,23) and (2,12)-(23,13)
        if ((x == 12 && y >= 2 && y <= 12) || (x == 13 && y >= 13 && y <= 23)) return 2
        if ((y == 12 && x >= 2 && x <= 12) || (y == 13 && x >= 13 && x <= 23)) return 2
        return 0
    }
    if (k == "E") {   # red hash, x 6 and 18 and y 6 and 18
        if ((x == 6 || x == 18) && y >= 3 && y <= 21) return 1
        if ((y == 6 || y == 18) && x >= 3 && x <= 21) return 1
        return 0
    }
    return 0
}
function star(x, y) { return (x == y || x + y == 25 || x == 12 || y == 12) ? 3 : 0 }
FNR == NR { for (c = 0; c < 32; c++) kind[c, NR - 1] = substr($0, c + 1, 1); next }
FNR == 1 {
    if (map == "m01") { kind[3, 22] = "E"; kind[16, 22] = "E"; kind[24, 22] = "E" }
    if (map == "m02") for (c = 0; c < 32; c++) kind[c, 23] = "E"
    n = split(actors, list, " ")
    for (i = 1; i <= n; i++) {
        split(list[i], a, ",")
        isActor[a[1], a[2]] = 1
        if (i > 1) for (dc = -2; dc <= 2; dc++) for (dr = -3; dr <= 1; dr++) nearEnemy[a[1] + dc, a[2] + dr] = 1
    }
}
{
    y = FNR - 1; r = int(y / 25); ry = y % 25
    if (ry == 0) next
    for (x = 1; x < 800; x++) {
        rx = x % 25
        if (rx == 0) continue
        if (x >= 300 && x < 440 && y >= 10 && y < 70) continue
        c = int(x / 25)
        o = $(x + 1); if (o < 1 || o > 3) o = 0
        e = glyph(kind[c, r], rx, ry)
        if (e == 0 && isActor[c, r]) e = star(rx, ry)
        if (e != 0 && o != e) missing[c, r]++
        if (e == 0 && o != 0) {
            extra[c, r]++
            # The red and blue diamond an actor draws on the tile it steps
            # into, one corner in the middle of each side.
            d = (rx > 12 ? rx - 12 : 12 - rx) + (ry > 12 ? ry - 12 : 12 - ry)
            if (d >= 10 && d <= 13) onDiamond[c, r]++
        }
    }
}
END {
    # An enemy still below the map (row 24) has neither a star nor a tile
    # on screen, but marks the bottom-row tile it steps into with its
    # diamond, and its picture may reach over the tiles above: seen by its
    # diamond, it is treated as the enemies on the map are.
    for (c = 0; c < 32; c++)
        if (onDiamond[c, 23] >= 20 && extra[c, 23] - onDiamond[c, 23] <= 3)
            for (dc = -2; dc <= 2; dc++) for (dr = -3; dr <= 0; dr++) nearEnemy[c + dc, 23 + dr] = 1
    for (r = 0; r < 24; r++) for (c = 0; c < 32; c++) {
        k = kind[c, r]
        # A player who has not stepped yet has (0, 0) as the tile he steps
        # into, and its diamond lies there under the wall's checker.
        lenient = (c == 0 && r == 0) || nearEnemy[c, r]
        if ((!nearEnemy[c, r] && missing[c, r] > 0) || (!lenient && extra[c, r] > 3)) {
            printf "tile %d,%d ('%s'): %d of its glyph's pixels missing, %d stray\n", c, r, k, missing[c, r], extra[c, r]
            bad++
        }
        count[k]++
    }
    printf "%d walls, %d shade, %d enemy-only and %d floor tiles, %d wrong\n", count["0"], count["/"], count["E"], count[" "], bad
}
EOF

# bands.awk: the grid file, then "column row difference" (the tile's mean
# difference from the background picture: what the screen shows over it),
# then "column row brightness" (inside a two-pixel rim, as our art's own
# checks measure it). Every tile the picture shows plainly must be as
# bright as its kind: walls, shade and floor keep to bands of their own.
cat >"$WORK/bands.awk" <<'EOF'
FILENAME == ARGV[1] { for (c = 0; c < 32; c++) kind[c, FNR - 1] = substr($0, c + 1, 1); next }
FILENAME == ARGV[2] { covered[$1, $2] = ($3 > 3); next }
{
    if (covered[$1, $2]) { skipped++; next }
    k = kind[$1, $2]
    if (k == "0") { lo = wlo; hi = whi } else if (k == "/") { lo = slo; hi = shi } else { lo = flo; hi = fhi }
    # 3 to spare for the screen's 16 bits
    if ($3 < lo - 3 || $3 > hi + 3) { printf "tile %d,%d ('%s') has brightness %.1f, not %d..%d\n", $1, $2, k, $3, lo, hi; bad++ }
    n++
}
END { printf "%d tiles shown plainly, %d of them wrong; %d covered\n", n, bad, skipped; exit bad > 0 || n < 600 }
EOF

# The rim mask of bands.awk: white inside each tile's two-pixel rim.
convert -size 25x25 xc:black -fill white -draw 'rectangle 2,2 22,22' "$WORK/tile.png"
convert -size 800x600 "tile:$WORK/tile.png" "$WORK/rim.png"

# per_tile SHOT: the mean of the picture's first channel over each tile, in
# 0..255, as "column row mean" lines.
per_tile() {
    convert "$1" -scale 32x24! -depth 16 txt:- |
        awk 'NR > 1 { split($1, at, /[,:]/); v = $2; gsub(/[()]/, "", v); split(v, ch, ",")
                      print at[1], at[2], ch[1] / 65535 * 255 }'
}

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=20
start_xvfb

# overlay_map NAME BANDS...: a game on map NAME, its background and overlay
# checked; BANDS are the brightness bands of walls, shade and floor.
overlay_map() {
    name=$1; shift
    d="$WORK/$name"
    make_folder "$d"
    SDL_DISKAUDIOFILE="$d/audio.raw"
    export SDL_DISKAUDIOFILE
    # The garden's marker opens the map choice from "Hrát".
    [ "$name" = m02 ] && : >"$d/data/file.txt"
    start_game "$d"
    wait_for_log "$d" 11 20 || {
        fail "$name: no start-up log"; cat "$d/err" "$d/out" "$d/zapis.txt" "$WORK/xvfb.log"; return; }
    wait_for_menu 1 20 || fail "$name: no main menu ($MENU)"
    tap Return
    sleep 0.6
    tap Return
    if [ "$name" = m02 ]; then
        # The choice starts on the attic: Right moves its frame to the
        # garden, Left back; Enter takes the attic. framed WANT looks until
        # the frame stands round the thumbnail WANT (for up to 10 s; FRAMED
        # is where the last look saw it, "none" where no frame fits).
        keyed_frame "$GAME_DIR/Gfx/menu_MP_slider02.pcx" 0 0 180 120 "$WORK/frame.png"
        framed() {
            _until=$(($(date +%s) + 10))
            while :; do
                shoot "$WORK/choice.miff"
                e1=$(frame_rmse "$WORK/choice.miff" 220 270 "$WORK/frame.png")
                e2=$(frame_rmse "$WORK/choice.miff" 400 270 "$WORK/frame.png")
                if awk "BEGIN { exit !($e1 < 0.02 && $e1 < $e2) }"; then FRAMED=m01
                elif awk "BEGIN { exit !($e2 < 0.02 && $e2 < $e1) }"; then FRAMED=m02
                else FRAMED=none; fi
                [ "$FRAMED" = "$1" ] || [ "$(date +%s)" -ge "$_until" ] && return
                sleep 0.1
            done
        }
        framed m02
        if [ "$FRAMED" = m02 ]; then pass "the map choice opens on m02"; else fail "the map choice opens on $FRAMED"; fi
        tap Right
        framed m01
        if [ "$FRAMED" = m01 ]; then pass "Right on the map choice: m01"; else fail "Right on the map choice: $FRAMED"; fi
        tap Left
        framed m02
        if [ "$FRAMED" = m02 ]; then pass "Left on the map choice: m02"; else fail "Left on the map choice: $FRAMED"; fi
        tap Return
    fi
    if wait_for_line "$d" "po loadu" 20; then
        if [ "$(tail -n 2 "$d/zapis.txt" | head -n 1)" = "$name.pcx" ]; then pass "$name started"; else
            fail "$name: the log does not load $name.pcx:"; tail -n 4 "$d/zapis.txt"; fi
    else
        fail "$name did not start"; cat "$d/zapis.txt" "$d/out" "$d/err"; kill -9 "$GAME_PID"; return
    fi

    # The overlay first, before the enemies that come in from the level's
    # start have reached Sammy and cover his star with their pictures.
    if overlay_set on; then pass "$name: F1 shows the overlay"; else fail "$name: F1 never showed the overlay"; fi
    cp "$WORK/ov.miff" "$WORK/on.miff"

    # The background, overlay off: nearly every tile is the picture's own,
    # and is as bright as its kind in the grid.
    overlay_set off || fail "$name: F1 never hid the overlay"
    shoot "$WORK/off.miff"
    convert "$WORK/off.miff" "$GAME_DIR/Gfx/$name.pcx" -compose difference -composite -grayscale Rec601Luma "$WORK/diff.miff"
    per_tile "$WORK/diff.miff" >"$WORK/diff.txt"
    convert "$WORK/off.miff" -grayscale Rec601Luma "$WORK/rim.png" -compose multiply -composite "$WORK/inner.miff"
    # Inside the rim are 21 x 21 of the tile's 25 x 25 pixels.
    per_tile "$WORK/inner.miff" | awk '{ print $1, $2, $3 * 625 / 441 }' >"$WORK/luma.txt"
    if awk -v wlo="$1" -v whi="$2" -v slo="$3" -v shi="$4" -v flo="$5" -v fhi="$6" -f "$WORK/bands.awk" \
        "$GAME_DIR/data/$name.txt" "$WORK/diff.txt" "$WORK/luma.txt" >"$WORK/bands.out"; then
        pass "$name: the background shows the grid's tiles ($(tail -n 1 "$WORK/bands.out"))"; else
        fail "$name: the background and the grid disagree:"; cat "$WORK/bands.out"; fi

    convert "$WORK/on.miff" -fuzz 3% -fill 'rgb(1,1,1)' -opaque red -fill 'rgb(2,2,2)' -opaque blue \
        -fill 'rgb(3,3,3)' -opaque lime -channel R -separate -depth 8 gray:- | od -An -v -tu1 -w800 >"$WORK/classes.txt"
    # The overlay: every tile's glyph, and Sammy's star on his start; any
    # other star is an enemy come in from below (the first may come as the
    # level starts).
    got=$(star_tiles "$WORK/on.miff")
    others=$(echo "$got" | tr ' ' '\n' | grep -vx '25,13' | tr '\n' ' ')
    case " $got " in
    *" 25,13 "*) pass "$name: Sammy's star on (25,13); enemies' stars: ${others:-none}" ;;
    *) fail "$name: stars on '$got'" ;;
    esac
    awk -v map="$name" -v actors="25,13 $others" -f "$WORK/glyphs.awk" "$GAME_DIR/data/$name.txt" "$WORK/classes.txt" >"$WORK/glyphs.out"
    if grep -q ' 0 wrong$' "$WORK/glyphs.out"; then pass "$name: every tile's glyph as its grid says ($(tail -n 1 "$WORK/glyphs.out"))"; else
        fail "$name: glyphs differ from the grid:"; cat "$WORK/glyphs.out"; fi

    # Esc, still held, lands on quit; Enter there ends the game.
    xdotool keydown Escape
    wait_for_menu 3 20 || fail "$name: Esc held: the main menu not on its quit item ($MENU)"
    xdotool keyup Escape
    tap Return
    i=0
    while [ ! -s "$d/status" ] && [ "$i" -lt 100 ]; do sleep 0.1; i=$((i + 1)); done
    [ "$(cat "$d/status" 2>/dev/null)" = "$((2112 % 256))" ] || { fail "$name: the game did not quit"; kill -9 "$GAME_PID"; }
    GAME_PID=""
}

# The bands our art keeps to: the garden's dark hedges and trees, cool
# shadow, bright lawn and sand; the attic's timbers and crates, the roof's
# deep shadow, sunlit planks.
overlay_map m01 0 92 94 131 133 255
overlay_map m02 92 161 0 88 165 255
finish
