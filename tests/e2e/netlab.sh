# netlab.sh -- two hosts on an emulated network, for the end-to-end tests
# of network play. Source it from bash, as root:
#
#   . tests/e2e/netlab.sh
#   netlab_up duel 150 30 5      # 150 ms round trip, +-30 ms, 5 % loss
#   netlab_exec duel b ./sammy ... &
#   netlab_exec duel a ./sammy ... "$(netlab_ip duel b)"
#   netlab_partition duel; ...; netlab_mend duel
#   netlab_down duel
#
# A lab NAME is two network namespaces, NAME-a and NAME-b, each with its
# loopback and one Ethernet device, lab0, the tap of a vde_switch that runs
# inside that namespace. The two switches are joined by a wirefilter in the
# root namespace, and the wirefilter is the wire: it delays, jitters and
# loses packets, in each direction on its own. (The kernels we run on do not
# all have netem, so tc cannot do this.)
#
#   NAME-a: lab0 = vde_switch --- wirefilter --- vde_switch = lab0 :NAME-b
#
# The wirefilter keeps the packets of each direction in order (no -N), so
# the jitter delays packets but never reorders them: a packet that drew a
# short delay waits behind one that drew a long one.
#
# The subnet is 10.77.X.0/24 with X taken from NAME (NETLAB_NET=10.77.5 sets
# it), host a is .1 and host b .2. Since each lab lives in namespaces of its
# own, two labs never see each other's addresses anyway; the subnets differ
# only so that logs of two labs are not confused. Names must be short
# (up to 12 characters: letters, digits, '_' and '-') and unique among the
# labs running at one time.
#
# The lab's files (switch sockets, pid files, logs) are in
# ${NETLAB_RUN:-/tmp}/netlab-NAME. Everything is removed by netlab_down,
# which is safe to call for a lab that is half built or already gone; a test
# calls it from its EXIT trap.
#
# Needs root and the Debian packages vde2, nftables, iproute2 and
# iputils-ping (ping checks that the link carries packets before
# netlab_up returns).

NETLAB_RUN=${NETLAB_RUN:-/tmp}

netlab__die() {
    echo "netlab: $*" >&2
    return 1
}

netlab__check_name() {
    case "$1" in
    '' | *[!A-Za-z0-9_-]* | -*)
        netlab__die "bad lab name '$1' (letters, digits, _ and - only)"
        return 1
        ;;
    esac
    if [ "${#1}" -gt 12 ]; then
        netlab__die "lab name '$1' is longer than 12 characters"
        return 1
    fi
}

netlab__dir() { echo "$NETLAB_RUN/netlab-$1"; }

# netlab__net NAME: the first three numbers of the lab's subnet.
netlab__net() {
    if [ -n "${NETLAB_NET:-}" ]; then
        echo "$NETLAB_NET"
    elif [ -f "$(netlab__dir "$1")/net" ]; then
        cat "$(netlab__dir "$1")/net"
    else
        local sum
        sum=$(printf '%s' "$1" | cksum | cut -d' ' -f1)
        echo "10.77.$((sum % 250 + 1))"
    fi
}

# netlab_ip NAME a|b: the address of a host, without the prefix length.
netlab_ip() {
    local net
    net=$(netlab__net "$1") || return 1
    case "$2" in
    a) echo "$net.1" ;;
    b) echo "$net.2" ;;
    *) netlab__die "host is a or b, not '$2'" ;;
    esac
}

# netlab_ns NAME a|b: the namespace of a host.
netlab_ns() {
    case "$2" in
    a | b) echo "$1-$2" ;;
    *) netlab__die "host is a or b, not '$2'" ;;
    esac
}

# netlab_exec NAME a|b CMD...: runs CMD on a host (its network, the rest of
# the machine as it is: same files, same /tmp, same clock).
netlab_exec() {
    local ns
    ns=$(netlab_ns "$1" "$2") || return 1
    shift 2
    ip netns exec "$ns" "$@"
}

# netlab__kill PIDFILE PROGRAM: stops the process a pid file names, if it is
# still PROGRAM (a pid file left from long ago may name somebody else now).
netlab__kill() {
    local pid i
    [ -f "$1" ] || return 0
    pid=$(cat "$1" 2>/dev/null)
    rm -f "$1"
    case "$pid" in '' | *[!0-9]*) return 0 ;; esac
    [ "$(cat "/proc/$pid/comm" 2>/dev/null)" = "$2" ] || return 0
    kill "$pid" 2>/dev/null
    i=0
    while [ "$i" -lt 50 ] && [ -e "/proc/$pid" ] &&
        [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; do
        sleep 0.05
        i=$((i + 1))
    done
    if [ -e "/proc/$pid" ] && [ "$(cut -d' ' -f3 "/proc/$pid/stat" 2>/dev/null)" != Z ]; then
        kill -KILL "$pid" 2>/dev/null
    fi
    return 0
}

