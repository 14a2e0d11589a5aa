#!/bin/sh
# installed_game.sh -- the installed game: `cmake --install` into a scratch
# prefix that is then made read-only, the launcher started as a player (not
# root) with a scratch home on SDL's dummy drivers. The layout of the
# prefix; the player folder the launcher makes, keeps, completes and
# mends, with the game's log and a screenshot landing in it and nothing
# under the prefix changed; every way of starting it; the folders it cannot
# make; two starts at once; --help and --version without a folder; the
# desktop entry, the manual page and the icons read by their outside tools.
#
# Called with the built game folder, the game, the build folder (installed
# from) and the key preload library.
. "$(dirname "$0")/lib.sh"
BUILD="$3"
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
unset XDG_DATA_HOME

# The player: "nobody" when the test runs as root (as CI does), so that the
# read-only prefix and the rights of the homes bind; else the test's user.
AS_PLAYER=""
if [ "$(id -u)" = 0 ]; then
    AS_PLAYER="setpriv --reuid=$(id -u nobody) --regid=$(id -g nobody) --clear-groups"
fi
chmod 755 "$WORK"
P="$WORK/prefix"
LAUNCHER="$P/games/sammy"
SHIPPED="$P/share/games/sammy"
COPIES="opt.txt SetSin.txt SetMul.txt keys.txt"   # the files of data/ the player may edit
trap 'chmod -R u+w "$WORK" 2>/dev/null; cleanup' EXIT
# The preload library where the player may read it.
cp "$4" "$WORK/keys.so"
KEYS="$WORK/keys.so"

# home NAME: a new, empty home owned by the player.
home() {
    mkdir "$WORK/$1"
    [ -n "$AS_PLAYER" ] && chown nobody:"$(id -gn nobody)" "$WORK/$1"
    echo "$WORK/$1"
}

# launch OUT HOME XDG [ARG...]: $LAUNCHER started as the player from HOME in
# the background, with XDG_DATA_HOME as given ("-": unset), the prefix's
# games/ on PATH, the variables of $EXTRA_ENV and the game's arguments;
# its output goes to OUT.out and OUT.err, LAUNCHED is its process, which
# the launcher hands on to the game.
EXTRA_ENV=""
launch() {
    _out=$1 _home=$2 _xdg=$3
    shift 3
    # shellcheck disable=SC2086
    if [ "$_xdg" = - ]; then
        set -- env -u XDG_DATA_HOME $EXTRA_ENV PATH="$P/games:$PATH" HOME="$_home" "$LAUNCHER" "$@"
    else
        set -- env $EXTRA_ENV PATH="$P/games:$PATH" XDG_DATA_HOME="$_xdg" HOME="$_home" "$LAUNCHER" "$@"
    fi
    # shellcheck disable=SC2086
    (cd "$_home" && exec $AS_PLAYER "$@" >"$_out.out" 2>"$_out.err") &
    LAUNCHED=$!
}

# up FOLDER PID: within 90 s the launcher (PID) has become the installed
# program, runs it in FOLDER, and the whole start-up log is there. Says
# what is not so, at once when the process has ended.
up() {
    _i=0
    while :; do
        # A process that has ended has no program (also while a zombie).
        _exe=$(readlink "/proc/$2/exe") || { echo "process $2 ended"; return 1; }
        if [ "$_exe" = "$P/lib/games/sammy/sammy" ]; then
            [ "$(readlink "/proc/$2/cwd")" = "$1" ] || { echo "the game runs in $(readlink "/proc/$2/cwd")"; return 1; }
            [ -f "$1/zapis.txt" ] && [ "$(wc -l <"$1/zapis.txt")" -ge 11 ] && return 0
        fi
        if [ "$_i" -ge 900 ]; then
            if [ "$_exe" = "$P/lib/games/sammy/sammy" ]; then echo "no start-up log in $1"; else
                echo "process $2 is $_exe, not the installed game"; fi
            return 1
        fi
        sleep 0.1
        _i=$((_i + 1))
    done
}

stop() { kill -9 "$1" 2>/dev/null; wait "$1" 2>/dev/null; }

