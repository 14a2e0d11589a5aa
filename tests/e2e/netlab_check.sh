#!/bin/bash
# netlab_check.sh -- shows that netlab.sh's emulated network does what the
# network tests count on: the round trip, its spread and its losses as asked,
# each direction delayed by half and kept in order, UDP between the hosts,
# a partition that lets nothing through and a mend that ends it, an
# undisturbed wire that is fast, and an X server on each host.
#
#   bash tests/e2e/netlab_check.sh [NAME [NET]]
#
# NAME is the lab's name (nlcheck unless given), NET the first three numbers
# of its subnet (10.77.X from the name unless given); two copies with other
# names run side by side. Needs root, the packages netlab.sh needs, python3,
# and xvfb and x11-utils for the X server. Every failed expectation prints a
# FAIL line with what was measured, and the script exits non-zero.

set -u
HERE=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=tests/e2e/netlab.sh
. "$HERE/netlab.sh"

LAB=${1:-nlcheck}
[ "$#" -ge 2 ] && NETLAB_NET=$2
WORK=$(mktemp -d /tmp/netlab-check-XXXXXX)
FAILS=0
BG_PIDS=""
XVFB_PID=""
XCLAIM=""

cleanup() {
    local p
    for p in $BG_PIDS; do kill "$p" 2>/dev/null; done
    [ -n "$XVFB_PID" ] && kill "$XVFB_PID" 2>/dev/null
    for p in $BG_PIDS $XVFB_PID; do wait "$p" 2>/dev/null; done
    netlab_down "$LAB"
    [ -n "$XCLAIM" ] && rmdir "$XCLAIM" 2>/dev/null
    rm -rf "$WORK"
}
trap cleanup EXIT
trap 'exit 1' INT TERM HUP

pass() { echo "ok: $*"; }
fail() {
    echo "FAIL: $*"
    FAILS=$((FAILS + 1))
}

# in_range VALUE LOW HIGH: LOW <= VALUE <= HIGH, in decimals.
in_range() { awk -v v="$1" -v l="$2" -v h="$3" 'BEGIN { exit !(v >= l && v <= h) }'; }
less() { awk -v a="$1" -v b="$2" 'BEGIN { exit !(a < b) }'; }

# UDP tools run on the hosts: a timed stream one way, with an echo.
cat >"$WORK/udp.py" <<'EOF'
import socket, struct, sys, time

mode = sys.argv[1]

def bound(addr, port, ready):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((addr, int(port)))
    open(ready, "w").write("ready\n")
    return s

if mode == "stream-send":
    # stream-send HOST PORT COUNT GAP_MS: numbered datagrams with the time
    # they left (the hosts share the machine's clock).
    host, port, count, gap = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    for seq in range(count):
        s.sendto(struct.pack("!Iq", seq, time.time_ns()) + b"x" * 40, (host, port))
        time.sleep(gap / 1000.0)
    print("sent %d" % count)

elif mode == "stream-recv":
    # stream-recv ADDR PORT READY COUNT IDLE_S: takes datagrams until COUNT
    # came or none for IDLE_S seconds; tells how many came, how many came
    # after one with a higher number, and their delays.
    addr, port, ready, count, idle = sys.argv[2], sys.argv[3], sys.argv[4], int(sys.argv[5]), float(sys.argv[6])
    s = bound(addr, port, ready)
    s.settimeout(idle)
    got, late, top, delays = 0, 0, -1, []
    end = time.time() + 60
    while got < count and time.time() < end:
        try:
            data = s.recv(2048)
        except socket.timeout:
            break
        now = time.time_ns()
        seq, sent = struct.unpack("!Iq", data[:12])
        got += 1
        if seq < top:
            late += 1
        top = max(top, seq)
        delays.append((now - sent) / 1e6)
    if not delays:
        delays = [0.0]
    print("received %d reordered %d delay_avg %.1f delay_min %.1f delay_max %.1f"
          % (got, late, sum(delays) / len(delays), min(delays), max(delays)))

elif mode == "echo-serve":
    # echo-serve ADDR PORT READY IDLE_S: sends every datagram back, until
    # none came for IDLE_S seconds.
    addr, port, ready, idle = sys.argv[2], sys.argv[3], sys.argv[4], float(sys.argv[5])
    s = bound(addr, port, ready)
    s.settimeout(idle)
    served = 0
    end = time.time() + 60
    while time.time() < end:
        try:
            data, peer = s.recvfrom(2048)
        except socket.timeout:
            break
        s.sendto(data, peer)
        served += 1
    print("served %d" % served)

