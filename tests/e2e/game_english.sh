#!/bin/sh
# game_english.sh -- the game in English and in Czech under a real X server,
# driven by real key presses: started with --lang en, the main menu, the
# game menu, the help screen, the game-over picture and the two-player
# settings are, pixel for pixel (as far as the 16-bit screen keeps them),
# the generator's pictures in Gfx/en/, and the intro is Gfx/en/intro.mpg
# with the entries of Gfx/en/intro.srt on its stripe; started without the
# option, the same screens are the designed pictures of Gfx/ and the film
# Gfx/intro.mpg with Gfx/intro.srt. Either way the log is the one of a
# normal start: the language changes only what the player reads.
#
# Which picture was loaded from where is held in process too
# (language_test.cpp); here the whole game shows it.
. "$(dirname "$0")/lib.sh"

FONT="$GAME_DIR/Gfx/font_white_large.pcx"
PRUH="$GAME_DIR/Gfx/pruh.bmp"

# The rectangles of the settings screen the game draws into (the death
# limit's well, the map's well, the start button), left out where the
# screen is compared with the picture behind them; and the game menu's
# four bars, drawn over its background.
SETTINGS_WELLS="rectangle 345,155 444,214 rectangle 310,270 489,389 rectangle 350,520 449,579"
MENU_BARS="rectangle 620,136 776,185 rectangle 620,186 776,271 rectangle 620,272 776,382 rectangle 620,383 776,480"

# differs SHOT PICTURE X Y [DRAW]: how many pixels of the screen's
# rectangle at (X, Y) of PICTURE's size are not the picture's (by more
# than a 16-bit screen's rounding), less those DRAW (ImageMagick -draw
# rectangles) covers.
differs() {
    _geo="$(identify -format '%wx%h' "$2")+$3+$4"
    if [ -n "${5:-}" ]; then
        convert "$1" -crop "$_geo" +repage -fill black -draw "$5" "$WORK/d-shot.png"
        convert "$2" -fill black -draw "$5" "$WORK/d-want.png"
    else
        convert "$1" -crop "$_geo" +repage "$WORK/d-shot.png"
        convert "$2" "$WORK/d-want.png"
    fi
    compare -metric AE -fuzz 4% "$WORK/d-shot.png" "$WORK/d-want.png" null: 2>&1 | awk '{ printf "%d", $1 }'
}

# wait_shows WHAT PICTURE X Y [DRAW]: looks until the screen shows the
# picture there (no pixel off), for up to 20 s; passes or fails WHAT, and
# then checks that the other language's picture of the same name is not
# what shows (LANG_DIR, OTHER_DIR).
wait_shows() {
    _until=$(($(date +%s) + 20))
    while :; do
        shoot "$WORK/look.miff"
        _off=$(differs "$WORK/look.miff" "$LANG_DIR/$2" "$3" "$4" "${5:-}")
        [ "$_off" = 0 ] && break
        [ "$(date +%s)" -ge "$_until" ] && break
        sleep 0.2
    done
    if [ "$_off" = 0 ]; then pass "$1: the screen shows $LANG_NAME$2 at ($3,$4), pixel for pixel"; else
        fail "$1: $LANG_NAME$2 at ($3,$4) not shown ($_off pixels off)"; return 1; fi
    _other=$(differs "$WORK/look.miff" "$OTHER_DIR/$2" "$3" "$4" "${5:-}")
    if [ "$_other" -gt 100 ]; then pass "$1: not the other language's picture ($_other pixels apart)"; else
        fail "$1: the other language's $2 fits as well ($_other pixels off)"; fi
}

# language LANG: the pictures' folders and the options of a start in LANG.
language() {
    if [ "$1" = en ]; then
        LANG_OPTION="--lang en"; LANG_DIR="$GAME_DIR/Gfx/en"; OTHER_DIR="$GAME_DIR/Gfx"; LANG_NAME="Gfx/en/"
    else
        LANG_OPTION=""; LANG_DIR="$GAME_DIR/Gfx"; OTHER_DIR="$GAME_DIR/Gfx/en"; LANG_NAME="Gfx/"
    fi
}

# started DIR WHAT: the game's start-up log, as a start without a missing
# file writes it, whatever the language.
started() {
    if ! wait_for_log "$1" 11 20; then fail "$2: no start-up log"; cat "$1/err" "$1/zapis.txt" 2>/dev/null; return 1; fi
    expected_startup_log >"$WORK/log-expected"
    if cmp -s "$WORK/log-expected" "$1/zapis.txt"; then pass "$2: the start-up log is the designed one"; else
        fail "$2: the start-up log differs:"; diff "$WORK/log-expected" "$1/zapis.txt"; fi
}

# to_main_menu: the game started in the folder d in the language, its
# start-up log and its main menu on the first item.
to_main_menu() {
    # shellcheck disable=SC2086
    start_game "$d" $LANG_OPTION
    started "$d" "$what" || return 1
    wait_shows "$what: the main menu" main_menu_01.pcx 84 179
}