# whole FOLDER [PREFIX]: the player folder as made for the installation
# under PREFIX (default $P): Gfx and sfx links to the shipped folders, data
# a folder of its own, the options and tuning copies the player may write,
# every other shipped data file a link. Says what is not so.
whole() {
    _f=$1 _s=${2:-$P}/share/games/sammy _ok=0
    for _n in Gfx sfx; do
        [ "$(readlink "$_f/$_n")" = "$_s/$_n" ] || { echo "$_n is not a link to $_s/$_n"; _ok=1; }
    done
    if [ -L "$_f/data" ] || [ ! -d "$_f/data" ]; then echo "data is not a folder of its own"; return 1; fi
    for _file in "$_s"/data/*; do
        _n=${_file##*/}
        case " $COPIES " in
        *" $_n "*)
            if [ -L "$_f/data/$_n" ] || [ ! -f "$_f/data/$_n" ]; then echo "data/$_n is not a copy"; _ok=1
            elif ! $AS_PLAYER test -w "$_f/data/$_n"; then echo "the player may not write data/$_n"; _ok=1; fi ;;
        *) [ "$(readlink "$_f/data/$_n")" = "$_s/data/$_n" ] || { echo "data/$_n is not a link to $_s/data/$_n"; _ok=1; } ;;
        esac
    done
    for _d in "$_f" "$_f/data"; do
        $AS_PLAYER test -w "$_d" || { echo "the player may not write in $_d"; _ok=1; }
    done
    return $_ok
}

# --- The installation.
if cmake --install "$BUILD" --prefix "$P" >"$WORK/install.log" 2>&1; then pass "cmake --install into a scratch prefix"; else
    fail "cmake --install"; cat "$WORK/install.log"; finish; fi
for f in games/sammy lib/games/sammy/sammy; do
    if [ -x "$P/$f" ] && [ -f "$P/$f" ]; then pass "installed: $f"; else fail "not installed as a program: $f"; fi
done
for f in share/applications/sammy.desktop share/man/man6/sammy.6 \
         share/games/sammy/Gfx/intro.mpg share/games/sammy/Gfx/outro.mpg \
         share/games/sammy/Gfx/intro.srt share/games/sammy/Gfx/outro.srt; do
    if [ -s "$P/$f" ]; then pass "installed: $f"; else fail "not installed: $f"; fi
done
# The shipped content is the built game folder's, without the program and
# without anything a game played there wrote (log, screenshots, marker)
# or the build's stamps.
( cd "$SHIPPED" && ls -A ) >"$WORK/top"
if [ "$(tr '\n' ' ' <"$WORK/top")" = "Gfx data sfx " ]; then pass "share/games/sammy holds Gfx, data and sfx only"; else
    fail "share/games/sammy holds: $(tr '\n' ' ' <"$WORK/top")"; fi
for d in Gfx sfx data; do
    ( cd "$GAME_DIR/$d" && find . ! -name file.txt | sort ) >"$WORK/built"
    ( cd "$SHIPPED/$d" && find . | sort ) >"$WORK/installed"
    if cmp -s "$WORK/built" "$WORK/installed"; then pass "share/games/sammy/$d: the built files"; else
        fail "share/games/sammy/$d differs from the built folder:"; diff "$WORK/built" "$WORK/installed"; fi
done
written=$(find "$P" -name zapis.txt -o -name 'snap*.bmp' -o -name file.txt -o -name '.*-made')
if [ -z "$written" ]; then pass "no log, screenshot, marker or stamp installed"; else fail "installed: $written"; fi

# From here on the prefix is read-only and must not change.
chmod -R a-w "$P"
find "$P" -printf '%p %y %s %T@ %m %l\n' | sort >"$WORK/prefix.before"
touch "$WORK/stamp"

# --- The first start makes the player folder; the game runs in it with
# the arguments as given and writes its log there.
H=$(home player)
F="$H/.local/share/sammy"
launch "$WORK/first" "$H" - --fps 500 --scale=1
if why=$(up "$F" "$LAUNCHED"); then pass "first start: the game runs in $F"; else fail "first start: $why"; cat "$WORK/first.err"; fi
if [ "$(tr '\0' ' ' <"/proc/$LAUNCHED/cmdline")" = "$P/lib/games/sammy/sammy --fps 500 --scale=1 " ]; then
    pass "first start: the game got the arguments as given"; else
    fail "first start: the game's command line: $(tr '\0' ' ' <"/proc/$LAUNCHED/cmdline")"; fi
