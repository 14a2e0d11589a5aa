#!/bin/sh
# game_desktop.sh -- the game on a desktop, under a real X server larger
# than the game (1920 x 1280 at 24 bits) and driven by real key presses:
#   - --help and a bad option answer at once, without a display or a log;
#   - --window shows an 800 x 600 window, --window --scale 2 one of
#     1600 x 1200 in which every pixel of the game's picture is a 2 x 2
#     block of one colour: the main menu, a paused game (also full screen,
#     after Alt+Enter) and a paused film are, block for block, the picture
#     the game shows unscaled or saves with F9;
#   - Alt+Enter in a game goes from the window to the full screen and back,
#     and the game goes on: the countdown runs, Sammy walks;
#   - P pauses a game (one player's and the duel): its frame dimmed, darker
#     in the band across the middle with "PAUZA" in it, standing still; the
#     clocks stop with it; P again and the game goes on;
#   - in a window, the focus lost pauses the game, which stays paused when
#     the focus comes back until P;
#   - the window's close request ends a game in a window (2112), and full
#     screen it is let go.
#
# There is no window manager: SDL keeps its two windows as they are (the
# game's window, with the caption "Sammy", and the full-screen one, which a
# window manager leaves alone: override-redirect), and the focus goes where
# the test puts it. The game's 16-bit colours reach the X server's 24-bit
# pixels through SDL's own conversion, the one that also widens them in
# the game's F9 screenshots, so the screen and a screenshot of the same
# picture compare exactly (no fuzz, no reduction to 5 and 6 bits first).
. "$(dirname "$0")/lib.sh"

XVFB_SCREEN=1920x1280x24
SCREEN_W=1920
SCREEN_H=1280
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy

# --- The game's windows and its picture on the screen.

# about WINDOW [OPTION]: what xwininfo says of the window; nothing when no
# window is named (given no id, xwininfo would wait for a click on one).
about() { [ -n "$1" ] && xwininfo ${2:-} -id "$1" 2>/dev/null; }

# map_state WINDOW: IsViewable, IsUnMapped or IsUnviewable.
map_state() { about "$1" | sed -n 's/^ *Map State: //p'; }

# window_size WINDOW: its size, "WxH".
window_size() { about "$1" | awk '/^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 } END { print w "x" h }'; }

# first_child WINDOW: the id of its first child, empty when it has none.
first_child() { about "$1" -children | awk '$1 ~ /^0x/ && NR > 4 { print $1; exit }'; }

# game_windows SECONDS: waits for the game's two windows at the root: FS_WIN,
# the full-screen one (override-redirect), and WM_WIN, the game's window
# (made by the same client: its id shares the client's part).
game_windows() {
    _until=$(($(date +%s) + $1))
    while :; do
        FS_WIN=""; WM_WIN=""
        _tops=$(xwininfo -root -children 2>/dev/null | awk '$1 ~ /^0x/ && NR > 4 { print $1 }')
        for _w in $_tops; do
            about "$_w" | grep -q 'Override Redirect State: yes' && FS_WIN=$_w
        done
        if [ -n "$FS_WIN" ]; then
            for _w in $_tops; do
                [ "$_w" != "$FS_WIN" ] && [ $((_w >> 21)) = $((FS_WIN >> 21)) ] && WM_WIN=$_w
            done
        fi
        [ -n "$WM_WIN" ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.2
    done
}

# shown: where the game's picture is just now: MODE "full" when SDL's
# picture window is inside the full-screen window and that is mapped,
# "window" when it is inside the game's window; PIC_GEOMETRY its rectangle
# on the screen (WxH+X+Y; "x++" when the game has no picture window) and
# SCALE the size of its blocks. Full screen with an option the picture
# window is the desktop's size and the picture lies in its middle, at the
# largest whole scale that fits.
shown() {
    _child=$(first_child "$FS_WIN")
    if [ -n "$_child" ] && [ "$(map_state "$FS_WIN")" = IsViewable ]; then MODE=full; else
        MODE=window; _child=$(first_child "$WM_WIN"); fi
    PIC_GEOMETRY=$(about "$_child" | awk '
        /Absolute upper-left X:/ { x = $NF } /Absolute upper-left Y:/ { y = $NF }
        /^ *Width:/ { w = $2 } /^ *Height:/ { h = $2 }
        END {
            s = int(w / 800); if (int(h / 600) < s) s = int(h / 600)
            if (s >= 1) { x += int((w - 800 * s) / 2); y += int((h - 600 * s) / 2); w = 800 * s; h = 600 * s }
            print w "x" h "+" x "+" y }')
    _w=${PIC_GEOMETRY%%x*}
    case $_w in ''|*[!0-9]*) ;; *) [ "$_w" -ge 800 ] && SCALE=$((_w / 800)) ;; esac
}