# --- The screens: the main menu, the game menu, help, a game lost to the
# cats (no ghost time, so that they bite at once), the game-over picture,
# Esc to the main menu and the two-player settings.
screens() {
    language "$1"
    what="screens ($1)"
    d="$WORK/game"
    make_folder "$d"
    tune "$d" 2 1
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
    to_main_menu || return
    tap Down
    wait_shows "$what: the main menu's second item" main_menu_02.pcx 84 179 || return
    tap Up
    wait_shows "$what: back on the first item" main_menu_01.pcx 84 179 || return
    tap Return
    wait_shows "$what: the game menu" menu_bg.pcx 0 0 "$MENU_BARS" || return
    wait_shows "$what: its first item lit" menu_bar01.pcx 620 136 || return
    tap Down
    sleep 0.4
    tap Down
    wait_shows "$what: the help item lit" menu_bar03.pcx 620 272 || return
    tap Return
    wait_shows "$what: the help screen" menu_help.pcx 0 0 || return
    tap Escape
    wait_shows "$what: back on the help item" menu_bar03.pcx 620 272 || return
    tap Up
    sleep 0.4
    tap Up
    wait_shows "$what: the play item lit" menu_bar01.pcx 620 136 || return
    tap Return
    wait_for_line "$d" "po loadu" 20 || { fail "$what: Enter on the play item started no level"; return; }
    # Sammy stands on his start until the cats have killed him.
    keyed_frame "$LANG_DIR/game_over.pcx" 0 0 306 214 "$WORK/over.png"
    keyed_frame "$OTHER_DIR/game_over.pcx" 0 0 306 214 "$WORK/other-over.png"
    _until=$(($(date +%s) + 150))
    shown=0
    while [ "$(date +%s)" -lt "$_until" ]; do
        shoot "$WORK/over.miff"
        shown=$(picture_shown "$WORK/over.miff" 247 193 "$WORK/over.png" | cut -d' ' -f1)
        awk "BEGIN { exit !($shown >= 0.98) }" && break
        sleep 0.3
    done
    if awk "BEGIN { exit !($shown >= 0.98) }"; then pass "$what: the game-over picture is ${LANG_NAME}game_over.pcx (shown $shown)"; else
        fail "$what: no ${LANG_NAME}game_over.pcx in 150 s (shown $shown)"; return; fi
    other=$(picture_shown "$WORK/over.miff" 247 193 "$WORK/other-over.png" | cut -d' ' -f1)
    if awk "BEGIN { exit !($other < 0.97) }"; then pass "$what: not the other language's game-over picture (shown $other)"; else
        fail "$what: the other language's game-over picture fits as well ($other)"; fi
    tap Escape
    wait_shows "$what: Esc on the game-over picture, the main menu" main_menu_01.pcx 84 179 || return
    tap Down
    wait_shows "$what: the main menu's second item" main_menu_02.pcx 84 179 || return
    tap Return
    wait_shows "$what: the two-player settings" menu_multi.pcx 0 0 "$SETTINGS_WELLS" || return
}

# --- The intro with films on: the film file the player plays, by the size
# smpeg's description gives, and the subtitles on its stripe, each look
# the stripe of an entry of the language's file drawn with the game's font.
film() {
    language "$1"
    what="film ($1)"
    d="$WORK/game"
    make_folder "$d"
    sed -i '3s/:[^:]*$/: 1/' "$d/data/opt.txt"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=93
    to_main_menu || return
    tap Return
    wait_shows "$what: the game menu's play item" menu_bar01.pcx 620 136 || return
    tap Return
    _n=0
    until grep -q '^	Size: ' "$d/out" 2>/dev/null || [ "$_n" -ge 200 ]; do sleep 0.1; _n=$((_n + 1)); done
    size=$(sed -n 's/^	Size: //p' "$d/out")
    want=$(stat -L -c %s "$LANG_DIR/intro.mpg")
    other=$(stat -L -c %s "$OTHER_DIR/intro.mpg")
    if [ "$size" = "$want" ] && [ "$want" != "$other" ]; then pass "$what: the film played is ${LANG_NAME}intro.mpg ($size bytes)"; else
        fail "$what: the film played is of '$size' bytes; ${LANG_NAME}intro.mpg has $want, the other $other"; cat "$d/out" "$d/err"; return; fi
    # Looks at the stripe until two entries have shown, for up to 30 s.
    seen=""
    _until=$(($(date +%s) + 30))
    while [ "$(date +%s)" -lt "$_until" ] && [ "$(echo $seen | wc -w)" -lt 2 ]; do
        look "$WORK/stripe.ppm"
        set -- $(printf 'subtitle %s %s %s\nsubtitle %s %s %s\n' "$FONT" "$PRUH" "$LANG_DIR/intro.srt" \
            "$FONT" "$PRUH" "$OTHER_DIR/intro.srt" | spot "$WORK/stripe.ppm")
        if [ "$1" -gt 0 ] && awk "BEGIN { exit !($2 >= 0.999) }"; then
            case " $seen " in *" $1 "*) ;; *)
                seen="$seen $1"
                pass "$what: the stripe shows entry $1 of ${LANG_NAME}intro.srt (share $2)"
                if [ "$3" -gt 0 ] && awk "BEGIN { exit !($4 >= 0.999) }"; then
                    fail "$what: the stripe fits entry $3 of the other language's file as well"; fi ;;
            esac
        elif [ "$3" -gt 0 ] && awk "BEGIN { exit !($4 >= 0.999) }"; then
            fail "$what: the stripe shows entry $3 of the other language's intro.srt"; break
        fi
        sleep 0.2
    done
    [ "$(echo $seen | wc -w)" -ge 2 ] || fail "$what: the stripe showed${seen:- no} entries of ${LANG_NAME}intro.srt in 30 s"
}

phase screens_en screens en
phase screens_cs screens cs
phase film_en film en
phase film_cs film cs
wait_phases
finish