# netlab__wait_file FILE: waits up to 5 s for FILE to appear (and not be
# empty, if it is a plain file).
netlab__wait_file() {
    local i=0
    while [ "$i" -lt 100 ]; do
        if [ -S "$1" ] || [ -s "$1" ]; then return 0; fi
        sleep 0.05
        i=$((i + 1))
    done
    return 1
}

# netlab__half MS: half of a number of milliseconds, as wirefilter reads it.
netlab__half() {
    if [ $(($1 % 2)) -eq 0 ]; then
        echo $(($1 / 2))
    else
        echo "$(($1 / 2)).5"
    fi
}

netlab__check_numbers() {
    local delay=$1 jitter=$2 loss=$3
    case "$delay$jitter" in
    '' | *[!0-9]*)
        netlab__die "delay and jitter are whole milliseconds, not '$delay' '$jitter'"
        return 1
        ;;
    esac
    if [ "$jitter" -gt "$delay" ]; then
        netlab__die "jitter $jitter ms is more than the delay $delay ms"
        return 1
    fi
    case "$loss" in
    '' | *[!0-9.]* | *.*.* | .*)
        netlab__die "loss is a percentage, not '$loss'"
        return 1
        ;;
    esac
    if [ "${loss%%.*}" -gt 100 ]; then
        netlab__die "loss $loss % is more than 100 %"
        return 1
    fi
}

# netlab__wire NAME DELAY_MS JITTER_MS LOSS_PERCENT: starts the wirefilter
# between the two switches. Each direction gets half the round trip's
# delay and half its jitter, uniformly spread: a round trip then takes
# DELAY_MS, give or take up to JITTER_MS, and each direction loses
# LOSS_PERCENT % of its packets.
netlab__wire() {
    local name=$1 delay=$2 jitter=$3 loss=$4 dir args
    dir=$(netlab__dir "$name")
    args=()
    if [ "$delay" -gt 0 ]; then
        if [ "$jitter" -gt 0 ]; then
            args+=(-d "$(netlab__half "$delay")+$(netlab__half "$jitter")U")
        else
            args+=(-d "$(netlab__half "$delay")")
        fi
    fi
    case "$loss" in
    0 | 0.0 | 0.00) ;;
    *) args+=(-l "$loss") ;;
    esac
    echo "$delay $jitter $loss" >"$dir/shape"
    # --daemon: with -v and no daemon, wirefilter runs a management console
    # on its standard input.
    wirefilter -v "$dir/sa:$dir/sb" "${args[@]}" --daemon --pidfile "$dir/wire.pid" \
        >>"$dir/wire.log" 2>&1 </dev/null ||
        {
            netlab__die "wirefilter did not start: $(cat "$dir/wire.log")"
            return 1
        }
    netlab__wait_file "$dir/wire.pid" ||
        {
            netlab__die "wirefilter wrote no pid file"
            return 1
        }
}

# netlab__ready NAME: waits (up to about 10 s) for a ping to cross the link.
netlab__ready() {
    local i=0 b
    b=$(netlab_ip "$1" b)
    while [ "$i" -lt 40 ]; do
        if netlab_exec "$1" a ping -n -q -c 1 -W 0.25 "$b" >/dev/null 2>&1; then
            return 0
        fi
        i=$((i + 1))
    done
    netlab__die "no ping crossed the link of lab $1"
}

# netlab_up NAME DELAY_MS JITTER_MS LOSS_PERCENT: builds the lab. DELAY_MS
# is the round trip's extra delay, half of it in each direction; JITTER_MS
# how far a round trip may stray from it; LOSS_PERCENT the share of packets
# each direction loses (a ping, which needs both directions, is lost about
# twice as often). Returns non-zero, with nothing left behind, on failure.
netlab_up() {
    if [ "$#" -ne 4 ]; then
        netlab__die "usage: netlab_up NAME DELAY_MS JITTER_MS LOSS_PERCENT"
        return 1
    fi
    local name=$1 delay=$2 jitter=$3 loss=$4 dir net h ns mac
    netlab__check_name "$name" || return 1
    netlab__check_numbers "$delay" "$jitter" "$loss" || return 1
    netlab_down "$name"
    dir=$(netlab__dir "$name")
    mkdir -p "$dir" || return 1
    net=$(netlab__net "$name")
    echo "$net" >"$dir/net"
    for h in a b; do
        ns="$name-$h"
        if ! ip netns add "$ns"; then
            netlab__die "could not make the namespace $ns"
            netlab_down "$name"
            return 1
        fi
        # The switch runs inside the host's namespace, so that its tap is
        # made there; its sockets are files, which the wirefilter outside
        # reaches by path.
        if ! ip netns exec "$ns" vde_switch --sock "$dir/s$h" --tap lab0 \
            --daemon --pidfile "$dir/s$h.pid" >>"$dir/s$h.log" 2>&1 </dev/null ||
            ! netlab__wait_file "$dir/s$h.pid" ||
            ! netlab__wait_file "$dir/s$h/ctl"; then
            netlab__die "vde_switch of $ns did not start: $(cat "$dir/s$h.log")"
            netlab_down "$name"
            return 1
        fi
    done
    for h in a b; do
        ns="$name-$h"
        if [ "$h" = a ]; then mac=02:4e:4c:00:00:01; else mac=02:4e:4c:00:00:02; fi
        # No IPv6 on the wire: its router solicitations and address checks
        # would be the only traffic a test did not make.
        if ! {
            ip -n "$ns" link set lo up &&
                ip netns exec "$ns" sysctl -q -w net.ipv6.conf.lab0.disable_ipv6=1 &&
                ip -n "$ns" link set lab0 address "$mac" &&
                ip -n "$ns" addr add "$(netlab_ip "$name" "$h")/24" dev lab0 &&
                ip -n "$ns" link set lab0 up
        }; then
            netlab__die "could not set up the device lab0 of $ns"
            netlab_down "$name"
            return 1
        fi
    done
    # Each host knows the other's hardware address from the start: no ARP
    # on the lossy wire, so a first packet is never held up by a lost ARP
    # request and a partition is the same for every packet.
    if ! ip -n "$name-a" neigh replace "$(netlab_ip "$name" b)" lladdr 02:4e:4c:00:00:02 \
        dev lab0 nud permanent ||
        ! ip -n "$name-b" neigh replace "$(netlab_ip "$name" a)" lladdr 02:4e:4c:00:00:01 \
            dev lab0 nud permanent; then
        netlab__die "could not set the neighbours of lab $name"
        netlab_down "$name"
        return 1
    fi
    if ! netlab__wire "$name" "$delay" "$jitter" "$loss"; then
        netlab_down "$name"
        return 1
    fi
    # With every packet lost there is nothing to wait for.
    case "$loss" in 100 | 100.*) return 0 ;; esac
    if ! netlab__ready "$name"; then
        netlab_down "$name"
        return 1
    fi
}

