#!/bin/bash
# net_lab.sh -- the duel over the network between two hosts: network
# namespaces joined by an emulated wire (netlab.sh: vde_switch and
# wirefilter, nftables for a partition), each game under an X server of
# its own, both played by the game's own small player (NET_BOT).
#
#   net_lab.sh GAME_DIR SAMMY NET_BOT
#
# 1. A round trip of 150 ms with 30 ms of jitter and 5 % of the packets lost
#    each way: a duel to its limit ends the same on both sides (winner,
#    deaths, steps, final state), both quit as a player does, and both
#    records replay to the same duel.
# 2. The wire cut for 10 s in the middle of a duel: both sides say the
#    connection is lost, go back to their main menus and quit from there;
#    neither hangs.
#
# Needs root (namespaces); without it the script says so and is skipped.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/netlab.sh"
BOT=$3

if [ "$(id -u)" != 0 ]; then
    echo "skipped: network namespaces need root"
    exit 77
fi

LAB="duel$(($$ % 10000))"
XVFB_A_PID=""
A_PID=""
B_PID=""
end_all() {
    for p in $A_PID $B_PID; do kill -9 "$p" 2>/dev/null; done
    netlab_down "$LAB" 2>/dev/null
    [ -n "$XVFB_A_PID" ] && kill "$XVFB_A_PID" 2>/dev/null
    cleanup
}
trap end_all EXIT

if ! netlab_up "$LAB" 150 30 5; then
    fail "the lab's wire did not come up"
    finish
fi
B_IP=$(netlab_ip "$LAB" b)
pass "the lab: $(netlab_ns "$LAB" a) and $(netlab_ns "$LAB" b) ($B_IP), 150 ms +- 30 ms, 5 % lost each way"

export SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
start_xvfb
DISPLAY_A=$DISPLAY
XVFB_A_PID=$XVFB_PID
XVFB_PID=""
start_xvfb
DISPLAY_B=$DISPLAY

# The game in a host: a launcher that enters the namespace and becomes the
# game (ip netns exec execs it, so the launcher's process is the game's).
for side in a b; do
    {
        echo '#!/bin/sh'
        echo "exec ip netns exec '$(netlab_ns "$LAB" $side)' '$BOT' \"\$@\""
    } >"$WORK/bot-in-$side"
    chmod +x "$WORK/bot-in-$side"
done

# duel_pair WHAT HOST-DIR GUEST-DIR LIMIT GIVE-UP: the host (Sammy) in a, on
# the default port, and the guest (Teddy) in b joining it.
duel_pair() {
    make_folder "$2"
    make_folder "$3"
    GAME_ENV="SAMMY_BOT_LIMIT=$4 SAMMY_BOT_GIVE_UP=$5"
    DISPLAY=$DISPLAY_A SAMMY="$WORK/bot-in-a" start_game "$2" --host
    A_PID=$GAME_PID
    wait_for_out "$2" "ceka na UDP portu 7112" 20 || { fail "$1: the host did not start"; cat "$2/out" "$2/err"; finish; }
    DISPLAY=$DISPLAY_B SAMMY="$WORK/bot-in-b" start_game "$3" --connect "$(netlab_ip "$LAB" a)"
    B_PID=$GAME_PID
    GAME_PID=""
    GAME_ENV=""
    if wait_for_out "$2" "souper je tu" 30 && wait_for_out "$3" "souper je tu" 30; then
        pass "$1: the guest in b joined the host in a over the wire"
    else
        fail "$1: host and guest never met"; cat "$2/out" "$3/out"; finish
    fi
}