# grab FILE: the game's picture as the screen shows it, one pixel a block
# of SCALE x SCALE (a binary PPM); BLOCKS is the number of the screen's
# pixels that differ from their block's pixel in FILE (0 when every block
# is of one colour). The whole shown picture is kept in FILE.shown.
SCALE=1
grab() {
    shown
    import -window root -crop "$PIC_GEOMETRY" +repage -depth 8 "ppm:$1.shown" 2>/dev/null
    if [ "$SCALE" = 1 ]; then
        cp "$1.shown" "$1"
        BLOCKS=0
        return
    fi
    convert "$1.shown" -sample 800x600! "ppm:$1"
    BLOCKS=$(convert "$1" -sample "$((800 * SCALE))x$((600 * SCALE))!" ppm:- | pixels_apart "$1.shown" -)
}

# The helpers of lib.sh look at the game's picture wherever it is shown.
shoot() { grab "$1"; }

# pixels_apart [OPTION...] A B: how many pixels of two pictures differ
# (compare's count), or "none" when they cannot be compared (a picture
# missing, the sizes apart), which passes no check of a count.
pixels_apart() {
    compare -metric AE "$@" null: 2>&1 | awk 'NR == 1 && $1 ~ /^[0-9.e+]+$/ { printf "%d", $1; n = 1 } END { if (!n) printf "none" }'
}

# differ A B [GEOMETRY]: how many pixels differ between two pictures (of
# that rectangle), exactly.
differ() { pixels_apart "$1${3:+[$3]}" "$2${3:+[$3]}"; }

# focus_game: the keyboard's focus on the game's window (no window manager
# gives it one).
focus_game() { xdotool windowfocus --sync "$WM_WIN" 2>/dev/null; }

# started DIR WHAT OPTION...: the game started in DIR with the options, its
# windows found and its window given the focus. Fails (returns 1) when it
# does not come up.
started() {
    _d=$1; _what=$2; shift 2
    start_game "$_d" "$@"
    if ! wait_for_log "$_d" 11 30 || ! game_windows 20; then
        fail "$_what: the game did not come up"; cat "$_d/err" "$_d/out" 2>/dev/null; return 1; fi
    focus_game
}

# countdown SHOT: the seconds left on the HUD, empty while no three digits
# can be read there.
countdown() {
    _count=$(read_digits "$1" 350 10 3)
    case "$_count" in *[!0-9]*|"") echo "" ;; *) echo "$_count" ;; esac
}

