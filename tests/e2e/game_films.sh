#!/bin/sh
# game_films.sh -- the intro film before the garden, as the player sees and
# hears it under a real X server, driven by real key presses.
#
# With films on, Enter on the main menu and Enter on "Hrát" play the intro:
# its description on standard output, the picture scaled over the whole
# width above the stripe, the film's own sound, the subtitles of
# Gfx/intro.srt centred on the stripe (long ones on two lines); Space
# pauses and resumes the picture; Esc, or Q, ends the film, the mixer comes
# back and the garden starts with its countdown. A missing film or subtitle
# file ends the game with its message and exit code. With films off
# (make_folder's default) the garden starts at once.
#
# The expectations come from the files in the game folder (the subtitles'
# texts, the film's size and length as ffprobe reads them), so that the
# checks hold for whatever films the generator makes. When each subtitle
# shows and the pause before a fatal end are timed by the unit tests on
# the game's fake clock, not here.
. "$(dirname "$0")/lib.sh"

DESC='gfx\intro.mpg: MPEG system stream (audio/video)'
PRUH="$GAME_DIR/Gfx/pruh.bmp"
FILM="$GAME_DIR/Gfx/intro.mpg"

# The log of a start that played the intro and went on into the garden:
# the start-up, the mixer opened again after the film, the level.
after_film_log() {
    expected_startup_log
    printf ' init_audio()\nLoadAudio();\n\nLoadingAudio\n\nkonec init_audio()\n'
    printf 'ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n'
}
garden_log() {
    expected_startup_log
    printf 'ClearPole();\nkonec ClearPole();\nm01.pcx\npo loadu\n'
}

# sub A B: A - B for the clock's readings, to the millisecond.
sub() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.3f", a - b }'; }
# less A B: whether A < B.
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# films_folder DIR: a scratch game folder with films on.
films_folder() {
    make_folder "$1"
    sed -i '3s/:[^:]*$/: 1/' "$1/data/opt.txt"
}

# to_garden DIR WHAT [OPTION...]: the game started in DIR with the
# options; once it is up, Enter on the main menu and Enter on "Hrát", as a
# player would. Fails (and returns 1)
# without a start.
to_garden() {
    _to=$1; _what=$2; shift 2
    start_game "$_to" "$@"
    set -- "$_to" "$_what"
    if ! wait_for_log "$1" 11 20; then
        fail "$2: no start-up log"; cat "$1/err" "$1/out" "$1/zapis.txt" 2>/dev/null; return 1
    fi
    wait_for_menu 1 20 || fail "$2: no main menu ($MENU)"
    tap Return
    sleep 0.6
    tap Return
}

# wait_for_film DIR SECONDS: until the film's description is on standard
# output (the player flushes it just before the film starts). FILM_START is
# the clock then.
wait_for_film() {
    _n=0
    while [ "$_n" -lt $(($2 * 10)) ]; do
        if grep -qF "$DESC" "$1/out" 2>/dev/null; then FILM_START=$(now); return 0; fi
        sleep 0.1
        _n=$((_n + 1))
    done
    return 1
}

# space_pauses DIR: Space, then looks until the picture stands (two looks
# a second apart alike), 10 s at most or until the film is over; `paused`
# is the look that stood, empty when none did.
space_pauses() {
    tap space
    paused=""
    until=$(($(date +%s) + 10))
    while [ "$(date +%s)" -lt "$until" ] && ! in_level "$1"; do
        shoot "$WORK/p1.miff"
        sleep 1
        shoot "$WORK/p2.miff"
        if [ "$(differing "$WORK/p1.miff" "$WORK/p2.miff" 800x400+0+0)" -le 20 ]; then paused="$WORK/p2.miff"; break; fi
    done
}

# space_resumes DIR: Space again, then looks until the picture has moved
# on from `paused`, 10 s at most; `resumed` is 1 when it did.
space_resumes() {
    tap space
    resumed=0
    until=$(($(date +%s) + 10))
    while [ "$(date +%s)" -lt "$until" ] && [ -n "$paused" ] && ! in_level "$1"; do
        shoot "$WORK/r.miff"
        if [ "$(differing "$paused" "$WORK/r.miff" 800x400+0+0)" -ge 400 ]; then resumed=1; break; fi
        sleep 0.3
    done
}

# in_level DIR: whether the level has been loaded (the film is over).
in_level() { grep -qxF m01.pcx "$1/zapis.txt" 2>/dev/null; }

