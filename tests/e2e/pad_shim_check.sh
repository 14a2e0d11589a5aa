#!/bin/sh
# pad_shim_check.sh -- the virtual gamepads of the end-to-end tests: the pad probe on sdl12-compat with the preload library, each command written into the pipe seen as the SDL 1.2 event it stands for, and an unplug letting go of everything.
#
#   pad_shim_check.sh PROBE SHIM COMPAT_DIR
#
# PROBE is sammy-pad-probe, SHIM sammy-pad-shim.so, COMPAT_DIR the folder of
# sdl12-compat's libSDL-1.2.so.0. Each step waits (10 seconds at most) for
# the line it wants before the next command is written, so the events'
# order is known; nothing here times anything. A part whose line does not
# come stops there (its probe is killed at the end), so that a broken
# library fails in seconds rather than once a step. KEEP_WORK=1 keeps the
# probes' output in the scratch folder, whose name is printed at the end.
set -u
PROBE=$1
SHIM=$2
COMPAT=$3
WORK="$(mktemp -d /tmp/sammy-pad-XXXXXX)"
. "$(dirname "$0")/checks.sh"
PROBE_PIDS=""

# The probes still running (a part that stopped early leaves its own),
# each known by its process id and, lest the id be another's by now, by
# its program.
# shellcheck disable=SC2317  # called by the trap
cleanup() {
    _probe=$(readlink -f "$PROBE")
    for _p in $PROBE_PIDS; do
        [ "$(readlink "/proc/$_p/exe" 2>/dev/null)" = "$_probe" ] && kill -9 "$_p" 2>/dev/null
    done
    [ -n "${KEEP_WORK:-}" ] && { echo "kept $WORK"; return; }
    rm -rf "$WORK"
}
trap cleanup EXIT


if [ ! -e "$COMPAT/libSDL-1.2.so.0" ]; then
    fail "$COMPAT has no libSDL-1.2.so.0 (package libsdl1.2-compat)"
    finish
fi