elif mode == "echo-ask":
    # echo-ask HOST PORT COUNT TIMEOUT_S: asks COUNT times, one at a time.
    host, port, count, wait = sys.argv[2], int(sys.argv[3]), int(sys.argv[4]), float(sys.argv[5])
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.settimeout(wait)
    answered, rtts = 0, []
    for seq in range(count):
        t0 = time.monotonic()
        s.sendto(struct.pack("!I", seq), (host, port))
        deadline = t0 + wait
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                break
            s.settimeout(left)
            try:
                data = s.recv(2048)
            except socket.timeout:
                break
            if struct.unpack("!I", data[:4])[0] == seq:
                answered += 1
                rtts.append((time.monotonic() - t0) * 1000)
                break
    avg = sum(rtts) / len(rtts) if rtts else 0.0
    print("answered %d of %d rtt_avg %.1f" % (answered, count, avg))
EOF

# wait_ready FILE: up to 5 s for a receiver to say it is bound.
wait_ready() {
    local i=0
    while [ "$i" -lt 50 ]; do
        [ -s "$1" ] && return 0
        sleep 0.1
        i=$((i + 1))
    done
    return 1
}

# ping_run HOST COUNT INTERVAL: pings from a to b; sets LOSS, AVG, MDEV.
# Without -w: a deadline would end the run with replies still on the wire
# and count them as lost.
ping_run() {
    local out
    out=$(netlab_exec "$LAB" a timeout $((COUNT_LIMIT)) \
        ping -n -q -c "$2" -i "$3" -W 1 "$1" 2>&1)
    LOSS=$(echo "$out" | sed -n 's/.* \([0-9.]*\)% packet loss.*/\1/p')
    AVG=$(echo "$out" | sed -n 's|^rtt [^=]*= [0-9.]*/\([0-9.]*\)/[0-9.]*/\([0-9.]*\) ms.*|\1|p')
    MDEV=$(echo "$out" | sed -n 's|^rtt [^=]*= [0-9.]*/\([0-9.]*\)/[0-9.]*/\([0-9.]*\) ms.*|\2|p')
    RECEIVED=$(echo "$out" | sed -n 's/.* \([0-9]*\) received.*/\1/p')
    LOSS=${LOSS:-100}
    AVG=${AVG:-none}
    MDEV=${MDEV:-none}
    RECEIVED=${RECEIVED:-0}
    PING_LINE=$(echo "$out" | tail -2 | tr '\n' ' ')
}
COUNT_LIMIT=40

# stream DIR_FROM DIR_TO PORT: 400 datagrams 5 ms apart, from one host to
# the other; sets STREAM to the receiver's line.
stream() {
    local from=$1 to=$2 port=$3 rpid rc ready="$WORK/ready-$1$2-$3"
    netlab_exec "$LAB" "$to" timeout 40 python3 "$WORK/udp.py" stream-recv \
        "$(netlab_ip "$LAB" "$to")" "$port" "$ready" 400 2 >"$WORK/stream-$from$to" 2>&1 &
    rpid=$!
    BG_PIDS="$BG_PIDS $rpid"
    if ! wait_ready "$ready"; then
        wait "$rpid"
        STREAM="receiver did not start: $(cat "$WORK/stream-$from$to")"
        return 1
    fi
    netlab_exec "$LAB" "$from" timeout 20 python3 "$WORK/udp.py" stream-send \
        "$(netlab_ip "$LAB" "$to")" "$port" 400 5 >/dev/null || {
        wait "$rpid"
        STREAM="sender failed"
        return 1
    }
    wait "$rpid"
    rc=$?
    STREAM=$(cat "$WORK/stream-$from$to")
    return "$rc"
}

field() { echo "$1" | awk -v k="$2" '{ for (i = 1; i < NF; i++) if ($i == k) print $(i + 1) }'; }

echo "lab $LAB, hosts $(netlab_ip "$LAB" a) and $(netlab_ip "$LAB" b)"

# --- 150 ms round trip, +-30 ms, 5 % loss each way --------------------------

if ! netlab_up "$LAB" 150 30 5; then
    echo "FAIL: netlab_up $LAB 150 30 5"
    exit 1
fi
B=$(netlab_ip "$LAB" b)
A=$(netlab_ip "$LAB" a)

