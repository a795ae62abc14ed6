# Sourced by the shell play-throughs: a scratch folder removed at exit (with "$data" in it for
# the store), the checks with their tally, a session checked for its exit, and the verdict.
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
data="$work/data"
failures=0

# expect NAME WANT GOT: GOT must contain WANT.
expect() {
    if [[ "$3" != *"$2"* ]]; then
        echo "FAIL $1"
        echo "  want: $2"
        echo "  got:  $3"
        failures=$((failures + 1))
    fi
}

# refuse NAME UNWANTED GOT: GOT must not contain UNWANTED.
refuse() {
    if [[ "$3" == *"$2"* ]]; then
        echo "FAIL $1"
        echo "  unwanted: $2"
        echo "  got:      $3"
        failures=$((failures + 1))
    fi
}

# checked_session SEED: runs the script on standard input against "$data"; its answers go to
# standard output, and an exit other than 0 counts as a failure.
checked_session() {
    "$PELOTRIX" run - --data-dir "$data" --seed "$1" 2>"$work/err"
    local rc=$?
    if [ "$rc" != 0 ]; then
        echo "FAIL session exit $rc: $(cat "$work/err")"
        failures=$((failures + 1))
    fi
}

# finish NAME: the verdict, exit 1 when any check failed.
finish() {
    if [ "$failures" != 0 ]; then
        echo "$failures $1 check(s) failed"
        exit 1
    fi
    echo "$1 scenario passed"
}