# wait_for_countdown BELOW SECONDS: until the countdown reads a number below
# BELOW; COUNT keeps the last reading.
wait_for_countdown() {
    _until=$(($(date +%s) + $2))
    while :; do
        grab "$WORK/count.ppm"
        COUNT=$(countdown "$WORK/count.ppm")
        [ -n "$COUNT" ] && [ "$COUNT" -lt "$1" ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.3
    done
}

# to_garden DIR WHAT: from the main menu, Enter and Enter into the garden
# (tried even when the menu does not look as it should).
to_garden() {
    wait_for_menu 1 30 || fail "$2: no main menu (item, error) $MENU"
    sleep 0.3
    tap Return
    sleep 0.5
    tap Return
    if ! wait_for_line "$1" "po loadu" 30; then fail "$2: Enter, Enter did not start the garden"; return 1; fi
}

# --- A paused picture.

# paused_look SHOT: whether SHOT looks like a paused game: every channel of
# every pixel below half brightness, below a quarter in the band of rows
# 270-329 outside its middle (where the word stands), and the word's white
# pixels (at least 150 of them) in the middle of the band, centred. Prints
# "yes", what is amiss, or "none" for no picture of 800 x 600.
paused_look() {
    rgb_lines "$1" | awk '
        { p = NR - 1; x = p % 800; y = int(p / 800)
          top = $1; if ($2 > top) top = $2; if ($3 > top) top = $3
          band = y >= 270 && y < 330; middle = band && x >= 300 && x < 500
          if (middle && $1 >= 200 && $2 >= 200 && $3 >= 200) {
              white++; if (lo == "" || x < lo) lo = x; if (x > hi) hi = x; next }
          if (middle) next
          if (band && top >= 64) brightBand++
          if (!band && top >= 128) bright++ }
        END { if (NR != 480000) print "none"
              else if (bright) print bright " bright pixels outside the band"
              else if (brightBand) print brightBand " pixels of the band above a quarter"
              else if (white < 150) print white + 0 " white pixels in the band"
              else if (lo + hi < 790 || lo + hi > 810) print "the word at " lo "-" hi ", not centred"
              else print "yes" }'
}

# wait_paused SECONDS: until the game's picture looks paused (PAUSED: the
# grab, LOOK: what paused_look said last).
wait_paused() {
    _until=$(($(date +%s) + $1))
    while :; do
        grab "$WORK/paused.ppm"
        LOOK=$(paused_look "$WORK/paused.ppm")
        [ "$LOOK" = yes ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.3
    done
}

# wait_unpaused SECONDS: until it no longer does.
wait_unpaused() {
    _until=$(($(date +%s) + $1))
    while :; do
        grab "$WORK/unpaused.ppm"
        LOOK=$(paused_look "$WORK/unpaused.ppm")
        [ "$LOOK" != yes ] && [ "$LOOK" != none ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        sleep 0.3
    done
}

# dimmed_as FRAME PAUSED: the pixels of PAUSED that are not FRAME dimmed as
# a pause dims it (each 5- or 6-bit channel halved, and halved again in the
# band of rows 270-329), leaving out the countdown (which may have moved
# on between the two) and the rows from 530 down (where the cats that
# came in below the map wander); as "elsewhere in-band left right top
# bottom": the count outside the band, and the count and box of those in
# the band (the word's pixels); "none" unless both are pictures of
# 800 x 600.
dimmed_as() {
    rgb_lines "$2" >"$WORK/dim-b.txt"
    rgb_lines "$1" | paste -d' ' - "$WORK/dim-b.txt" | awk '
        function half(v, bits, times,    k) { k = 2 ^ (8 - bits); v = int(v / k); v = int(v / 2 ^ times); return v * k }
        { p = NR - 1; x = p % 800; y = int(p / 800)
          if ((x >= 340 && x < 450 && y < 60) || y >= 530) next
          t = (y >= 270 && y < 330) ? 2 : 1
          if (half($1, 5, t) == $4 && half($2, 6, t) == $5 && half($3, 5, t) == $6) next
          if (t == 1) { out++; next }
          n++; if (n == 1 || x < l) l = x; if (x > r) r = x; if (n == 1 || y < tp) tp = y; if (y > b) b = y }
        END { if (NR != 480000) print "none"; else printf "%d %d %d %d %d %d\n", out, n, l, r, tp, b }'
}

# still_game: waits (up to 40 s) until two looks a second apart are alike
# but for the countdown and the rows from 530 down: the garden of our own
# grid without objects, Sammy standing, his ghost time over, and only the
# cats below the map moving.
still_game() {
    _until=$(($(date +%s) + 40))
    grab "$WORK/still-a.ppm"
    while :; do
        sleep 1
        grab "$WORK/still-b.ppm"
        for _s in a b; do
            convert "$WORK/still-$_s.ppm" -fill black -draw 'rectangle 340,0 449,59' -draw 'rectangle 0,530 799,599' "$WORK/still-$_s.png"
        done
        [ "$(differ "$WORK/still-a.png" "$WORK/still-b.png")" = 0 ] && return 0
        [ "$(date +%s)" -ge "$_until" ] && return 1
        cp "$WORK/still-b.ppm" "$WORK/still-a.ppm"
    done
}

# corridor_folder DIR: a game folder whose garden is a corridor along row
# 13, columns 20 to 31 (Sammy starts at (25, 13); the map's edge ends it on
# the right), everything else wall, and no scene object: nothing moves but
# Sammy, the countdown and the cats below the map, whom row 23 keeps out.
corridor_folder() {
    make_folder "$1"
    awk 'BEGIN { for (r = 0; r < 24; r++) {
                   line = ""; for (c = 0; c < 32; c++) line = line ((r == 13 && c >= 20) ? " " : "0")
                   print line } }' >"$1/data/m01.txt"
    printf '// no scene objects in this test\n' >"$1/data/m01_o.txt"
}

# in_level DIR: whether the garden's level has been loaded (a film before
# it is over).
in_level() { grep -qxF m01.pcx "$1/zapis.txt" 2>/dev/null; }

# --- 6. The command line, answered without a display.
options_run() {
    d="$WORK/options"
    make_folder "$d"
    # options | exit status | a line standard output must have ("-": none at
    # all) | the same for standard error
    while IFS='|' read -r args want out err; do
        rm -f "$d/zapis.txt"
        # shellcheck disable=SC2086
        (cd "$d" && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy timeout -s KILL 20 "$SAMMY" $args >"$d/o" 2>"$d/e")
        status=$?
        if [ "$status" = "$want" ]; then pass "$args: exit status $status"; else fail "$args: exit status $status, wanted $want"; fi
        for stream in output error; do
            if [ "$stream" = output ]; then line=$out; file="$d/o"; else line=$err; file="$d/e"; fi
            if [ "$line" = - ]; then
                [ -s "$file" ] && fail "$args: something on standard $stream: $(head -n 1 "$file")"
            elif grep -qxF "$line" "$file"; then pass "$args: '$line' on standard $stream"; else
                fail "$args: no line '$line' on standard $stream:"; cat "$file"; fi
        done
        if [ -e "$d/zapis.txt" ]; then fail "$args: a log was written"; else pass "$args: no log"; fi
    done <<'EOF'
--help|0|Usage: sammy [OPTION]...|-
--scale 5|2|-|sammy: --scale takes a whole number from 1 to 4, not '5'
EOF
}

# --- 1. Sizes, and the picture shown twice as large block for block.
scaled_run() {
    # the main menu in a window at scale 1
    d="$WORK/one"
    make_folder "$d"
    started "$d" "--window" --window || return
    if [ "$(window_size "$WM_WIN")" = 800x600 ] && [ "$(map_state "$WM_WIN")" = IsViewable ] &&
        [ "$(map_state "$FS_WIN")" = IsUnMapped ]; then pass "--window: a window of 800x600, the full-screen one unmapped"; else
        fail "--window: the window $(window_size "$WM_WIN") $(map_state "$WM_WIN"), the full screen $(map_state "$FS_WIN")"; fi
    wait_for_menu 1 30 || fail "--window: no main menu (item, error) $MENU"
    grab "$WORK/menu1.ppm"
    sleep 1
    grab "$WORK/menu1b.ppm"
    if [ "$(differ "$WORK/menu1.ppm" "$WORK/menu1b.ppm")" = 0 ]; then pass "--window: the main menu stands still"; else
        fail "--window: the main menu changes from one look to the next"; fi
    quit_game "$d" "--window"

    # the same at scale 2
    d="$WORK/two"
    make_folder "$d"
    SCALE=2
    started "$d" "--window --scale 2" --window --scale 2 || return
    if [ "$(window_size "$WM_WIN")" = 1600x1200 ] && [ "$(map_state "$FS_WIN")" = IsUnMapped ]; then
        pass "--window --scale 2: a window of 1600x1200, the full-screen one unmapped"; else
        fail "--window --scale 2: the window $(window_size "$WM_WIN"), the full screen $(map_state "$FS_WIN")"; fi
    # waited for until it shows the main menu of scale 1, block for block
    _until=$(($(date +%s) + 30))
    while :; do
        grab "$WORK/menu2.ppm"
        e=$(differ "$WORK/menu1.ppm" "$WORK/menu2.ppm")
        [ "$e" = 0 ] && [ "$BLOCKS" = 0 ] && break
        [ "$(date +%s)" -ge "$_until" ] && break
        sleep 0.3
    done
    if [ "$BLOCKS" = 0 ]; then pass "--scale 2: the main menu in blocks of 2x2"; else
        fail "--scale 2: $BLOCKS pixels of the main menu off their 2x2 block's colour"; fi
    if [ "$e" = 0 ]; then pass "--scale 2: the main menu block for block as at scale 1"; else
        fail "--scale 2: $e blocks of the main menu differ from the picture at scale 1"; fi

    to_garden "$d" "--scale 2" || return
    if wait_for_countdown 301 20 && [ "$COUNT" -ge 280 ]; then pass "--scale 2: the garden's countdown reads $COUNT"; else
        fail "--scale 2: the countdown reads '$COUNT'"; fi
    tap p
    if wait_paused 20; then pass "--scale 2: P pauses"; else fail "--scale 2: no pause after P ($LOOK)"; return; fi
    tap F9
    kind=$(snap_kind "$d/snap0.bmp")
    if [ "$kind" = "BMP3 800x600" ]; then pass "--scale 2: F9 while paused saves an 800x600 picture"; else
        fail "--scale 2: the screenshot is '$kind'"; fi
    for where in window full; do
        grab "$WORK/paused2.ppm"
        if [ "$MODE" = "$where" ] && [ "$BLOCKS" = 0 ]; then pass "--scale 2, $where: the paused game in blocks of 2x2 ($PIC_GEOMETRY)"; else
            fail "--scale 2, $where: shown $MODE at $PIC_GEOMETRY, $BLOCKS pixels off their block's colour"; fi
        e=$(differ "$WORK/paused2.ppm" "$d/snap0.bmp")
        if [ "$e" = 0 ]; then pass "--scale 2, $where: block for block the screenshot"; else
            fail "--scale 2, $where: $e blocks differ from the screenshot"; fi
        [ "$where" = full ] && break
        # Alt+Enter: the full screen, at the same scale, in the middle
        xdotool keydown alt+Return sleep 0.15 keyup alt+Return
        _n=0
        while shown && [ "$MODE" = window ] && [ "$_n" -lt 50 ]; do sleep 0.2; _n=$((_n + 1)); done
        want="1600x1200+$(((SCREEN_W - 1600) / 2))+$(((SCREEN_H - 1200) / 2))"
        if [ "$PIC_GEOMETRY" = "$want" ]; then pass "--scale 2: Alt+Enter, the picture full screen at $want"; else
            fail "--scale 2: after Alt+Enter the picture is $MODE at $PIC_GEOMETRY, not full screen at $want"; fi
        sleep 0.5
    done
    quit_game "$d" "--scale 2"
}

# --- 1. A film paused at scale 2. Our own subtitle file shows one entry
# the whole film long.
film_run() {
    d="$WORK/film"
    make_folder "$d"
    sed -i '3s/:[^:]*$/: 1/' "$d/data/opt.txt"
    rm "$d/Gfx/intro.srt"
    printf '1\n00:00:00,000 --> 00:59:00,000\nTitulek\n' >"$d/Gfx/intro.srt"
    SCALE=2
    started "$d" "film" --window --scale 2 || return
    wait_for_menu 1 30 || fail "film: no main menu (item, error) $MENU"
    tap Return
    sleep 0.5
    tap Return
    _n=0
    while ! grep -q MPEG "$d/out" 2>/dev/null && [ "$_n" -lt 200 ]; do sleep 0.1; _n=$((_n + 1)); done
    if ! grep -q MPEG "$d/out"; then fail "film: the intro did not start"; cat "$d/out" "$d/err"; return; fi
    # the film moving, then Space and a picture that stands, all before the
    # garden's level is loaded (the film still on)
    moved=0; _n=0
    grab "$WORK/film-a.ppm"
    while [ "$moved" -lt 2 ] && [ "$_n" -lt 40 ] && ! in_level "$d"; do
        sleep 0.3
        grab "$WORK/film-b.ppm"
        [ "$(differ "$WORK/film-a.ppm" "$WORK/film-b.ppm" 800x400+0+0)" -ge 400 ] && moved=$((moved + 1))
        mv "$WORK/film-b.ppm" "$WORK/film-a.ppm"
        _n=$((_n + 1))
    done
    if [ "$moved" -ge 2 ]; then pass "film: the film moves"; else fail "film: the film area stood still"; fi
    tap space
    stood=""; _n=0
    while [ -z "$stood" ] && [ "$_n" -lt 20 ]; do
        grab "$WORK/film-a.ppm"
        sleep 1
        grab "$WORK/film-b.ppm"
        [ "$(differ "$WORK/film-a.ppm.shown" "$WORK/film-b.ppm.shown")" = 0 ] && stood="$WORK/film-b.ppm"
        _n=$((_n + 1))
    done
    if in_level "$d"; then fail "film: the film was over before its picture stood"; return; fi
    if [ -z "$stood" ]; then fail "film: the picture did not stand after Space"; return; fi
    if [ "$BLOCKS" = 0 ]; then pass "film: the paused film and its stripe in blocks of 2x2"; else
        fail "film: $BLOCKS pixels of the paused film off their 2x2 block's colour"; fi
    colours=$(convert "$stood" -crop 800x400+0+0 +repage -format %k info:)
    if [ "$colours" -ge 200 ]; then pass "film: the film area shows a picture ($colours colours)"; else
        fail "film: the film area has $colours colours"; fi
    # the stripe: Gfx/pruh.bmp but for the subtitle's line (rows 500-532)
    convert "$stood" -crop 800x200+0+400 +repage "$WORK/stripe.png"
    convert "$WORK/stripe.png" -fill black -draw 'rectangle 0,100 799,132' "$WORK/stripe-rest.png"
    convert "$GAME_DIR/Gfx/pruh.bmp" -fill black -draw 'rectangle 0,100 799,132' "$WORK/pruh-rest.png"
    off=$(pixels_apart -fuzz 6% "$WORK/stripe-rest.png" "$WORK/pruh-rest.png")
    # the text's pixels on that line and the box round them
    set -- $(convert "$WORK/stripe.png" "$GAME_DIR/Gfx/pruh.bmp" -compose difference -composite \
        -crop 800x33+0+100 +repage -separate -evaluate-sequence max -threshold 6% \
        -format '%[fx:round(mean*w*h)] %@' info: | tr 'x+' '  ')
    if [ "$off" -le 50 ] && [ "$1" -ge 50 ] && [ $((2 * $4 + $2)) -ge 780 ] && [ $((2 * $4 + $2)) -le 820 ]; then
        pass "film: the stripe under it with the subtitle centred ($1 pixels of text at $4-$(($4 + $2)), $off elsewhere)"; else
        fail "film: the stripe differs from Gfx/pruh.bmp in $off pixels, $1 on the subtitle's line at $4-$(($4 + $2))"; fi
    tap space
    sleep 0.3
    tap Escape
    if wait_for_line "$d" "po loadu" 30; then pass "film: Esc ends it, the garden starts"; else fail "film: no garden after Esc"; return; fi
    sleep 1
    quit_game "$d" "film"
}

# --- 2. Alt+Enter in a game: full screen and back, and the game goes on.
switch_run() {
    d="$WORK/switch"
    corridor_folder "$d"
    started "$d" "switch" --window || return
    to_garden "$d" switch || return
    if ! wait_for_countdown 301 20; then fail "switch: no countdown ('$COUNT')"; return; fi
    if overlay_set on; then pass "switch: F1 shows the overlay"; else fail "switch: F1 never showed the overlay"; fi
    if wait_for_stars "25,13" 10; then pass "switch: Sammy on his start (25,13)"; else fail "switch: the stars on '$STARS'"; fi
    # each switch: the mode, the two windows, the countdown running below
    # what it read before, and a walk to the other end of the corridor
    for step in "full Right 31,13" "window Left 20,13"; do
        set -- $step
        was=$COUNT
        xdotool keydown alt+Return sleep 0.15 keyup alt+Return
        _n=0
        while shown && [ "$MODE" != "$1" ] && [ "$_n" -lt 50 ]; do sleep 0.2; _n=$((_n + 1)); done
        fs=$(map_state "$FS_WIN")
        case "$1" in
        full)
            # the desktop's mode, the largest whole scale that fits it
            _s=$((SCREEN_W / 800)); [ $((SCREEN_H / 600)) -lt "$_s" ] && _s=$((SCREEN_H / 600))
            want="$((800 * _s))x$((600 * _s))+$(((SCREEN_W - 800 * _s) / 2))+$(((SCREEN_H - 600 * _s) / 2))"
            want_fs=IsViewable ;;
        *) want="800x600+0+0"; want_fs=IsUnMapped ;;
        esac
        if [ "$MODE" = "$1" ] && [ "$PIC_GEOMETRY" = "$want" ] && [ "$fs" = "$want_fs" ]; then
            pass "switch: Alt+Enter, the picture $1 at $want (the full-screen window $fs)"; else
            fail "switch: Alt+Enter, the picture $MODE at $PIC_GEOMETRY, the full-screen window $fs; wanted $1 at $want"; fi
        if wait_for_countdown "$was" 20; then pass "switch, $1: the countdown runs on ($was, then $COUNT)"; else
            fail "switch, $1: the countdown stays at '$COUNT' (was $was)"; fi
        walk_to down "$2" "$3" "switch, $1: Sammy walks $2"
        xdotool keyup "$2"
    done
    quit_game "$d" switch
}