# 400 pings: a ping is lost if either direction loses it, 1 - 0.95^2 = 9.75 %
# of them (about 1.5 % either side of that, for this many).
ping_run "$B" 400 0.02
echo "150/30/5: ping: $PING_LINE"
if in_range "$AVG" 120 190; then pass "150/30/5: average round trip $AVG ms"; else
    fail "150/30/5: average round trip $AVG ms, not within 120-190 ms"
fi
if [ "$MDEV" != none ] && less 5 "$MDEV"; then pass "150/30/5: round trip spread (mdev) $MDEV ms"; else
    fail "150/30/5: round trip spread (mdev) $MDEV ms, not above 5 ms"
fi
if in_range "$LOSS" 5 15; then pass "150/30/5: $LOSS % of pings lost"; else
    fail "150/30/5: $LOSS % of pings lost, not within 5-15 %"
fi

# Each direction on its own: half the delay, in order, 5 % lost. With a
# datagram every 5 ms and up to 30 ms of spread, a packet often drew a
# shorter delay than the one before it: only the wire's keeping them in
# order keeps them in order.
for dir in ab ba; do
    from=${dir%?}
    to=${dir#?}
    if ! stream "$from" "$to" 7801; then
        fail "150/30/5: UDP stream $from to $to: $STREAM"
        continue
    fi
    echo "150/30/5: UDP stream $from to $to: $STREAM"
    got=$(field "$STREAM" received)
    late=$(field "$STREAM" reordered)
    avg=$(field "$STREAM" delay_avg)
    lost=$(awk -v g="$got" 'BEGIN { printf "%.1f", (400 - g) / 4 }')
    if in_range "$avg" 60 95; then pass "150/30/5: $from to $to takes $avg ms on average"; else
        fail "150/30/5: $from to $to takes $avg ms on average, not within 60-95 ms"
    fi
    if [ "$late" = 0 ]; then pass "150/30/5: $from to $to: no datagram out of order"; else
        fail "150/30/5: $from to $to: $late datagrams out of order"
    fi
    if in_range "$lost" 1 10; then pass "150/30/5: $from to $to: $lost % lost"; else
        fail "150/30/5: $from to $to: $lost % lost, not within 1-10 %"
    fi
done

# A game's exchange: b answers on UDP port 7777, a asks 40 times.
ready="$WORK/ready-echo"
netlab_exec "$LAB" b timeout 60 python3 "$WORK/udp.py" echo-serve "$B" 7777 "$ready" 3 \
    >"$WORK/echo-serve" 2>&1 &
epid=$!
BG_PIDS="$BG_PIDS $epid"
if wait_ready "$ready"; then
    ask=$(netlab_exec "$LAB" a timeout 60 python3 "$WORK/udp.py" echo-ask "$B" 7777 40 0.6 2>&1)
    arc=$?
else
    ask="the echo server did not start"
    arc=1
fi
wait "$epid"
erc=$?
echo "150/30/5: UDP echo on port 7777: $ask; server: $(cat "$WORK/echo-serve")"
answered=$(field "$ask" answered)
if [ "$arc" = 0 ] && [ "$erc" = 0 ] && [ "${answered:-0}" -ge 28 ]; then
    pass "150/30/5: UDP $A to $B:7777 and back, ${answered} of 40 answered"
else
    fail "150/30/5: UDP to $B:7777: '$ask' (client status $arc, server status $erc), not 28 of 40 answered"
fi

# --- partition --------------------------------------------------------------

if ! netlab_partition "$LAB"; then
    fail "netlab_partition did not put its rules in place"
fi
ping_run "$B" 50 0.02
echo "partitioned: ping: $PING_LINE"
if [ "$RECEIVED" = 0 ]; then pass "partitioned: no ping answered, $LOSS % lost"; else
    fail "partitioned: $RECEIVED of 50 pings answered"
fi
# Nothing gets through in the other direction either, and senders see no
# error (as with a cut cable).
if ! stream b a 7802; then
    fail "partitioned: UDP stream b to a: $STREAM"
else
    echo "partitioned: UDP stream b to a: $STREAM"
    got=$(field "$STREAM" received)
    if [ "$got" = 0 ]; then pass "partitioned: no datagram from b reached a, and b's sends did not fail"; else
        fail "partitioned: $got datagrams from b reached a"
    fi
fi

if ! netlab_mend "$LAB"; then
    fail "netlab_mend left its rules"
fi
ping_run "$B" 50 0.02
echo "mended: ping: $PING_LINE"
if [ "$RECEIVED" -ge 35 ]; then pass "mended: $RECEIVED of 50 pings answered"; else
    fail "mended: only $RECEIVED of 50 pings answered, not 35"
fi

# --- an undisturbed wire ----------------------------------------------------

if ! netlab_shape "$LAB" 0 0 0; then
    fail "netlab_shape $LAB 0 0 0"
fi
ping_run "$B" 200 0.02
echo "0/0/0: ping: $PING_LINE"
if [ "$AVG" != none ] && less "$AVG" 5; then pass "0/0/0: average round trip $AVG ms"; else
    fail "0/0/0: average round trip $AVG ms, not under 5 ms"
fi
if [ "$LOSS" = 0 ]; then pass "0/0/0: no ping lost"; else
    fail "0/0/0: $LOSS % of pings lost, not 0"
fi

# --- an X server on a host --------------------------------------------------

# The display number is free on the whole machine: the namespaces share the
# file system, and with it /tmp/.X11-unix and the lock files. The claim
# folders are the ones the game's tests take theirs with.
XN=""
attempt=0
while [ "$attempt" -lt 30 ] && [ -z "$XN" ]; do
    n=$((3100 + ($$ * 7 + attempt * 37) % 900))
    attempt=$((attempt + 1))
    [ -e "/tmp/.X$n-lock" ] && continue
    mkdir "/tmp/sammy-display-$n" 2>/dev/null || continue
    XCLAIM="/tmp/sammy-display-$n"
    XN=$n
done
if [ -z "$XN" ]; then
    fail "no free X display number"
else
    netlab_exec "$LAB" a Xvfb ":$XN" -screen 0 800x600x16 -nolisten tcp -noreset \
        >"$WORK/xvfb.log" 2>&1 &
    XVFB_PID=$!
    i=0
    xin=no
    while [ "$i" -lt 50 ] && kill -0 "$XVFB_PID" 2>/dev/null; do
        if netlab_exec "$LAB" a timeout 5 xdpyinfo -display ":$XN" >/dev/null 2>&1; then
            xin=yes
            break
        fi
        sleep 0.1
        i=$((i + 1))
    done
    if [ "$xin" = yes ]; then pass "X server :$XN on host a answers a client on host a"; else
        fail "X server :$XN on host a: no answer on host a: $(cat "$WORK/xvfb.log")"
    fi
    # Its abstract socket is the host's own; its socket file is not.
    abstract_a=$(netlab_exec "$LAB" a ss -xl 2>/dev/null | grep -c "@/tmp/.X11-unix/X$XN ")
    abstract_root=$(ss -xl 2>/dev/null | grep -c "@/tmp/.X11-unix/X$XN ")
    if timeout 5 xdpyinfo -display ":$XN" >/dev/null 2>&1; then xroot=yes; else xroot=no; fi
    if netlab_exec "$LAB" b timeout 5 xdpyinfo -display ":$XN" >/dev/null 2>&1; then xb=yes; else xb=no; fi
    echo "info: X server :$XN on host a: abstract socket seen on a $abstract_a, in the root namespace $abstract_root;" \
        "a client in the root namespace connects: $xroot, on host b: $xb (through /tmp/.X11-unix/X$XN)"
    kill "$XVFB_PID" 2>/dev/null
    wait "$XVFB_PID" 2>/dev/null
    XVFB_PID=""
fi

# --- down -------------------------------------------------------------------

pids=$(cat "$(netlab__dir "$LAB")"/*.pid 2>/dev/null)
netlab_down "$LAB"
left=""
for p in $pids; do
    [ -e "/proc/$p" ] && [ "$(cut -d' ' -f3 "/proc/$p/stat")" != Z ] && left="$left process $p"
done
for ns in "$LAB-a" "$LAB-b"; do
    ip netns list | grep -q "^$ns\( \|$\)" && left="$left namespace $ns"
done
[ -e "$(netlab__dir "$LAB")" ] && left="$left folder $(netlab__dir "$LAB")"
if [ -z "$left" ]; then pass "netlab_down left nothing of $LAB"; else fail "netlab_down left$left"; fi
if netlab_down "$LAB"; then pass "netlab_down again: nothing to do"; else fail "netlab_down of a lab that is gone failed"; fi

if [ "$FAILS" -gt 0 ]; then
    echo "netlab check $LAB: $FAILS FAILED"
    exit 1
fi
echo "netlab check $LAB: all passed"