# differing A B GEOMETRY: how many pixels of that rectangle differ between
# two screenshots (by more than a 16-bit screen's rounding).
differing() { compare -metric AE -fuzz 4% "$1[$3]" "$2[$3]" null: 2>&1 | awk '{ printf "%d", $1 }'; }

# stripe_ink SHOT: the subtitle text on the stripe, as
# "top left right bottom left right elsewhere": how many pixels of text lie
# in the first line's band (rows 503-529; the line is drawn from row 500 in
# a font 32 rows high) and its leftmost and rightmost column, the same for
# the second line's band (rows 534-565, the line from row 530), and the
# pixels of text anywhere else on the stripe. Text is bright (the white
# font) where the stripe picture is not.
stripe_ink() {
    convert "$1" -crop 800x200+0+400 +repage -write mpr:stripe +delete \
        \( mpr:stripe "$PRUH" -compose difference -composite -separate -evaluate-sequence max -threshold 20% \) \
        \( mpr:stripe -colorspace gray -threshold 50% \) -compose multiply -composite -write mpr:ink +delete \
        \( mpr:ink -crop 800x27+0+103 +repage \) \( mpr:ink -crop 800x32+0+134 +repage \) mpr:ink \
        -format '%[fx:round(mean*w*h)] %@\n' info: 2>/dev/null |
        # per band: the count of text pixels and their bounding box
        awk '{ n[NR] = $1; split($2, box, /[x+]/)
               lo[NR] = ($1 > 0) ? box[3] : -1; hi[NR] = ($1 > 0) ? box[3] + box[1] - 1 : -1 }
             END { printf "%d %d %d %d %d %d %d\n", n[1], lo[1], hi[1], n[2], lo[2], hi[2], n[3] - n[1] - n[2] }'
}

# subtitle_entries FILE: the entries' texts as the game reads them, one
# line each, "split text": whether the text goes onto two lines (a space
# at byte 20 to 79), and the text.
subtitle_entries() {
    LC_ALL=C awk '
        state == 0 { if ($0 == "" || $0 ~ /^ /) next; state = 1; next }
        state == 1 { state = 2; next }
        state == 2 { split2 = 0
                     for (p = 20; p <= 79 && p < length($0); p++) if (substr($0, p + 1, 1) == " ") { split2 = 1; break }
                     print split2, $0; state = 0 }' "$1"
}

# level_shown DIR WHAT: the garden has started after the film and shows its
# countdown, the seconds left of its five minutes (280 to 300 this soon),
# and a moment later it still does: the key that ended the film went with
# it and did not take the game back to the menu.
level_shown() {
    _until=$(($(date +%s) + 15))
    _count=""
    while [ "$(date +%s)" -lt "$_until" ]; do
        shoot "$WORK/level.miff"
        _count=$(read_digits "$WORK/level.miff" 350 10 3)
        in_range "$_count" && break
        sleep 0.3
    done
    if in_range "$_count"; then pass "$2: the garden's countdown shows $_count"; else
        fail "$2: the countdown after the film reads '$_count', not $COUNT_LOW to $COUNT_HIGH"; return; fi
    sleep 1.5
    shoot "$WORK/level.miff"
    _later=$(read_digits "$WORK/level.miff" 350 10 3)
    case "$_later" in
    *[!0-9]*|"") fail "$2: the countdown is gone a moment later (read '$_later')" ;;
    *) if [ "$_later" -le "$_count" ]; then pass "$2: still in the garden a moment later ($_later)"; else
           fail "$2: the countdown went up from $_count to $_later"; fi ;;
    esac
}

# in_range TEXT: whether the digits read are a countdown of COUNT_LOW to
# COUNT_HIGH seconds.
COUNT_LOW=280
COUNT_HIGH=300
in_range() {
    case "$1" in *[!0-9]*|"") return 1 ;; esac
    [ "$1" -ge "$COUNT_LOW" ] && [ "$1" -le "$COUNT_HIGH" ]
}