expected_startup_log >"$WORK/expected"
if cmp -s "$WORK/expected" "$F/zapis.txt"; then pass "first start: the start-up log in the player folder"; else
    fail "first start: the log differs"; diff "$WORK/expected" "$F/zapis.txt"; fi
stop "$LAUNCHED"
if why=$(whole "$F"); then pass "first start: the player folder is whole"; else fail "first start: $why"; fi
for n in $COPIES; do
    cmp -s "$SHIPPED/data/$n" "$F/data/$n" || fail "first start: data/$n is not the shipped one"
done
for d in "$H/.local" "$H/.local/share"; do
    [ "$(stat -c %a "$d")" = 700 ] || fail "$d made with mode $(stat -c %a "$d"), not 700"
done

# --- The player edits his options (films off, so that Enter goes straight
# into the garden); the second start keeps them, and a screenshot taken by
# the game's own F9 lands in the player folder. Enter held on the main
# menu and on "Hrát" (the menus read their keys at most once a millisecond,
# however many passes that takes), then F9 once in the garden.
EDITED='Bez zvuku (1 = ticho, 0 = zvuky hraji): 0
Hlasitost (0 az 128): 77
Filmy (1 = uvod a zaver se prehraji, 0 = ne): 0
'
if $AS_PLAYER sh -c "printf '%s' '$EDITED' >'$F/data/opt.txt'"; then pass "the player may edit data/opt.txt"; else
    fail "the player cannot write data/opt.txt"; fi
printf '%s' "$EDITED" >"$WORK/edited"
EXTRA_ENV="SAMMY_PRESS=20-1000:13,3000-3000:290 LD_PRELOAD=$KEYS"
rm "$F/zapis.txt"
launch "$WORK/second" "$H" -
EXTRA_ENV=""
if why=$(up "$F" "$LAUNCHED"); then pass "second start: the game runs in $F"; else fail "second start: $why"; fi
# Within a minute, while the game runs (snap_kind waits 10 s a call).
kind=""
i=0
while [ -z "$kind" ] && [ "$i" -lt 6 ] && readlink "/proc/$LAUNCHED/exe" >/dev/null; do
    kind=$(snap_kind "$F/snap0.bmp")
    i=$((i + 1))
done
case $kind in
"BMP"*" 800x600") pass "second start: F9's screenshot in the player folder ($kind)" ;;
*) fail "second start: no screenshot snap0.bmp in the player folder ('$kind')"; ls -l "$F"; cat "$F/zapis.txt" ;;
esac
stop "$LAUNCHED"
if cmp -s "$WORK/edited" "$F/data/opt.txt"; then pass "second start: the edited data/opt.txt kept"; else
    fail "second start: data/opt.txt overwritten"; fi
if why=$(whole "$F"); then pass "second start: the folder reused whole"; else fail "second start: $why"; fi

