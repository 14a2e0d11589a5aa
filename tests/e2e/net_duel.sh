#!/bin/sh
# net_duel.sh -- the duel over the network on this machine: two games, each
# under an X server of its own, the host (--host, Sammy) and the guest
# (--connect 127.0.0.1, Teddy).
#
#   net_duel.sh GAME_DIR SAMMY NET_BOT
#
# 1. Real keys. Both show the settings screen and the window's titles say
#    who is who; the host's limit and map show on the guest's screen too;
#    the host's Enter on start begins the duel on both. With F1 on each
#    screen the actors' stars show where they stand: the guest's Right walks
#    Teddy across the room on both screens, the host's Left walks Sammy. P
#    on the guest pauses both; P on the host goes on. Esc on the guest
#    leaves the game: the host says Teddy left and shows its main menu.
#    Both records replay to their end with every check agreeing.
# 2. A duel to its limit, played by the game's own small player on both
#    sides (NET_BOT): the same winner, deaths, steps and final state on
#    both, and both records replay to the same duel.
# 3. The guest killed with kill -9 in a duel: the host says the connection
#    is lost, goes back to its main menu and quits from there.
# 4. A host nobody joins leaves with Esc.
# 5. A host that has no address, ports out of range, a port in use: a
#    message and the statuses the manual gives (2 and 6).
. "$(dirname "$0")/lib.sh"
BOT=$(on_runtime "$3")   # on the runtime asked for, as the game is

# A port of our own: another copy of this script (or any program) may hold
# one, which a host that cannot open it says with status 6.
PORT=$((20000 + $$ % 20000))
NEXT_PORT() { PORT=$((20000 + (PORT - 20000 + 7919) % 20000)); }

# The room of the settings' own duel test (duel_room.txt, '.' is floor) in
# the attic's place: a floor of columns 16-26, rows 12-19 round both starts,
# Sammy's (25, 13) and Teddy's (17, 18), with a pillar at (17, 12); no scene
# objects.
room() {
    tr '.' ' ' <"$(dirname "$0")/duel_room.txt" >"$1/data/m02.txt"
    printf '// no scene objects in this test\n' >"$1/data/m02_o.txt"
}

# Two X servers: lib.sh's cleanup ends the last one started, ours the first.
XVFB_HOST_PID=""
HOST_PID=""
GUEST_PID=""
end_all() {
    for p in $HOST_PID $GUEST_PID; do kill -9 "$p" 2>/dev/null; done
    [ -n "$XVFB_HOST_PID" ] && kill "$XVFB_HOST_PID" 2>/dev/null
    cleanup
}
trap end_all EXIT
export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
start_xvfb
HOST_DISPLAY=$DISPLAY
XVFB_HOST_PID=$XVFB_PID
XVFB_PID=""
start_xvfb
GUEST_DISPLAY=$DISPLAY
on_host() { DISPLAY=$HOST_DISPLAY; export DISPLAY; }
on_guest() { DISPLAY=$GUEST_DISPLAY; export DISPLAY; }

title_of() { xdotool search --name "Sammy" getwindowname %@ 2>/dev/null | head -1; }

# replayed DIR RECORD: the record replayed fast; its report in DIR/replay.
replayed() {
    (cd "$1" && SDL_VIDEODRIVER=dummy "$GAME_EXE" --replay "$2" --fast >"$1/replay" 2>&1)
    echo $?
}

# start_pair WHAT HOST-DIR GUEST-DIR PROGRAM [WORDS FOR BOTH]: the host,
# then the guest, both of PROGRAM, each on its own display; a host that
# cannot open its port tries the next one.
start_pair() {
    _what=$1 _h=$2 _g=$3
    _game=$SAMMY
    SAMMY=$4
    shift 4
    _tries=0
    while :; do
        rm -f "$_h/pid" "$_h/status"
        on_host
        start_game "$_h" --host "$PORT" "$@"
        HOST_PID=$GAME_PID
        if wait_for_out "$_h" "ceka na UDP portu $PORT" 10; then break; fi
        [ "$(wait_for_status "$_h" 5)" = 6 ] && [ "$_tries" -lt 5 ] || {
            fail "$_what: the host did not start"; cat "$_h/out" "$_h/err"; finish; }
        NEXT_PORT
        _tries=$((_tries + 1))
    done
    on_guest
    start_game "$_g" --connect "127.0.0.1:$PORT" "$@"
    GUEST_PID=$GAME_PID
    GAME_PID=""
    SAMMY=$_game
    if wait_for_out "$_h" "souper je tu" 20 && wait_for_out "$_g" "souper je tu" 20; then
        pass "$_what: host and guest connected on 127.0.0.1:$PORT"
    else
        fail "$_what: host and guest never met"; cat "$_h/out" "$_g/out"; finish
    fi
}