# film_ended_by KEY DIR WHAT: KEY pressed while the film still plays ends
# it before its time and starts the garden, the mixer opened again first.
film_ended_by() {
    if in_level "$2"; then fail "$3: the film was over before $1 was pressed"; return 1; fi
    _before=$(cat "$2/zapis.txt")
    if [ "$_before" = "$(expected_startup_log)" ]; then pass "$3: during the film the log has the start-up only"; else
        fail "$3: the log during the film:"; cat "$2/zapis.txt"; fi
    tap "$1"
    if ! wait_for_line "$2" "po loadu" 20; then
        fail "$3: $1 did not end the film (no level 20 s later)"; cat "$2/zapis.txt" "$2/err"; return 1
    fi
    _ended=$(sub "$(now)" "$FILM_START")
    _total=$(sed -n 's/^\tTotal time: //p' "$2/out")
    if less "$_ended" "${_total:-0}"; then pass "$3: $1 ended the film, the garden up $_ended s after it began (it runs $_total s)"; else
        fail "$3: the garden came $_ended s after the film began, which runs $_total s: not $1's doing"; fi
    after_film_log >"$WORK/log-expected"
    if cmp -s "$WORK/log-expected" "$2/zapis.txt"; then pass "$3: after the film the mixer was opened again and m01 loaded"; else
        fail "$3: the log after the film differs:"; diff "$WORK/log-expected" "$2/zapis.txt"; fi
    level_shown "$2" "$3"
}

# judge_looks: what the looks (in WORK/looks) showed of the subtitles
# (WORK/entries), as "ok ...", "FAIL ..." lines, and "UNSEEN ..." for what
# no look has shown yet. When each entry shows is the player's clock's
# business (the unit tests hold it); here every look must show one of the
# entries' shapes: nothing but text on the subtitle lines, the first line
# centred in its band, and a second centred line only where Gfx/intro.srt
# has a long entry, none where it has a short one. Looks must show both
# shapes the file has, and one entry's text giving way to another's.
judge_looks() {
    awk '
        NR == FNR { n++; if ($1) anyLong = 1; else anyShort = 1; next }
        { c1 = $4; l1 = $5; r1 = $6; c2 = $7; l2 = $8; r2 = $9; other = $10
          ink = $4 " " $5 " " $6 " " $7 " " $8 " " $9
          what = sprintf("at %.1f-%.1f s", $2, $3)
          if (other > 8) printf "FAIL %s: %d pixels of text off the subtitle lines\n", what, other
          if (c1 + c2 <= 8) next
          if (c1 < 40 || (l1 + r1) / 2 < 388 || (l1 + r1) / 2 > 412) {
              printf "FAIL %s: text on the stripe, its first line %d pixels at %d-%d, not centred\n", what, c1, l1, r1
          } else if (c2 > 8) {
              if (!anyLong) printf "FAIL %s: a second line (%d pixels), and Gfx/intro.srt has no long entry\n", what, c2
              else if (c2 < 30 || (l2 + r2) / 2 < 388 || (l2 + r2) / 2 > 412)
                  printf "FAIL %s: a long subtitle, its second line %d pixels at %d-%d, not centred\n", what, c2, l2, r2
              else if (!long++) printf "ok %s: a long subtitle on two centred lines (%d-%d, %d-%d)\n", what, l1, r1, l2, r2
          } else {
              if (!anyShort) printf "FAIL %s: a subtitle on one line, and Gfx/intro.srt has none so short\n", what
              else if (!short++) printf "ok %s: a short subtitle on one centred line (%d-%d)\n", what, l1, r1
          }
          if (was != "" && ink != was && !turns++) printf "ok %s: one subtitle gave way to another\n", what
          was = ink }
        END {
          if (anyLong && !long) print "UNSEEN a long subtitle"
          if (anyShort && !short) print "UNSEEN a short subtitle"
          if (n > 1 && !turns) print "UNSEEN one subtitle giving way to another"
        }' "$WORK/entries" "$WORK/looks"
}