# --- 3 and 4. P, and the focus lost, pause a game in a window.
pause_run() {
    d="$WORK/pause"
    corridor_folder "$d"
    started "$d" "pause" --window || return
    to_garden "$d" pause || return
    if still_game; then pass "pause: the game stands still but for the countdown"; else
        fail "pause: the game never stood still"; return; fi
    t0=$(now)
    grab "$WORK/before.ppm"
    c0=$(countdown "$WORK/before.ppm")
    tap p
    if ! wait_paused 20; then fail "pause: P did not pause ($LOOK)"; return; fi
    seen=$(now)
    pass "pause: P, the frame dimmed and PAUZA in the band"
    set -- $(dimmed_as "$WORK/before.ppm" "$WORK/paused.ppm")
    if [ "$1" = 0 ]; then pass "pause: outside the band the frame before, at half brightness"; else
        fail "pause: $1 pixels outside the band are not the frame before at half brightness"; fi
    if [ "$2" -ge 150 ] && [ $(($3 + $4)) -ge 795 ] && [ $(($3 + $4)) -le 805 ] && [ "$5" -ge 280 ] && [ "$6" -le 325 ]; then
        pass "pause: the band the frame at a quarter, but for the word ($2 pixels, $3-$4, rows $5-$6)"; else
        fail "pause: in the band $2 pixels are not the frame at a quarter, at $3-$4, rows $5-$6"; fi
    cp "$WORK/paused.ppm" "$WORK/paused-first.ppm"
    tap F9
    kind=$(snap_kind "$d/snap0.bmp")
    e=$(differ "$WORK/paused-first.ppm" "$d/snap0.bmp")
    if [ "$kind" = "BMP3 800x600" ] && [ "$e" = 0 ]; then pass "pause: F9 saves the paused picture"; else
        fail "pause: the screenshot ('$kind') differs from the paused picture in $e pixels"; fi
    # a long look at a picture that stands, clocks and all
    sleep 4
    grab "$WORK/paused-later.ppm"
    e=$(differ "$WORK/paused-first.ppm" "$WORK/paused-later.ppm")
    if [ "$e" = 0 ]; then pass "pause: the picture and its countdown stand still"; else
        fail "pause: $e pixels changed while paused"; fi
    sleep 4
    sent=$(now)
    tap p
    if wait_unpaused 20; then pass "pause: P again, the game shows undimmed"; else fail "pause: P again left it paused"; return; fi
    t1=$(now)
    c1=$(countdown "$WORK/unpaused.ppm")
    # The clocks stood still at least from the look that saw the pause to
    # the second P: the countdown lost no more than the rest of the time
    # (and a second either side for its rounding and the looks' lag).
    if [ -n "$c0" ] && [ -n "$c1" ] && awk -v c0="$c0" -v c1="$c1" -v t0="$t0" -v t1="$t1" -v s="$seen" -v p="$sent" \
        'BEGIN { exit !(c1 <= c0 && c0 - c1 <= (t1 - t0) - (p - s) + 2) }'; then
        pass "pause: the clocks stood still (the countdown $c0 before, $c1 after)"; else
        fail "pause: the countdown went from '$c0' to '$c1' in $(awk -v a="$t1" -v b="$t0" 'BEGIN { print a - b }') s, paused at least $(awk -v a="$sent" -v b="$seen" 'BEGIN { print a - b }') s"; fi
    if wait_for_countdown "$c1" 20; then pass "pause: the countdown runs again ($c1, then $COUNT)"; else
        fail "pause: the countdown stays at '$COUNT' after P"; fi

    # the focus given to another window: paused; back: still paused; P
    LC_ALL=C xmessage -geometry +1000+800 "Jine okno" &
    other=$!
    _n=0; xm=""
    while [ -z "$xm" ] && [ "$_n" -lt 100 ]; do xm=$(xdotool search --name '^xmessage$' 2>/dev/null | head -n 1); sleep 0.1; _n=$((_n + 1)); done
    if [ -z "$xm" ]; then fail "pause: no other window came up"; kill "$other"; wait "$other"; return; fi
    xdotool windowfocus --sync "$xm"
    if wait_paused 20; then pass "focus: the focus lost pauses the game"; else fail "focus: the focus lost, the game is not paused ($LOOK)"; fi
    cp "$WORK/paused.ppm" "$WORK/focus-lost.ppm"
    focus_game
    sleep 2
    grab "$WORK/focus-back.ppm"
    e=$(differ "$WORK/focus-lost.ppm" "$WORK/focus-back.ppm")
    if [ "$(paused_look "$WORK/focus-back.ppm")" = yes ] && [ "$e" = 0 ]; then pass "focus: the focus back, still paused"; else
        fail "focus: the focus back, the picture changed in $e pixels"; fi
    tap p
    if wait_unpaused 20 && wait_for_countdown "$(countdown "$WORK/focus-back.ppm" | sed 's/^$/999/')" 20; then
        pass "focus: P resumes ($COUNT)"; else fail "focus: P did not resume the game"; fi
    kill "$other"
    wait "$other" 2>/dev/null
    quit_game "$d" pause
}