# =====================================================================
# 1. Real keys.
h="$WORK/host"
g="$WORK/guest"
make_folder "$h"
make_folder "$g"
room "$h"
room "$g"
start_pair "real keys" "$h" "$g" "$SAMMY"

on_host
wait_for_settings 20 || fail "the host shows no settings screen"
t=$(title_of)
case "$t" in *"jsi Sammy (hostitel), Teddy je pripojen z 127.0.0.1:"*) pass "the host's title: '$t'" ;;
*) fail "the host's title is '$t'" ;; esac
on_guest
wait_for_settings 20 || fail "the guest shows no settings screen"
t=$(title_of)
case "$t" in *"jsi Teddy (host), pripojen k Sammymu na 127.0.0.1:$PORT"*) pass "the guest's title: '$t'" ;;
*) fail "the guest's title is '$t'" ;; esac

# The host's Left takes the limit down to 3; the guest's screen follows.
on_host
n=0
while [ "$(limit_shown)" != 3 ] && [ "$n" -lt 40 ]; do tap Left 0.03; sleep 0.2; n=$((n + 1)); done
if wait_for_limit 3 5; then pass "the host's Left: the limit 3 on the host"; else fail "the host shows limit '$LIMIT'"; fi
on_guest
if wait_for_limit 3 10; then pass "the host's limit 3 shows on the guest's screen"; else fail "the guest shows limit '$LIMIT'"; fi
got=$(map_shown)
if [ "$got" = m02 ]; then pass "the guest shows the host's map, m02"; else fail "the guest shows map $got"; fi
# The guest's own keys change nothing there.
tap Right 0.03
sleep 0.5
if wait_for_limit 3 0; then pass "the guest's Right leaves the host's limit"; else fail "the guest's Right: limit '$LIMIT'"; fi

on_host
tap Down
wait_for_setting map 10 || fail "the host's Down: $SELECTED selected, not the map"
tap Down
wait_for_setting start 10 || fail "the host's Down: $SELECTED selected, not start"
on_guest
if wait_for_setting start 10; then pass "the host's selection shows on the guest's screen"; else
    fail "the guest shows $SELECTED selected"; fi
on_host
tap Return
if wait_for_out "$h" "souboj 1 zacina: mapa m02, do 3 smrti" 20 && wait_for_out "$g" "souboj 1 zacina: mapa m02, do 3 smrti" 20; then
    pass "the host's Enter on start begins the duel on both"
else
    fail "no duel began on both"; cat "$h/out" "$g/out"; finish
fi
# The duel's input delay, for the notes.
grep -h "zpozdeni vstupu" "$h/out" "$g/out" | head -2

on_host
overlay_set on || fail "F1 on the host: no overlay"
on_guest
overlay_set on || fail "F1 on the guest: no overlay"
for side in host guest; do
    "on_$side"
    if wait_for_stars "25,13 17,18" 20; then pass "$side: the stars on Sammy's (25,13) and Teddy's (17,18) starts"; else
        fail "$side: stars on ($STARS)"; fi
done

# Teddy, the guest's player, walks right with the guest's Right arrow along
# row 18 to the room's wall; both screens show him there.
on_guest
xdotool keydown Right
if wait_for_stars "25,13 26,18" 30; then pass "the guest's Right: Teddy at (26,18) on the guest's screen"; else
    fail "the guest's Right: stars on ($STARS) on the guest's screen"; fi
on_host
if wait_for_stars "25,13 26,18" 10; then pass "the guest's Right: Teddy at (26,18) on the host's screen too"; else
    fail "the guest's Right: stars on ($STARS) on the host's screen"; fi
on_guest
xdotool keyup Right
# Sammy, the host's, walks left with the host's Left along row 13.
on_host
xdotool keydown Left
if wait_for_stars "16,13 26,18" 30; then pass "the host's Left: Sammy at (16,13) on the host's screen"; else
    fail "the host's Left: stars on ($STARS) on the host's screen"; fi
xdotool keyup Left
on_guest
if wait_for_stars "16,13 26,18" 10; then pass "the host's Left: Sammy at (16,13) on the guest's screen too"; else
    fail "the host's Left: stars on ($STARS) on the guest's screen"; fi