# --- With films and sound on, the intro with its description, sound and
# subtitles; Esc ends it.
subtitles_run() {
    d="$WORK/game"
    films_folder "$d"
    # smpeg hands the audio driver buffers of 4096 frames, 93 ms of the
    # film's 44.1 kHz sound, and keeps the picture in step with the sound:
    # the disk driver must take them no faster than that, or the film runs
    # ahead of the subtitles' clock and ends early.
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=93
    subtitle_entries "$d/Gfx/intro.srt" >"$WORK/entries"
    if [ ! -s "$WORK/entries" ]; then fail "subtitles: no entry in Gfx/intro.srt"; return; fi
    to_garden "$d" subtitles || return
    if ! wait_for_film "$d" 20; then
        fail "subtitles: no film description on standard output"; cat "$d/out" "$d/err" "$d/zapis.txt"; return
    fi

    # The description: the stream, the picture's size, the sound, the size
    # and length, against the file itself.
    sed -n "/gfx\\\\intro.mpg: MPEG/,\$p" "$d/out" | sed -n 2,5p >"$WORK/desc"
    size=$(ffprobe -v error -select_streams v:0 -show_entries stream=width,height -of csv=s=x:p=0 "$FILM")
    dur=$(ffprobe -v error -show_entries format=duration -of csv=p=0 "$FILM")
    bytes=$(stat -L -c %s "$FILM")
    if awk -v size="$size" -v bytes="$bytes" -v dur="$dur" '
        NR == 1 { ok = ok && $0 == "\tVideo " size " resolution"; next }
        NR == 2 { ok = ok && $0 ~ /^\tAudio ./; next }
        NR == 3 { ok = ok && $0 == "\tSize: " bytes; next }
        NR == 4 { t = $0; sub(/^\tTotal time: /, "", t); d = t - dur
                  ok = ok && $0 ~ /^\tTotal time: [0-9.]+$/ && d < 1 + dur / 10 && -d < 1 + dur / 10 }
        BEGIN { ok = 1 } END { exit !(ok && NR == 4) }' "$WORK/desc"; then pass "subtitles: the description of the $size film of $bytes bytes, ${dur%.*} s"; else
        fail "subtitles: the film's description (a $size film of $bytes bytes, $dur s):"; cat "$WORK/desc"; fi

    # The screen taken again and again until looks have shown a long and a
    # short entry and one entry replaced by the next (or until shortly
    # before the film's end); each look's stripe read for text, its clock
    # kept. The sound file is followed too: the mixer is closed, so only
    # the film's own sound can fill it.
    audio_from=$(audio_size "$d/audio.raw"); heard=0
    i=0
    : >"$WORK/looks"
    : >"$WORK/verdicts"
    total=$(sed -n 's/^\tTotal time: //p' "$d/out")
    watch=$(awk -v t="$total" 'BEGIN { printf "%.3f", (t > 4) ? t - 3 : 25 }')
    while less "$(sub "$(now)" "$FILM_START")" "$watch" && ! in_level "$d"; do
        i=$((i + 1))
        t0=$(sub "$(now)" "$FILM_START")
        shoot "$WORK/look$i.miff"
        t1=$(sub "$(now)" "$FILM_START")
        echo "$i $t0 $t1 $(stripe_ink "$WORK/look$i.miff")" >>"$WORK/looks"
        if [ "$heard" = 0 ]; then
            # smpeg opens the audio device afresh, which starts the file anew
            at=$(audio_size "$d/audio.raw")
            [ "$at" -lt "$audio_from" ] && audio_from=0
            [ "$at" -gt $((audio_from + 88200)) ] && [ "$(audio_since "$d/audio.raw" "$audio_from")" -gt 0 ] && heard=1
        fi
        judge_looks >"$WORK/verdicts"
        grep -q '^UNSEEN' "$WORK/verdicts" || [ "$heard" = 0 ] || break
        sleep 0.1
    done
    if [ "$heard" = 1 ]; then pass "subtitles: the film's sound is played (the audio file grows with sound)"; else
        fail "subtitles: no sound during the film (audio file $(audio_size "$d/audio.raw") bytes, from $audio_from)"; fi

    while read -r verdict what; do
        case "$verdict" in
        ok) pass "subtitles: $what" ;;
        UNSEEN) fail "subtitles: no look showed $what" ;;
        *) fail "subtitles: $what" ;;
        esac
    done <"$WORK/verdicts"
    if ! grep -q . "$WORK/verdicts"; then fail "subtitles: not one look could be judged"; fi
    # what the looks saw, when something is amiss
    grep -q '^[FU]' "$WORK/verdicts" && { echo "looks (number, from, to, ink):"; cat "$WORK/looks"; }

    film_ended_by Escape "$d" "subtitles: Esc"
}