# --- 3. P pauses the duel too.
duel_run() {
    d="$WORK/duel"
    make_folder "$d"
    started "$d" "duel" --window || return
    if ! wait_for_menu 1 30; then fail "duel: no main menu (item, error) $MENU"; return; fi
    tap Down
    wait_for_menu 2 10 || fail "duel: Down on the main menu: not on its second item ($MENU)"
    tap Return
    wait_for_settings 10 || fail "duel: Down, Enter: no settings screen"
    tap Down
    wait_for_setting map 10 || fail "duel: Down on the limit: $SELECTED selected, not the map"
    tap Down
    wait_for_setting start 10 || fail "duel: Down on the map: $SELECTED selected, not Start"
    tap Return
    # the settings start on the attic, where no one-player game goes first
    if ! wait_for_line "$d" "po loadu" 30 || [ "$(tail -n 2 "$d/zapis.txt" | head -n 1)" != m02.pcx ]; then
        fail "duel: the duel did not start on m02"; return; fi
    if wait_unpaused 10; then pass "duel: playing"; else fail "duel: paused before P"; fi
    tap p
    if wait_paused 20; then pass "duel: P pauses"; else fail "duel: no pause after P ($LOOK)"; return; fi
    cp "$WORK/paused.ppm" "$WORK/duel-paused.ppm"
    sleep 2
    grab "$WORK/duel-later.ppm"
    e=$(differ "$WORK/duel-paused.ppm" "$WORK/duel-later.ppm")
    if [ "$e" = 0 ]; then pass "duel: the paused picture stands still"; else fail "duel: $e pixels changed while paused"; fi
    tap p
    if wait_unpaused 20; then pass "duel: P again resumes"; else fail "duel: P again left it paused"; fi
    quit_game "$d" duel
}