# netlab_shape NAME DELAY_MS JITTER_MS LOSS_PERCENT: changes the wire of a
# running lab (the wirefilter is started anew; packets on the wire then are
# lost). The hosts, their addresses and partitions stay as they are.
netlab_shape() {
    if [ "$#" -ne 4 ]; then
        netlab__die "usage: netlab_shape NAME DELAY_MS JITTER_MS LOSS_PERCENT"
        return 1
    fi
    local name=$1 dir
    netlab__check_name "$name" || return 1
    netlab__check_numbers "$2" "$3" "$4" || return 1
    dir=$(netlab__dir "$name")
    if [ ! -S "$dir/sa/ctl" ] || [ ! -S "$dir/sb/ctl" ]; then
        netlab__die "lab $name is not up"
        return 1
    fi
    netlab__kill "$dir/wire.pid" wirefilter
    netlab__wire "$name" "$2" "$3" "$4"
}

# netlab_partition NAME: cuts the wire: from now on no packet from one host
# reaches the other. Each host drops what arrives on lab0, so that senders
# see no error (dropping in the output hook would fail their send calls with
# EPERM, which a cut cable does not do). Loopback traffic is untouched.
netlab_partition() {
    local name=$1 h
    netlab__check_name "$name" || return 1
    for h in a b; do
        netlab_exec "$name" "$h" nft -f - <<'EOF' || return 1
table inet netlab_cut {
    chain input {
        type filter hook input priority -300; policy accept;
        iifname "lab0" drop
    }
}
table arp netlab_cut {
    chain input {
        type filter hook input priority -300; policy accept;
        iifname "lab0" drop
    }
}
EOF
    done
}

# netlab_mend NAME: undoes netlab_partition (nothing to do if the wire is
# whole).
netlab_mend() {
    local name=$1 h
    netlab__check_name "$name" || return 1
    for h in a b; do
        netlab_exec "$name" "$h" nft delete table inet netlab_cut 2>/dev/null
        netlab_exec "$name" "$h" nft delete table arp netlab_cut 2>/dev/null
        if netlab_exec "$name" "$h" nft list tables 2>/dev/null | grep -q netlab_cut; then
            netlab__die "the partition of $name-$h stays"
            return 1
        fi
    done
    return 0
}

# netlab_partitioned NAME: true while the wire is cut.
netlab_partitioned() {
    netlab_exec "$1" a nft list tables 2>/dev/null | grep -q netlab_cut
}

# netlab_down NAME: removes the lab: wirefilter, switches (and with them
# their taps), namespaces and files. Quiet, and harmless when there is
# nothing to remove.
netlab_down() {
    local name=$1 dir h
    netlab__check_name "$name" || return 1
    dir=$(netlab__dir "$name")
    netlab__kill "$dir/wire.pid" wirefilter
    for h in a b; do
        netlab__kill "$dir/s$h.pid" vde_switch
    done
    for h in a b; do
        if ip netns list 2>/dev/null | grep -q "^$name-$h\( \|$\)"; then
            # Whatever a test left running on the host goes with it.
            ip netns pids "$name-$h" 2>/dev/null | while read -r pid; do
                kill -KILL "$pid" 2>/dev/null
            done
            ip netns delete "$name-$h" 2>/dev/null
        fi
    done
    rm -rf "$dir"
    return 0
}
