# checks.sh -- the verdicts of an end-to-end script: one line a check, the
# failed ones counted in a file, so that checks run in background jobs
# (subshells) count as much as the others. Sourced once WORK, the script's
# scratch folder, exists.

FAILED_LIST="$WORK/failed-checks"
: >"$FAILED_LIST"

fail() {
    echo "FAIL: $*"
    echo "$*" >>"$FAILED_LIST"
}

pass() {
    echo "ok: $*"
}

finish() {
    failures=$(wc -l <"$FAILED_LIST")
    if [ "$failures" -ne 0 ]; then
        echo "$failures check(s) failed"
        exit 1
    fi
    echo "all checks passed"
    exit 0
}