# =====================================================================
# 1. A duel to its limit over 150 ms, +- 30 ms, 5 % lost.
h="$WORK/lab-host"
g="$WORK/lab-guest"
duel_pair "lossy wire" "$h" "$g" 2 600
begun=$(date +%s)
hs=$(wait_for_status "$h" 620)
gs=$(wait_for_status "$g" 60)
A_PID="" B_PID=""
if [ "$hs" = 64 ] && [ "$gs" = 64 ]; then pass "both played the duel and quit (64, 64) in $(($(date +%s) - begun)) s"; else
    fail "the duel over the lossy wire: statuses host '$hs', guest '$gs'"; tail -5 "$h/out" "$g/out" "$h/err" "$g/err"; fi
end_h=$(grep "souboj 1 skoncil" "$h/out")
end_g=$(grep "souboj 1 skoncil" "$g/out")
if [ -n "$end_h" ] && [ "$end_h" = "$end_g" ]; then pass "the same end on both: ${end_h#Sit: }"; else
    fail "the ends differ: host '$end_h', guest '$end_g'"; fi
# For the notes: the input delay chosen and the bytes each side sent.
echo "host:"; grep "zpozdeni vstupu\|odeslano" "$h/out"
echo "guest:"; grep "zpozdeni vstupu\|odeslano" "$g/out"
if grep -q "rozesly\|ztraceno" "$h/out" "$g/out"; then fail "the lossy duel stopped: $(grep -h 'rozesly\|ztraceno' "$h/out" "$g/out")"; fi
for side in host guest; do
    dir="$WORK/lab-$side"
    (cd "$dir" && SDL_VIDEODRIVER=dummy "$GAME_EXE" --replay "duel-$side.rec" --fast >"$dir/replay" 2>&1)
    st=$?
    [ "$st" = 64 ] && grep -qxF "end: as recorded (status 2112)" "$dir/replay" ||
        { fail "the $side's replay (status $st):"; cat "$dir/replay"; }
done
duel_h=$(grep "network duel 1:" "$h/replay")
duel_g=$(grep "network duel 1:" "$g/replay")
if [ -n "$duel_h" ] && [ "$duel_h" = "$duel_g" ]; then pass "both replays: '${duel_h# *}'"; else
    fail "the replays differ: host '$duel_h', guest '$duel_g'"; fi

# =====================================================================
# 2. The wire cut for 10 s in a duel.
h="$WORK/cut-host"
g="$WORK/cut-guest"
duel_pair "a cut wire" "$h" "$g" 9 180
if wait_for_out "$h" "souboj 1 zacina" 60 && wait_for_out "$g" "souboj 1 zacina" 60; then
    sleep 3
    netlab_partition "$LAB"
    cut=$(date +%s)
    lost_h=""; lost_g=""
    n=0
    while [ "$n" -lt 150 ] && { [ -z "$lost_h" ] || [ -z "$lost_g" ]; }; do
        [ -z "$lost_h" ] && grep -qF "Sit: spojeni ztraceno" "$h/out" && lost_h=$(($(date +%s) - cut))
        [ -z "$lost_g" ] && grep -qF "Sit: spojeni ztraceno" "$g/out" && lost_g=$(($(date +%s) - cut))
        sleep 0.1
        n=$((n + 1))
    done
    sleep $((10 - ($(date +%s) - cut) > 0 ? 10 - ($(date +%s) - cut) : 0))
    netlab_mend "$LAB"
    if [ -n "$lost_h" ] && [ -n "$lost_g" ]; then
        pass "the wire cut: 'spojeni ztraceno' on the host after $lost_h s, on the guest after $lost_g s"
    else
        fail "the wire cut: the host said '${lost_h:-nothing}', the guest '${lost_g:-nothing}'"
    fi
    hs=$(wait_for_status "$h" 40)
    gs=$(wait_for_status "$g" 40)
    if [ "$hs" = 64 ] && [ "$gs" = 64 ]; then pass "both went back to their main menus and quit (64, 64)"; else
        fail "after the cut: statuses host '$hs', guest '$gs'"; fi
else
    fail "a cut wire: no duel began"
fi
for p in $A_PID $B_PID; do kill -9 "$p" 2>/dev/null; done
A_PID="" B_PID=""

finish
