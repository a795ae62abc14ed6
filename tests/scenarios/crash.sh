#!/usr/bin/env bash
# Kill test: the headless player is killed (SIGKILL) at random moments and restarted on the
# same data folder each time. Before every commit that changes what the store holds, the player
# appends those holdings to frames.jsonl (coins, completed chains, strands of the chain, eggs
# and one-star monster units); a frame's writes are one commit. After every kill the store must
# pass `save check`, and the run that resumes must start from exactly the last complete line of
# the killed run or the one before it (killed between the line and its commit): no coin, strand,
# egg or monster lost or granted twice, no tolerance. A last short run on the folder must end
# with every invariant holding.
#
#   crash.sh [KILLS]     default 6; CRASH_SEED=N repeats the kill moments and the play
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
kills=${1:-6}
seed=${CRASH_SEED:-$RANDOM}
RANDOM=$seed
work=$(mktemp -d)
trap 'kill -KILL "${pid:-}" 2>/dev/null; rm -rf "$work"' EXIT
data=$work/data
report=$work/report
failures=0
echo "crash test: $kills kills, CRASH_SEED=$seed"

fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# waitfor FILE SECONDS: until FILE exists or the time is up.
waitfor() {
    local i
    for ((i = 0; i < $2 * 20; i++)); do
        [ -f "$1" ] && return 0
        sleep 0.05
    done
    return 1
}

# compare FRAMES START: what a resumed run starts from (START) must be the last complete line of
# the killed run's FRAMES or the line before it.
compare() {
    python3 - "$1" "$2" "$data" <<'PY'
import json, subprocess, sys, os
lines = []
for line in open(sys.argv[1]).read().split("\n"):
    try:
        lines.append(json.loads(line))
    except ValueError:
        pass  # the line being written when the process was killed: its commit did not happen
start = json.load(open(sys.argv[2]))
fields = ["coins", "chain_count", "strands", "eggs", "monster_units"]
pick = lambda d: {k: d[k] for k in fields}
allowed = [pick(d) for d in lines[-2:]]
if pick(start) in allowed:
    sys.exit(0)
print("KILL-LOSS the store gave back " + json.dumps(pick(start)))
for d in allowed:
    print("KILL-LOSS   a whole frame held " + json.dumps(d))
wanted = {"coins_", "chainCount", "amountFilled", "countWhole", "monsterSave"}
dump = subprocess.run([os.environ["PELOTRIX"], "save", "dump", "--data-dir", sys.argv[3]],
                      capture_output=True, text=True).stdout.splitlines()
for line in dump:
    entry = json.loads(line)
    key = entry["key"]
    if key in wanted or key.startswith("Incubator") or key.startswith("DNA_"):
        value = entry.get("decoded", entry["value"])
        print("KILL-LOSS   " + key + " = " + json.dumps(value)[:300])
sys.exit(1)
PY
}

pid=
for ((k = 1; k <= kills; k++)); do
    rm -f "$report/start.json" "$report/frames.jsonl"
    "$PELOTRIX" autoplay --hours 1000 --seed $((seed + k)) --data-dir "$data" --report "$report" \
        2>"$work/run$k.err" &
    pid=$!
    if ! waitfor "$report/start.json" 30; then
        fail "kill $k: the restarted player wrote no start.json: $(cat "$work/run$k.err")"
        break
    fi
    if [ -f "$work/frames.jsonl" ]; then
        compare "$work/frames.jsonl" "$report/start.json" || fail "kill $((k - 1)): the store is not a whole frame's"
    fi
    cp "$report/start.json" "$work/start$k.json"
    # A random moment 0.2 .. 3 s on: loading, a scene change, a purchase, a hatch.
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.2 + r / 32767 * 2.8 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    rc=$?
    pid=
    [ "$rc" = 137 ] || fail "kill $k: the player ended by itself (exit $rc): $(tail -c 400 "$work/run$k.err")"
    cp "$report/frames.jsonl" "$work/frames.jsonl"
    "$PELOTRIX" save check --data-dir "$data" >"$work/check$k.out" 2>&1 ||
        fail "kill $k: save check: $(head -c 600 "$work/check$k.out")"
done

# A last run on the killed game: resumes without loss and keeps every invariant.
rm -f "$report/start.json"
"$PELOTRIX" autoplay --hours 0.02 --seed "$seed" --data-dir "$data" --report "$report" 2>"$work/last.err"
rc=$?
[ "$rc" = 0 ] || fail "the last run: exit $rc: $(tail -c 600 "$work/last.err")"
if [ -f "$report/start.json" ] && [ -f "$work/frames.jsonl" ]; then
    compare "$work/frames.jsonl" "$report/start.json" || fail "kill $kills: the store is not a whole frame's"
fi

if [ "$failures" != 0 ]; then
    echo "$failures failure(s) (CRASH_SEED=$seed)"
    exit 1
fi
echo "crash scenario: $kills kills, all checks passed"