# --- A folder left half made, or made for the game where it was installed
# before, is completed and mended on the next start; what the player made
# himself stays. One case a row: what is done to the folder, what the
# player's options must be after the start ("edited" or "shipped").
mkdir -p "$WORK/old/share/games/sammy/data" "$WORK/mine"
printf 'x' >"$WORK/old/share/games/sammy/data/m02.txt"
cp "$SHIPPED/data/m01.txt" "$WORK/mine/m01.txt"
while read -r name options damage; do
    [ -z "$name" ] && continue
    $AS_PLAYER sh -c "cd '$F' && rm zapis.txt && $damage"
    launch "$WORK/half-$name" "$H" -
    if why=$(up "$F" "$LAUNCHED"); then :; else fail "$name: $why"; fi
    stop "$LAUNCHED"
    if [ "$name" = own-map-link ]; then
        if [ "$(readlink "$F/data/m01.txt")" = "$WORK/mine/m01.txt" ]; then pass "$name: the player's own link kept"; else
            fail "$name: the player's own link replaced"; fi
        rm "$F/data/m01.txt" "$F/zapis.txt"
        launch "$WORK/half-$name-again" "$H" -; up "$F" "$LAUNCHED" >/dev/null; stop "$LAUNCHED"
    fi
    if why=$(whole "$F"); then pass "$name: the folder whole again"; else fail "$name: $why"; fi
    if [ "$options" = edited ]; then want="$WORK/edited"; else want="$SHIPPED/data/opt.txt"; fi
    if cmp -s "$want" "$F/data/opt.txt"; then pass "$name: data/opt.txt $options"; else fail "$name: data/opt.txt not $options"; fi
    leftover=$(find "$F" -name '*.part')
    [ -z "$leftover" ] || fail "$name: left over: $leftover"
    $AS_PLAYER sh -c "printf '%s' '$EDITED' >'$F/data/opt.txt'"
done <<EOF
map-link-gone          edited  rm data/m01.txt
tuning-copy-gone       edited  rm data/SetSin.txt
sounds-link-gone       edited  rm sfx
copy-cut-short         edited  rm data/SetMul.txt; printf half >data/SetMul.txt.part
data-folder-gone       shipped rm -r data
pictures-link-dangling edited  rm Gfx; ln -s /gone/share/games/sammy/Gfx Gfx
map-link-elsewhere     edited  rm data/m02.txt; ln -s $WORK/old/share/games/sammy/data/m02.txt data/m02.txt
own-map-link           edited  rm data/m01.txt; ln -s $WORK/mine/m01.txt data/m01.txt
EOF

# --- Every way a player starts it: the folder (XDG_DATA_HOME as the XDG
# base directories read it) and the installation it is made for. One case
# a row: the name, XDG_DATA_HOME ("-" unset), the player folder under the
# home, how the launcher is reached.
mkdir "$WORK/links"
ln -s "$LAUNCHER" "$WORK/links/absolute"
ln -s ../prefix/games/sammy "$WORK/links/relative"
ln -s "$WORK/links/absolute" "$WORK/links/twice"
while read -r name xdg folder how; do
    [ -z "$name" ] && continue
    h=$(home "way-$name")
    case $xdg in \"\") xdg="" ;; /*) xdg="$h$xdg" ;; esac
    case $how in
    direct) LAUNCHER="$P/games/sammy" ;;
    link-*) LAUNCHER="$WORK/links/${how#link-}" ;;
    path) LAUNCHER=sammy ;;
    esac
    launch "$WORK/way-$name" "$h" "$xdg"
    if why=$(up "$h/$folder" "$LAUNCHED"); then pass "$name: the game runs in ~/$folder"; else
        fail "$name: $why"; cat "$WORK/way-$name.err"; fi
    stop "$LAUNCHED"
    if why=$(whole "$h/$folder"); then pass "$name: the folder whole"; else fail "$name: $why"; fi
    stray=$(cd "$h" && find . -name zapis.txt ! -path "./$folder/zapis.txt")
    [ -z "$stray" ] || fail "$name: a log elsewhere: $stray"
done <<EOF
xdg-unset          -             .local/share/sammy  direct
xdg-absolute       /games-data   games-data/sammy    direct
xdg-empty          ""            .local/share/sammy  direct
xdg-relative       relative/data .local/share/sammy  direct
through-a-link     -             .local/share/sammy  link-absolute
a-relative-link    -             .local/share/sammy  link-relative
a-link-to-a-link   -             .local/share/sammy  link-twice
from-path          -             .local/share/sammy  path
EOF
LAUNCHER="$P/games/sammy"