# P on the guest: both pictures dim (the paused frame) and stay; P on the
# host: both bright again.
brightness() { shoot "$WORK/b.miff"; convert "$WORK/b.miff" -colorspace gray -format '%[fx:mean]' info:; }
on_host; bright_host=$(brightness)
on_guest; bright_guest=$(brightness)
tap p
dim() { awk "BEGIN { exit !($1 < 0.7 * $2) }"; }
wait_dim() {
    _n=0
    while [ "$_n" -lt 50 ]; do
        _b=$(brightness)
        if [ "$1" = dim ]; then dim "$_b" "$2" && return 0; else dim "$_b" "$2" || return 0; fi
        sleep 0.2
        _n=$((_n + 1))
    done
    return 1
}
on_guest
if wait_dim dim "$bright_guest"; then pass "P on the guest pauses the guest's game"; else fail "P on the guest: its picture not dimmed"; fi
on_host
if wait_dim dim "$bright_host"; then pass "P on the guest pauses the host's game too"; else fail "P on the guest: the host's picture not dimmed"; fi
tap p
if wait_dim bright "$bright_host"; then pass "P on the host: the host's game goes on"; else fail "P on the host: its picture stays dim"; fi
on_guest
if wait_dim bright "$bright_guest"; then pass "P on the host: the guest's game goes on too"; else fail "P on the host: the guest's picture stays dim"; fi

# Esc on the guest leaves the game on both.
tap Escape
if wait_for_out "$h" "Teddy odesel ze hry" 15; then pass "Esc on the guest: the host says Teddy left"; else
    fail "Esc on the guest: the host never said so"; cat "$h/out"; fi
on_host
if wait_for_menu 1 15; then pass "the host shows its main menu"; else fail "the host's menu: $MENU"; fi
GAME_PID=$HOST_PID; quit_game "$h" "the host"
# The guest's Esc, held a moment, is the main menu's Esc too: its quit item,
# as after Esc in a game at one keyboard.
on_guest
if wait_for_menu 3 15; then pass "the guest shows its main menu"; else fail "the guest's menu: $MENU"; fi
GAME_PID=$GUEST_PID; quit_game "$g" "the guest"
HOST_PID="" GUEST_PID="" GAME_PID=""

for side in host guest; do
    dir="$WORK/$side"
    status=$(replayed "$dir" "duel-$side.rec")
    if [ "$status" = 64 ] && grep -qxF "end: as recorded (status 2112)" "$dir/replay" &&
        grep -q "^checks: [1-9][0-9]* agree" "$dir/replay"; then
        pass "the $side's record replays to its end: $(grep '^checks' "$dir/replay")"
    else
        fail "the $side's replay (status $status):"; cat "$dir/replay"
    fi
done

# =====================================================================
# 2. A duel to its limit, both sides played by the game's own small player.
h="$WORK/bot-host"
g="$WORK/bot-guest"
make_folder "$h"
make_folder "$g"
NEXT_PORT
GAME_ENV="SAMMY_BOT_LIMIT=2 SAMMY_BOT_GIVE_UP=400"
start_pair "to the limit" "$h" "$g" "$BOT"
GAME_ENV=""
hs=$(wait_for_status "$h" 420)
gs=$(wait_for_status "$g" 60)
HOST_PID="" GUEST_PID=""
if [ "$hs" = 64 ] && [ "$gs" = 64 ]; then pass "both played the duel and quit (64, 64)"; else
    fail "the duel to its limit: statuses host '$hs', guest '$gs'"; tail -5 "$h/out" "$g/out" "$h/err" "$g/err"; fi
end_h=$(grep "souboj 1 skoncil" "$h/out")
end_g=$(grep "souboj 1 skoncil" "$g/out")
if [ -n "$end_h" ] && [ "$end_h" = "$end_g" ]; then pass "the same end on both: ${end_h#Sit: }"; else
    fail "the ends differ: host '$end_h', guest '$end_g'"; fi
grep -h "zpozdeni vstupu\|odeslano" "$h/out" "$g/out"
for side in host guest; do
    dir="$WORK/bot-$side"
    status=$(replayed "$dir" "duel-$side.rec")
    [ "$status" = 64 ] && grep -qxF "end: as recorded (status 2112)" "$dir/replay" ||
        { fail "the $side's replay of the duel (status $status):"; cat "$dir/replay"; }