# --- The picture: over the whole width, moving, paused and resumed by
# Space; Q ends the film. Our own subtitle file has its only entry an hour
# in, so that nothing but the film itself puts the film area on the window.
picture_run() {
    d="$WORK/game"
    films_folder "$d"
    rm "$d/Gfx/intro.srt"
    printf '1\n00:59:00,000 --> 00:59:59,000\nPozdeji\n' >"$d/Gfx/intro.srt"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=93
    to_garden "$d" picture || return
    if ! wait_for_film "$d" 20; then
        fail "picture: no film description on standard output"; cat "$d/out" "$d/err" "$d/zapis.txt"; return
    fi

    # Looks until the film area has changed between looks several times,
    # and so have its right part (beyond the film's own 512 columns) and
    # its lower part (beyond its 256 rows).
    moved=0; right=0; low=0; i=0; prev=""
    until=$(($(date +%s) + 15))
    while [ "$moved" -lt 3 ] || [ "$right" -lt 1 ] || [ "$low" -lt 1 ]; do
        [ "$(date +%s)" -ge "$until" ] && break
        in_level "$d" && break
        i=$((i + 1))
        shoot "$WORK/pic$i.miff"
        if [ -n "$prev" ]; then
            [ "$(differing "$prev" "$WORK/pic$i.miff" 800x400+0+0)" -ge 400 ] && moved=$((moved + 1))
            [ "$(differing "$prev" "$WORK/pic$i.miff" 240x400+560+0)" -ge 100 ] && right=$((right + 1))
            [ "$(differing "$prev" "$WORK/pic$i.miff" 800x120+0+280)" -ge 100 ] && low=$((low + 1))
        fi
        prev="$WORK/pic$i.miff"
        sleep 0.2
    done
    if [ "$moved" -ge 3 ]; then pass "picture: the film moves on the window ($moved changes in $i looks)"; else
        fail "picture: the film area changed $moved times in $i looks"; fi
    if [ "$right" -ge 1 ] && [ "$low" -ge 1 ]; then pass "picture: the film fills the 800 x 400 area"; else
        fail "picture: the film area's right part changed $right times, its lower part $low times"; fi
    if [ -n "$prev" ]; then
        # the stripe picture is 800 x 200 itself
        e=$(compare -metric AE -fuzz 6% "${prev}[800x200+0+400]" "$PRUH" null: 2>&1 | awk '{ printf "%d", $1 }')
        if [ "$e" -le 50 ]; then pass "picture: the stripe under the film"; else
            fail "picture: the stripe differs from Gfx/pruh.bmp in $e pixels"; fi
    fi

    # Space: the picture stands -- two looks a second apart alike.
    space_pauses "$d"
    if in_level "$d"; then fail "picture: the film ended during the pause"; return; fi
    if [ -n "$paused" ]; then pass "picture: Space pauses the film"; else fail "picture: the film went on moving after Space"; fi

    # Space again: it moves on.
    space_resumes "$d"
    if [ "$resumed" = 1 ]; then pass "picture: Space again resumes the film"; else
        [ -n "$paused" ] && fail "picture: the film stood still after the second Space"; fi

    film_ended_by q "$d" "picture: Q"
}

# ended_without FILE LABEL CODE: the garden started with films on and FILE
# of the game folder taken away; the game must end with CODE (as a shell
# sees it, modulo 256).
ended_without() {
    d="$WORK/game"
    films_folder "$d"
    rm "$d/$1"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=20
    to_garden "$d" "$2" || return 1
    _n=0
    while [ ! -s "$d/status" ] && [ "$_n" -lt 300 ]; do sleep 0.1; _n=$((_n + 1)); done
    status=$(cat "$d/status" 2>/dev/null)
    if [ "$status" = $(($3 % 256)) ]; then pass "$2: exit status $status"; GAME_PID=""; else
        fail "$2: exit status '$status', wanted $(($3 % 256))"; fi
}

# --- A missing film: the player's message on standard error and exit code
# 1235454.
missing_film_run() {
    ended_without Gfx/intro.mpg "missing film" 1235454 || return
    if grep -q '^gfx\\intro\.mpg: ..' "$d/err"; then pass "missing film: '$(grep '^gfx' "$d/err")' on standard error"; else
        fail "missing film: no message on standard error:"; cat "$d/err"; fi
    if grep -qF "$DESC" "$d/out"; then fail "missing film: a description on standard output"; fi
}

# --- A missing subtitle file: its message on standard output and exit
# code 569.
missing_subtitles_run() {
    ended_without Gfx/intro.srt "missing subtitles" 569 || return
    if grep -qF 'Soubor Gfx\intro.srt se nepodarilo otevrit.' "$d/out"; then pass "missing subtitles: the message on standard output"; else
        fail "missing subtitles: no message on standard output:"; cat "$d/out" "$d/err"; fi
    if grep -qF "$DESC" "$d/out"; then fail "missing subtitles: the film started"; fi
}