# A prefix with a space in its name: the launcher finds it, and the desktop
# entry quotes the launcher's path.
S="$WORK/with space/prefix"
if cmake --install "$BUILD" --prefix "$S" >"$WORK/install-space.log" 2>&1; then
    h=$(home way-space)
    LAUNCHER="$S/games/sammy"
    launch "$WORK/way-space" "$h" -
    LAUNCHER="$P/games/sammy"
    wait_for_log "$h/.local/share/sammy" 11 90 || fail "a prefix with a space: no start-up log"
    stop "$LAUNCHED"
    if why=$(whole "$h/.local/share/sammy" "$S"); then pass "a prefix with a space: the folder whole"; else
        fail "a prefix with a space: $why"; fi
    if grep -qxF "Exec=\"$S/games/sammy\" --fps 60" "$S/share/applications/sammy.desktop" &&
        desktop-file-validate "$S/share/applications/sammy.desktop"; then
        pass "a prefix with a space: the desktop entry quotes the launcher"; else
        fail "a prefix with a space: $(grep Exec "$S/share/applications/sammy.desktop")"; fi
else
    fail "cmake --install into a prefix with a space"; cat "$WORK/install-space.log"
fi

# --- A player folder that cannot be made: one line on standard error that
# names it, status 73, and no game. One case a row: the name, what is set up
# in the home, the folder the message names (under the home).
while read -r name folder setup; do
    [ -z "$name" ] && continue
    h=$(home "cannot-$name")
    (cd "$h" && $AS_PLAYER sh -c "$setup")
    # shellcheck disable=SC2086
    (cd "$h" && exec timeout -s KILL 60 $AS_PLAYER env -u XDG_DATA_HOME HOME="$h" "$LAUNCHER" \
        >"$WORK/cannot-$name.out" 2>"$WORK/cannot-$name.err")
    status=$?
    err="$WORK/cannot-$name.err"
    if [ "$status" -eq 73 ]; then pass "$name: status 73"; else fail "$name: status $status, wanted 73"; fi
    if [ "$(wc -l <"$err")" -eq 1 ] && grep -qF "sammy: cannot make the player folder $h/$folder" "$err"; then
        pass "$name: $(cat "$err")"; else fail "$name: standard error says:"; cat "$err"; fi
    [ -z "$(find "$h" -name zapis.txt)" ] || fail "$name: the game started"
    chmod -R u+w "$h"
done <<EOF
a-file-in-its-place   .local/share/sammy  mkdir -p .local/share && printf x >.local/share/sammy
unwritable-parent     .local/share/sammy  mkdir -p .local/share && chmod 555 .local/share
unwritable-home       .local/share/sammy  chmod 555 .
a-file-for-data       .local/share/sammy  mkdir -p .local/share/sammy && printf x >.local/share/sammy/data
unwritable-folder     .local/share/sammy  mkdir -p .local/share/sammy/data && chmod 555 .local/share/sammy
EOF

# --- Two starts at once, three times over: both games come up, in a
# whole folder.
for round in 1 2 3; do
    h=$(home "twice-$round")
    launch "$WORK/twice-$round-a" "$h" -
    a=$LAUNCHED
    launch "$WORK/twice-$round-b" "$h" -
    b=$LAUNCHED
    if why=$(up "$h/.local/share/sammy" "$a") && why=$(up "$h/.local/share/sammy" "$b"); then
        pass "two at once ($round): both games up"; else fail "two at once ($round): $why"; cat "$WORK/twice-$round-"*.err; fi
    for pid in $a $b; do
        kill -9 "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
        status=$?
        [ "$status" -eq 137 ] || fail "two at once ($round): a start ended with $status before it was stopped"
    done
    if why=$(whole "$h/.local/share/sammy"); then pass "two at once ($round): the folder whole"; else fail "two at once ($round): $why"; fi
done

# --- --help and --version are the game's own and make no folder; a usage
# error reaches the game with its words unchanged. Only once the game reads
# its options: before that it takes --version for a start of the game.
mkdir "$WORK/probe"
if (cd "$WORK/probe" && timeout -s KILL 60 "$P/lib/games/sammy/sammy" --version >/dev/null 2>&1); then
    while read -r name want args; do
        [ -z "$name" ] && continue
        h=$(home "answer-$name")
        # shellcheck disable=SC2086
        (cd "$h" && exec timeout -s KILL 60 $AS_PLAYER env HOME="$h" "$LAUNCHER" $args \
            >"$WORK/answer-$name.out" 2>"$WORK/answer-$name.err")
        status=$?
        if [ "$status" -eq 0 ] && grep -qF -- "$want" "$WORK/answer-$name.out"; then pass "$name: answered"; else
            fail "$name: status $status"; cat "$WORK/answer-$name.out" "$WORK/answer-$name.err"; fi
        [ -z "$(ls -A "$h")" ] || fail "$name: made $(cd "$h" && find . -mindepth 1 | head -3)"
    done <<EOF
