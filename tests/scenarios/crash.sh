#!/usr/bin/env bash
# Kill test: the headless player is killed (SIGKILL) at random moments and restarted on the
# same data folder each time. After every kill the store must pass `save check`, and the run
# that resumes must find what the killed one had paid for: coins no lower than its last
# heartbeat less one second of spending, no completed chain and no strand of the current chain
# gone, and no egg or monster gone (eggs, in incubators or on their way, plus the one-star
# monsters merged into each monster, no fewer than the killed game held). A last short run on
# the folder must end with every invariant holding.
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

# compare BEAT START: what a resumed run starts from (START, the stored game) against the
# killed run's last heartbeat (BEAT, what the game held). Losses name the keys and values.
compare() {
    python3 - "$1" "$2" "$data" <<'PY'
import json, subprocess, sys, os
beat = json.load(open(sys.argv[1]))
start = json.load(open(sys.argv[2]))
losses = []
# Coins spent after the heartbeat on strands the store kept are not lost: each costs at most
# the dearest strand.
DEAREST_STRAND = 40
bought = max(0, start["strands"] - beat["strands"]) if start["chain_count"] == beat["chain_count"] else \
    max(0, start["chain_count"] - beat["chain_count"]) + start["strands"]
if start["coins"] < beat["coins"] - beat.get("largest_second_spend", 0) - DEAREST_STRAND * bought:
    losses.append(("coins_", beat["coins"], start["coins"]))
if start["chain_count"] < beat["chain_count"]:
    losses.append(("chainCount", beat["chain_count"], start["chain_count"]))
elif start["chain_count"] == beat["chain_count"] and start["strands"] < beat["strands"]:
    losses.append(("amountFilled (strands in the chain)", beat["strands"], start["strands"]))
if start["units"] < beat["units"]:
    losses.append(("Incubator1..4_egg + monsterSave (eggs and one-star units)", beat["units"], start["units"]))
if not losses:
    sys.exit(0)
print("KILL-LOSS heartbeat " + json.dumps(beat))
print("KILL-LOSS stored    " + json.dumps(start))
for key, had, found in losses:
    print(f"KILL-LOSS {key}: the game held {had}, the store gave back {found}")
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
    rm -f "$report/start.json" "$report/progress.json"
    "$PELOTRIX" autoplay --hours 1000 --seed $((seed + k)) --data-dir "$data" --report "$report" \
        2>"$work/run$k.err" &
    pid=$!
    if ! waitfor "$report/start.json" 30; then
        fail "kill $k: the restarted player wrote no start.json: $(cat "$work/run$k.err")"
        break
    fi
    if [ -f "$work/beat.json" ]; then
        compare "$work/beat.json" "$report/start.json" || fail "kill $((k - 1)): paid-for progress lost"
    fi
    cp "$report/start.json" "$work/start$k.json"
    # A random moment 0.2 .. 3 s on: loading, a scene change, a purchase, a hatch.
    sleep "$(awk -v r=$RANDOM 'BEGIN { printf "%.2f", 0.2 + r / 32767 * 2.8 }')"
    kill -KILL "$pid" 2>/dev/null
    wait "$pid"
    rc=$?
    pid=
    [ "$rc" = 137 ] || fail "kill $k: the player ended by itself (exit $rc): $(tail -c 400 "$work/run$k.err")"
    # The last heartbeat of the killed run, else (killed within its first second) what it
    # resumed from.
    if [ -f "$report/progress.json" ]; then
        cp "$report/progress.json" "$work/beat.json"
    else
        python3 -c 'import json,sys; d=json.load(open(sys.argv[1])); d["largest_second_spend"]=10**9; json.dump(d,open(sys.argv[2],"w"))' \
            "$work/start$k.json" "$work/beat.json"
    fi
    "$PELOTRIX" save check --data-dir "$data" >"$work/check$k.out" 2>&1 ||
        fail "kill $k: save check: $(head -c 600 "$work/check$k.out")"
done

# A last run on the killed game: resumes without loss and keeps every invariant.
rm -f "$report/start.json"
"$PELOTRIX" autoplay --hours 0.02 --seed "$seed" --data-dir "$data" --report "$report" 2>"$work/last.err"
rc=$?
[ "$rc" = 0 ] || fail "the last run: exit $rc: $(tail -c 600 "$work/last.err")"
if [ -f "$report/start.json" ] && [ -f "$work/beat.json" ]; then
    compare "$work/beat.json" "$report/start.json" || fail "kill $kills: paid-for progress lost"
fi

if [ "$failures" != 0 ]; then
    echo "$failures failure(s) (CRASH_SEED=$seed)"
    exit 1
fi
echo "crash scenario: $kills kills, all checks passed"