# --- Films off, as make_folder leaves them: straight into the garden.
films_off_run() {
    d="$WORK/game"
    make_folder "$d"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=20
    to_garden "$d" "films off" || return
    if ! wait_for_line "$d" "po loadu" 20; then fail "films off: no level after Enter, Enter"; cat "$d/zapis.txt"; return; fi
    garden_log >"$WORK/log-expected"
    if cmp -s "$WORK/log-expected" "$d/zapis.txt"; then pass "films off: Enter, Enter loads m01 with no film"; else
        fail "films off: the log differs:"; diff "$WORK/log-expected" "$d/zapis.txt"; fi
    if grep -q 'MPEG' "$d/out"; then fail "films off: a film was described on standard output"; fi
}

# --- The intro in each way the picture can be shown: the film's picture
# moves, Space pauses it with its frame kept (not black), Space resumes it,
# and left alone it ends by itself and the garden starts. The screen is the
# picture's size at that scale (no window manager: a window lies at 0,0,
# the full screen is the desktop), and every look is taken back to the
# picture's 800 x 600 before it is judged.
mode_run() {
    _scale=$1; shift
    d="$WORK/game"
    films_folder "$d"
    export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$d/audio.raw" SDL_DISKAUDIODELAY=93
    what="${*:-no option}"
    # Every look (the menu's too) is of the picture itself, whatever its
    # scale; the phase runs in a shell of its own, so this stays here.
    shoot() {
        import -window root "$1.big.miff" 2>/dev/null && convert "$1.big.miff" -sample 800x600! "$1" 2>/dev/null
    }
    # standard deviation of the film area, in thousandths: 0 for a black or flat picture
    spread() { convert "$1" -crop 800x400+0+0 -colorspace gray -format '%[fx:int(standard_deviation*1000)]' info: 2>/dev/null; }
    xdotool mousemove 400 300 2>/dev/null
    to_garden "$d" "$what" "$@" || return
    if ! wait_for_film "$d" 20; then fail "$what: no film description"; cat "$d/out" "$d/err"; return; fi
    moved=0; prev=""; i=0
    until=$(($(date +%s) + 15))
    while [ "$moved" -lt 3 ] && [ "$(date +%s)" -lt "$until" ] && ! in_level "$d"; do
        i=$((i + 1))
        shoot "$WORK/m$i.miff"
        [ -n "$prev" ] && [ "$(differing "$prev" "$WORK/m$i.miff" 800x400+0+0)" -ge 400 ] && moved=$((moved + 1))
        prev="$WORK/m$i.miff"
        sleep 0.2
    done
    if [ "$moved" -ge 3 ]; then pass "$what: the film's picture moves"; else fail "$what: the film area changed $moved times"; return; fi

    space_pauses "$d"
    if [ -n "$paused" ]; then pass "$what: Space pauses the film"; else fail "$what: the film went on after Space"; return; fi
    # it stands two seconds more with its frame, whatever the subtitles do
    sleep 2
    shoot "$WORK/p3.miff"
    still=$(differing "$paused" "$WORK/p3.miff" 800x400+0+0)
    ink=$(spread "$WORK/p3.miff")
    if [ "$still" -le 20 ] && [ "${ink:-0}" -ge 20 ]; then pass "$what: the paused film keeps its frame ($ink)"; else
        fail "$what: the paused film's area changed in $still pixels, its spread $ink (0 is black)"; fi

    space_resumes "$d"
    if [ "$resumed" = 1 ]; then pass "$what: Space again resumes it"; else fail "$what: the film stood still after the second Space"; fi

    # left alone it ends by itself: the garden starts (a film's length and
    # the pause, with room for a slow machine)
    total=$(sed -n 's/^\tTotal time: //p' "$d/out" | cut -d. -f1)
    if wait_for_line "$d" "po loadu" $((${total:-40} + 40)); then pass "$what: the film ends by itself and the garden starts"; else
        fail "$what: no garden after the film's end"; tail -n 3 "$d/zapis.txt"; cat "$d/err"; fi
}

# The subtitles' looks are timed against the film's clock: they run alone.
phase subtitles subtitles_run
wait_phases
phase picture picture_run
phase missing-film missing_film_run
phase missing-subtitles missing_subtitles_run
phase films-off films_off_run
wait_phases
# Each way the picture can be shown, on a screen of its size.
XVFB_SCREEN=800x600x16
phase mode-full mode_run 1
phase mode-window mode_run 1 --window
wait_phases
XVFB_SCREEN=1600x1200x16
phase mode-window-2 mode_run 2 --window --scale 2
phase mode-full-2 mode_run 2 --scale 2
wait_phases
finish