help            --window    --help
version         sammy       --version
short-help      --window    -h
short-version   sammy       -V
abbreviated     --window    --he
in-a-cluster    sammy       -wV
after-a-number  --window    --fps 30 -h
EOF
    h=$(home usage-error)
    # shellcheck disable=SC2086
    (cd "$h" && exec timeout -s KILL 60 $AS_PLAYER env HOME="$h" "$LAUNCHER" --fps "5 0" \
        >"$WORK/usage.out" 2>"$WORK/usage.err")
    status=$?
    if [ "$status" -eq 2 ] && grep -qF "'5 0'" "$WORK/usage.err"; then pass "a usage error: status 2, the word as given"; else
        fail "a usage error: status $status"; cat "$WORK/usage.err"; fi
else
    echo "skip: the game does not read --help and --version yet"
fi

# --- Nothing under the prefix changed.
find "$P" -printf '%p %y %s %T@ %m %l\n' | sort >"$WORK/prefix.after"
if cmp -s "$WORK/prefix.before" "$WORK/prefix.after"; then pass "the prefix unchanged"; else
    fail "the prefix changed:"; diff "$WORK/prefix.before" "$WORK/prefix.after"; fi
newer=$(find "$P" -newer "$WORK/stamp")
if [ -z "$newer" ]; then pass "nothing under the prefix newer than the install"; else fail "newer under the prefix: $newer"; fi

# --- The desktop entry, the manual page and the icons, read by their tools.
entry="$P/share/applications/sammy.desktop"
if desktop-file-validate "$entry" >"$WORK/validate" 2>&1 && [ ! -s "$WORK/validate" ]; then
    pass "desktop-file-validate accepts the entry"; else fail "desktop-file-validate:"; cat "$WORK/validate"; fi
for line in "Exec=$LAUNCHER --fps 60" "Icon=sammy" "Name=Sammy" "Terminal=false" "Categories=Game;ActionGame;" \
            "Actions=english;" "[Desktop Action english]" "Exec=$LAUNCHER --fps 60 --lang en"; do
    grep -qxF "$line" "$entry" || fail "the desktop entry has no line $line"
done
page="$P/share/man/man6/sammy.6"
MANWIDTH=80 man --warnings -P cat -l "$page" >"$WORK/man.out" 2>"$WORK/man.err"
status=$?
if [ "$status" -eq 0 ] && [ ! -s "$WORK/man.err" ]; then pass "man -l reads the page without a warning"; else
    fail "man -l: status $status"; cat "$WORK/man.err"; fi
for word in NAME SYNOPSIS DESCRIPTION OPTIONS KEYS FILES ENVIRONMENT "EXIT STATUS" \
            --window --scale --fps --lang --help --version XDG_DATA_HOME Alt+Enter F9; do
    grep -qF -- "$word" "$WORK/man.out" || fail "the manual page does not say $word"
done
if groff -man -ww -z "$page" >"$WORK/groff" 2>&1 && [ ! -s "$WORK/groff" ]; then pass "groff: no warnings"; else
    fail "groff:"; cat "$WORK/groff"; fi
sizes=""
for icon in "$P"/share/icons/hicolor/*/apps/sammy.png; do
    side=${icon%/apps/sammy.png}
    side=${side##*/}
    got=$(identify -format '%m %wx%h' "$icon" 2>&1)
    if [ "$got" = "PNG $side" ]; then sizes="$sizes $side"; else fail "icon $side: $got"; fi
done
case "$sizes " in
*" 48x48 "*" 256x256 "*|*" 256x256 "*" 48x48 "*) pass "icons, PNG of their sizes:$sizes" ;;
*) fail "icons: 48 and 256 pixels wanted, found:$sizes" ;;
esac

finish