# --- 5. The close request: in a window it ends the game, full screen not.
close_run() {
    d="$WORK/close-window"
    make_folder "$d"
    started "$d" "close, window" --window || return
    to_garden "$d" "close, window" || return
    sleep 1
    "$CLOSER" "$WM_WIN" || fail "close, window: the request could not be sent"
    _n=0
    while [ ! -s "$d/status" ] && [ "$_n" -lt 200 ]; do sleep 0.1; _n=$((_n + 1)); done
    status=$(cat "$d/status" 2>/dev/null)
    if [ "$status" = "$((2112 % 256))" ]; then pass "close, window: the request ends the game with 2112"; GAME_PID=""; else
        fail "close, window: exit status '$status' after the close request"; kill -9 "$GAME_PID" 2>/dev/null; GAME_PID=""; fi

    # Full screen, the request is let go: the P after it, which the game
    # takes later, pauses a game that is still there.
    d="$WORK/close-full"
    make_folder "$d"
    start_game "$d"
    if ! wait_for_log "$d" 11 30 || ! game_windows 20; then fail "close, full screen: the game did not come up"; return; fi
    to_garden "$d" "close, full screen" || return
    sleep 1
    "$CLOSER" "$WM_WIN" || fail "close, full screen: the request could not be sent"
    tap p
    if wait_paused 20 && [ ! -s "$d/status" ]; then pass "close, full screen: the request let go, the game plays on (P pauses it)"; else
        fail "close, full screen: after the close request the status is '$(cat "$d/status" 2>/dev/null)', the picture $LOOK"; fi
    tap p
    quit_game "$d" "close, full screen"
}

options_run
phase scaled scaled_run
phase film film_run
phase switch switch_run
phase pause pause_run
phase duel duel_run
phase close close_run
wait_phases
finish