done
duel_h=$(grep "network duel 1:" "$WORK/bot-host/replay")
duel_g=$(grep "network duel 1:" "$WORK/bot-guest/replay")
won_h=$(grep "duel 1 on m0. to 2:" "$WORK/bot-host/replay" | sed 's/ (.*//')
won_g=$(grep "duel 1 on m0. to 2:" "$WORK/bot-guest/replay" | sed 's/ (.*//')
if [ -n "$duel_h" ] && [ "$duel_h" = "$duel_g" ] && [ -n "$won_h" ] && [ "$won_h" = "$won_g" ]; then
    pass "both replays: '${duel_h# *}', '${won_h# *}'"
else
    fail "the replays differ: host '$duel_h' '$won_h', guest '$duel_g' '$won_g'"
fi

# =====================================================================
# 3. The guest killed in a duel.
h="$WORK/kill-host"
g="$WORK/kill-guest"
make_folder "$h"
make_folder "$g"
NEXT_PORT
GAME_ENV="SAMMY_BOT_LIMIT=9 SAMMY_BOT_GIVE_UP=120"
start_pair "a lost peer" "$h" "$g" "$BOT"
GAME_ENV=""
if wait_for_out "$g" "souboj 1 zacina" 60; then
    sleep 2
    kill -9 "$GUEST_PID"
    GUEST_PID=""
    killed=$(date +%s)
    if wait_for_out "$h" "Sit: spojeni ztraceno" 20; then
        pass "the guest killed: the host says 'spojeni ztraceno' after $(($(date +%s) - killed)) s"
    else
        fail "the guest killed: the host never said the connection was lost"; tail -3 "$h/out"
    fi
    if [ "$(wait_for_status "$h" 30)" = 64 ]; then pass "the host went back to its main menu and quit from there"; else
        fail "the host after the lost peer: status '$(cat "$h/status" 2>/dev/null)'"; fi
else
    fail "a lost peer: no duel began"
fi
for p in $HOST_PID $GUEST_PID; do kill -9 "$p" 2>/dev/null; done
HOST_PID="" GUEST_PID=""

# =====================================================================
# 4. A host nobody joins leaves with Esc.
h="$WORK/alone"
make_folder "$h"
NEXT_PORT
on_host
start_game "$h" --host "$PORT"
HOST_PID=$GAME_PID
if wait_for_out "$h" "ceka na UDP portu $PORT" 10 && wait_for_settings 20; then
    t=$(title_of)
    case "$t" in *"ceka se na Teddyho, port $PORT"*) pass "the waiting host's title: '$t'" ;; *) fail "the waiting host's title: '$t'" ;; esac
    tap Escape
    if wait_for_menu 3 10; then pass "a host nobody joins: Esc shows the main menu (its quit item, as Esc does)"; else fail "Esc: $MENU"; fi
    quit_game "$h" "the lone host"
else
    fail "the lone host did not start"
fi
[ -n "$GAME_PID" ] && kill -9 "$GAME_PID" 2>/dev/null
HOST_PID="" GAME_PID=""

# =====================================================================
# 5. What cannot be a host or a port.
# In a game folder, on no display: the network is opened before the video.
h="$WORK/bad"
make_folder "$h"
bad() {
    _want=$1 _text=$2
    shift 2
    (cd "$h" && SDL_VIDEODRIVER=dummy "$GAME_EXE" "$@" >"$WORK/bad.out" 2>"$WORK/bad.err")
    _st=$?
    if [ "$_st" = "$_want" ] && grep -qF "$_text" "$WORK/bad.err"; then pass "sammy $*: status $_st, '$(head -1 "$WORK/bad.err")'"; else
        fail "sammy $*: status $_st (wanted $_want), said '$(cat "$WORK/bad.err")'"; fi
}
bad 2 "has no address" --connect no-such-host.invalid
bad 2 "a port from 1 to 65535" --connect 127.0.0.1:65536
bad 2 "a port from 1 to 65535" --host 0
NEXT_PORT
python3 -c "
import socket, sys, time
s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
s.bind(('0.0.0.0', $PORT))
sys.stdout.write('bound\n'); sys.stdout.flush()
time.sleep(30)
" >"$WORK/holder.out" &
holder=$!
n=0
while ! grep -q bound "$WORK/holder.out" 2>/dev/null && [ "$n" -lt 50 ]; do sleep 0.1; n=$((n + 1)); done
bad 6 "cannot be opened" --host "$PORT"
kill "$holder" 2>/dev/null
wait "$holder" 2>/dev/null

finish
