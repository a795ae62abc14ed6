#!/usr/bin/env bash
# One simulated hour of the headless player reaches every part of the game: eggs of more than
# one rarity hatched into monsters, merges, five chosen cards, mahjong rounds, rewarded videos,
# time away while the incubators count; no invariant broken, the charts show what happened.
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

"$PELOTRIX" autoplay --hours 1 --seed 5 --data-dir "$work/data" --report "$work/report" 2>"$work/err"
rc=$?
if [ "$rc" != 0 ]; then
    echo "FAIL exit $rc: $(tail -c 600 "$work/err")"
    exit 1
fi

python3 - "$work/report/summary.json" <<'PY'
import json, sys

summary = json.load(open(sys.argv[1]))
actions = summary["actions"]
problems = []

def expect(what, condition):
    if not condition:
        problems.append(what)

expect("one simulated hour", abs(summary["simulated_seconds"] - 3600) < 1)
expect("time played and time away", summary["played_seconds"] > 60 and summary["away_seconds"] > 60)
expect("eggs of more than one rarity", sum(1 for n in summary["eggs_by_rarity"].values() if n > 0) >= 2)
expect("eggs hatched into the nursery", actions["hatched_to_nursery"] > 0)
expect("monsters merged", actions["merges"] > 0 and
       summary["monsters_by_star"]["Two"] + summary["monsters_by_star"]["Three"] > 0)
expect("cards unlocked and five chosen", summary["cards_unlocked"] >= 5 and actions["cards_chosen"] == 5)
expect("mahjong rounds played", summary["rounds"]["won"] + summary["rounds"]["lost"] > 0 and
       actions["tiles_tapped"] > 0)
expect("rewarded videos watched", actions["videos_watched"] > 0)
expect("incubators tapped", actions["incubator_taps"] > 0)
expect("no violation", summary["violation"] is None)
coins = summary["coins"]
expect("coins balance", coins["start"] + coins["earned"] - coins["spent"] == coins["final"])
for p in problems:
    print("FAIL " + p)
if problems:
    print(json.dumps(summary))
    sys.exit(1)
print("autoplay hour scenario: every part of the game was played")
PY