# start NAME RUNTIME [VAR=VALUE...] -- [PROBE OPTION...]: the probe in the
# background on RUNTIME (compat or classic) with the library preloaded and
# those variables; its output in WORK/NAME.out and .err, its pipe (made
# here) WORK/NAME.pipe, its process in NAME_PID.
start() {
    _name=$1 _runtime=$2
    shift 2
    mkfifo "$WORK/$_name.pipe"
    (
        export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy LD_PRELOAD="$SHIM"
        [ "$_runtime" = compat ] && export LD_LIBRARY_PATH="$COMPAT"
        while [ $# -gt 0 ] && [ "$1" != "--" ]; do
            export "${1?}"
            shift
        done
        [ $# -gt 0 ] && shift
        exec "$PROBE" --seconds 120 "$@" >"$WORK/$_name.out" 2>"$WORK/$_name.err"
    ) &
    eval "${_name}_PID=$!"
    PROBE_PIDS="$PROBE_PIDS $!"
}

# seen NAME STREAM LINE [COUNT]: LINE is on the probe's STREAM (out or err)
# at least COUNT times (once by default).
seen() {
    [ "$(grep -cxF "$3" "$WORK/$1.$2" 2>/dev/null)" -ge "${4:-1}" ]
}

# await NAME STREAM LINE [COUNT]: until seen, for at most 10 seconds.
await() {
    _n=0
    while [ "$_n" -lt 100 ]; do
        seen "$@" && return 0
        sleep 0.1
        _n=$((_n + 1))
    done
    return 1
}

# expect NAME STREAM LINE [COUNT]: await, a check of its own; false if
# the line never came.
expect() {
    if await "$@"; then pass "$1: '$3'${4:+ ($4 times)}"; else
        fail "$1: no '$3'${4:+ $4 times} on its $2"
        sed 's/^/    /' "$WORK/$1.out" "$WORK/$1.err"
        return 1
    fi
}

# send NAME LINE...: the lines written into the probe's pipe (the open
# waits for the library's reader, so it too is bounded).
send() {
    _name=$1
    shift
    # shellcheck disable=SC2016  # expanded by the inner shell
    printf '%s\n' "$@" | timeout 10 sh -c 'cat >"$1"' sh "$WORK/$_name.pipe" && return 0
    fail "$_name: could not write '$*' into the pad pipe"
    return 1
}

# step NAME LINE EVENT: LINE written, then EVENT awaited on the output.
step() {
    send "$1" "$2" && expect "$1" out "$3"
}

# stop NAME: SIGTERM, which both runtimes turn into SDL_QUIT; the probe
# then reads its pads' state, prints it and ends.
stop() {
    _pid=""
    eval "_pid=\$${1}_PID"
    kill -TERM "$_pid" 2>/dev/null
    _n=0
    while [ "$_n" -lt 100 ] && ! grep -q '^done reason=quit ' "$WORK/$1.out"; do
        sleep 0.1
        _n=$((_n + 1))
    done
    if grep -q '^done reason=quit ' "$WORK/$1.out"; then pass "$1: ended on SDL_QUIT"; else
        fail "$1: did not end on SIGTERM"
        sed 's/^/    /' "$WORK/$1.out" "$WORK/$1.err"
        return 1
    fi
    wait "$_pid" 2>/dev/null
}

# events NAME: the probe's joystick events and quit, in order.
events() {
    grep -E '^(axis|hat|buttondown|buttonup|ball|quit)( |$)' "$WORK/$1.out"
}

# same NAME WHAT EXPECTED ACTUAL: two files alike, or the difference shown.
same() {
    if cmp -s "$3" "$4"; then pass "$1: $2"; else
        fail "$1: $2 differ (expected, then seen):"
        diff "$3" "$4" | sed 's/^/    /'
    fi
}

# --- One pad of the default shape, moved, pressed and unplugged.
one_pad() {
    start one compat SAMMY_PAD_FIFO="$WORK/one.pipe"
    expect one out "ready" || return
    if grep -qE '^runtime 1\.2\.(1[0-9]|[0-9])$' "$WORK/one.out"; then
        fail "one: the probe runs on the classic SDL 1.2, not on compat: $(head -1 "$WORK/one.out")"
        return
    fi
    expect one out "joysticks 1" || return
    expect one out "joystick 0 axes=2 hats=1 balls=0 buttons=12 name=Sammy virtual pad 1"
    expect one err "sammy-pad-shim: pad 1 attached: 2 axes, 1 hats, 12 buttons (SDL2 joystick 0)"

    step one "1 axis 0 32767" "axis which=0 axis=0 value=32767" || return
    step one "1 hat 0 up" "hat which=0 hat=0 value=1" || return
    step one "1 button 3 down" "buttondown which=0 button=3 state=1" || return
    step one "1 button 3 up" "buttonup which=0 button=3 state=0" || return
    step one "1 hat 0 downleft" "hat which=0 hat=0 value=12" || return
    step one "1 axis 1 -32768" "axis which=0 axis=1 value=-32768" || return
    step one "1 button 11 down" "buttondown which=0 button=11 state=1" || return

    # Lines that are no command, or name what the pads do not have.
    send one "1 wiggle 0 up" "1 axis 7 5" "3 button 0 down" "1 hat 0 sideways" "# a comment" "" || return
    expect one err "sammy-pad-shim: ignored '1 wiggle 0 up': unknown command"
    expect one err "sammy-pad-shim: ignored '1 axis 7 5': pad 1 has 2 axes"
    expect one err "sammy-pad-shim: ignored '3 button 0 down': there is no pad 3 (1 attached)"
    expect one err "sammy-pad-shim: ignored '1 hat 0 sideways': a hat is centre, up, down, left, right, upleft, upright, downleft, downright or 0-15"

    # Unplugged with an axis each way, a button held and the hat pressed:
    # SDL2 lets go of each of them on the way out, and compat passes that on.
    send one "1 unplug" || return
    expect one err "sammy-pad-shim: pad 1 unplugged"
    expect one out "hat which=0 hat=0 value=0" || return
    send one "1 button 0 down" || return
    expect one err "sammy-pad-shim: ignored '1 button 0 down': pad 1 is unplugged"
    stop one || return
    expect one out "state 0 axes=0,0 hats=0 buttons=000000000000"
    # compat has no hotplug: the pad stays on its list.
    expect one out "joysticks 1" 2
    # On a pad of two axes SDL2 reports where an axis started (0) just
    # before its first move; on pads of one, three, four or six it does not.
    cat >"$WORK/one.expected" <<'EOF'
axis which=0 axis=0 value=0
axis which=0 axis=0 value=32767
hat which=0 hat=0 value=1
buttondown which=0 button=3 state=1
buttonup which=0 button=3 state=0
hat which=0 hat=0 value=12
axis which=0 axis=1 value=0
axis which=0 axis=1 value=-32768
buttondown which=0 button=11 state=1
axis which=0 axis=0 value=0
axis which=0 axis=1 value=0
buttonup which=0 button=11 state=0
hat which=0 hat=0 value=0
quit
EOF
    events one >"$WORK/one.seen"
    same one "the events, in order" "$WORK/one.expected" "$WORK/one.seen"
}

# --- Two pads of other shapes, one without a hat and with a hundred
# buttons, under another name; and a pad plugged in later, which compat
# never lists. The lines of one write still come one update each, as
# events of their own in the order written.
two_pads() {
    start two compat SAMMY_PADS=2 "SAMMY_PAD_SHAPE=3,2,8;1,0,100" "SAMMY_PAD_NAME=Test pad" \
        SAMMY_PAD_FIFO="$WORK/two.pipe" SAMMY_PAD_VERBOSE=1
    expect two out "ready" || return
    expect two out "joysticks 2" || return
    expect two out "joystick 0 axes=3 hats=2 balls=0 buttons=8 name=Test pad 1"
    expect two out "joystick 1 axes=1 hats=0 balls=0 buttons=100 name=Test pad 2"
    send two "2 button 99 down" "2 button 99 up" "2 button 99 down" "1 hat 1 right" "1 hat 1 upright" \
        "2 hat 0 up" || return
    expect two out "buttondown which=1 button=99 state=1" 2 || return
    expect two out "hat which=0 hat=1 value=3" || return
    expect two err "sammy-pad-shim: ignored '2 hat 0 up': pad 2 has 0 hats"
    step two "2 axis 0 -5" "axis which=1 axis=0 value=-5" || return
    # One line, one update: a diagonal and a press together (SDL reports
    # the axes first, then the buttons).
    step two "1 axis 0 1000; 1 axis 2 -1000; 1 button 0 down" "buttondown which=0 button=0 state=1" || return
    send two "plug" "3 button 0 down" || return
    expect two err "sammy-pad-shim: pad 3 attached: 1 axes, 0 hats, 100 buttons (SDL2 joystick 2)"
    expect two err "sammy-pad-shim: applied '3 button 0 down'" || return
    # A later line's event shows that SDL has read the pads since.
    step two "1 button 7 down" "buttondown which=0 button=7 state=1" || return
    stop two || return
    expect two out "joysticks 2" 2
    expect two out "state 0 axes=1000,0,-1000 hats=0,3 buttons=10000001"
    cat >"$WORK/two.expected" <<'EOF'
buttondown which=1 button=99 state=1
buttonup which=1 button=99 state=0
buttondown which=1 button=99 state=1
hat which=0 hat=1 value=2
hat which=0 hat=1 value=3
axis which=1 axis=0 value=-5
axis which=0 axis=0 value=1000
axis which=0 axis=2 value=-1000
buttondown which=0 button=0 state=1
buttondown which=0 button=7 state=1
quit
EOF
    events two >"$WORK/two.seen"
    same two "the events, in order" "$WORK/two.expected" "$WORK/two.seen"
}

# --- Writers one after another, each opening and closing the pipe, as the
# game's tests move their pads: none of their lines is lost, and none of
# them dies of SIGPIPE (a reader that closed its end between two writers
# did both within a few lines).
burst() {
    start burst compat SAMMY_PAD_FIFO="$WORK/burst.pipe"
    expect burst out "ready" || return
    (
        _i=0
        while [ "$_i" -lt 2000 ]; do
            printf '1 button 0 down\n' >"$WORK/burst.pipe"
            printf '1 button 0 up\n' >"$WORK/burst.pipe"
            _i=$((_i + 1))
        done
        echo "all written" >"$WORK/burst.writer"
    ) &
    _writer=$!
    _n=0
    while [ "$_n" -lt 300 ] && kill -0 "$_writer" 2>/dev/null; do
        sleep 0.1
        _n=$((_n + 1))
    done
    kill "$_writer" 2>/dev/null
    wait "$_writer"
    _status=$?
    if [ -s "$WORK/burst.writer" ]; then pass "burst: 4000 writers one after another, none cut off"; else
        fail "burst: the writers did not all get through (status $_status)"
        return
    fi
    expect burst out "buttondown which=0 button=0 state=1" 2000
    expect burst out "buttonup which=0 button=0 state=0" 2000
}

# --- Without its variables the library does nothing, on either runtime.
plain() {
    start "plain_$1" "$1" -- --seconds 0
    expect "plain_$1" out "done reason=time events=0" || return
    expect "plain_$1" out "joysticks 0"
    if [ -s "$WORK/plain_$1.err" ]; then
        fail "plain_$1: the library said something:"
        sed 's/^/    /' "$WORK/plain_$1.err"
    else
        pass "plain_$1: nothing on stderr"
    fi
}

# --- On the classic SDL 1.2 there is no SDL2 to attach pads to: the
# program runs as without the library, which says so.
classic() {
    start classic classic SAMMY_PADS=1 SAMMY_PAD_FIFO="$WORK/classic.pipe" -- --seconds 0
    expect classic out "done reason=time events=0" || return
    expect classic out "runtime 1.2.15"
    expect classic out "joysticks 0"
    expect classic err "sammy-pad-shim: no SDL2 in this program (the classic SDL 1.2?): no pad attached"
}

# --- A window on the dummy driver never has the keyboard focus, for which
# SDL2 would drop the pad's input: the library turns that rule off.
window() {
    start window compat SAMMY_PAD_FIFO="$WORK/window.pipe" -- --window
    expect window out "ready" || return
    step window "1 button 2 down" "buttondown which=0 button=2 state=1" || return
    stop window
}

one_pad
two_pads
burst
plain compat
plain classic
classic
window
finish
