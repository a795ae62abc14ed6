#!/usr/bin/env bash
# The headless player: a short run ends with exit 0 and a report (summary fields, four PNG
# charts); a broken stored state stops it with exit 1 and a report naming the broken rule.
set -uo pipefail
: "${PELOTRIX:?path of the pelotrix program}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

fail() {
    echo "FAIL $1"
    failures=$((failures + 1))
}

# A clean start, three simulated minutes.
"$PELOTRIX" autoplay --hours 0.05 --seed 5 --data-dir "$work/clean" --report "$work/clean-report" 2>"$work/clean.err"
rc=$?
[ "$rc" = 0 ] || fail "clean run exit $rc: $(cat "$work/clean.err")"

python3 - "$work/clean-report" <<'PY' || failures=$((failures + 1))
import json, os, struct, sys, zlib

report = sys.argv[1]
summary = json.load(open(os.path.join(report, "summary.json")))
problems = []

def expect(what, condition):
    if not condition:
        problems.append(what)

expect("simulated time of the whole run", abs(summary["simulated_seconds"] - 180) < 1)
expect("frames of 1/60 s played", summary["frames"] == round(summary["played_seconds"] * 60))
expect("simulated time is played and away",
       abs(summary["played_seconds"] + summary["away_seconds"] - summary["simulated_seconds"]) < 1e-6)
expect("frames per wall second measured", summary["frames_per_wall_second"] > 0)
expect("eggs by every rarity", set(summary["eggs_by_rarity"]) == {"Common", "Uncommon", "Rare", "Epic", "Legendary"})
expect("monsters by star", set(summary["monsters_by_star"]) == {"One", "Two", "Three"})
coins = summary["coins"]
expect("coins balance", coins["start"] + coins["earned"] - coins["spent"] == coins["final"])
expect("the player earned coins by playing", coins["earned"] > 0 and summary["actions"]["taps"] > 0)
expect("the player bought DNA", summary["actions"]["dna_bought"] > 0 and coins["spent"] > 0)
expect("rounds won and lost", set(summary["rounds"]) == {"won", "lost"})
expect("no violation", summary["violation"] is None)
expect("four charts", sorted(summary["plots"]) == ["coins.png", "collection.png", "income.png", "rounds.png"])

# Each chart is a whole PNG: signature, a sensible header, and chunks whose CRCs match.
for name in summary["plots"]:
    data = open(os.path.join(report, name), "rb").read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        problems.append(name + ": not a PNG")
        continue
    pos, chunks = 8, []
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        crc, = struct.unpack(">I", data[pos + 8 + length:pos + 12 + length])
        if zlib.crc32(kind + body) != crc:
            problems.append(name + ": bad CRC in " + kind.decode())
        chunks.append((kind, body))
        pos += 12 + length
    width, height = struct.unpack(">II", chunks[0][1][:8])
    expect(name + " header", chunks[0][0] == b"IHDR" and width >= 400 and height >= 300)
    expect(name + " ends", chunks[-1][0] == b"IEND")

for p in problems:
    print("FAIL " + p)
sys.exit(1 if problems else 0)
PY

# violated NAME CHECK PATTERN: a run on the data folder NAME stops with exit 1 at the rule
# CHECK, its error line and the report matching PATTERN (an extended regular expression).
violated() {
    local name=$1 check=$2 text=$3
    "$PELOTRIX" autoplay --hours 0.05 --seed 5 --data-dir "$work/$name" --report "$work/$name-report" 2>"$work/$name.err"
    local rc=$?
    [ "$rc" = 1 ] || fail "$name: exit $rc, want 1"
    grep -qE "$text" "$work/$name.err" || fail "$name: error line does not name $text: $(cat "$work/$name.err")"
    python3 - "$work/$name-report/summary.json" "$check" "$text" <<'PY' || fail "$name: report"
import json, re, sys
summary = json.load(open(sys.argv[1]))
violation = summary["violation"]
ok = violation is not None and violation["check"] == sys.argv[2] and re.search(sys.argv[3], violation["message"])
# Stopped at the first check, one simulated minute in.
ok = ok and abs(violation["simulated_seconds"] - 60) < 1 and summary["simulated_seconds"] < 61
if not ok:
    print(json.dumps(summary["violation"]))
sys.exit(0 if ok else 1)
PY
}

# A stored stream cut short: it still reads as a stream's beginning but no longer decodes.
whole=$("$PELOTRIX" nrbf encode '{"$class":"System.Int32","m_value":5}' | python3 -c 'import json,sys; print(json.load(sys.stdin)["base64"])')
mkdir -p "$work/cut"
"$PELOTRIX" save set lostBonus string "${whole:0:${#whole}-8}" --data-dir "$work/cut" >/dev/null
violated cut "stored value" '"lostBonus"'

# The filled-incubator count says three while no incubator holds an egg (the player may have
# put one egg in before the first check).
printf 'set amountOfFilledIncubators value int 3\nquit\n' | "$PELOTRIX" run - --data-dir "$work/filled"
violated filled "filled incubators" "amountOfFilledIncubators is (3 but 0|4 but 1) incubator"

# Two cards counted as chosen, one slot filled.
printf 'set amountOfChosedCards value int 2\nset 0_monsterCard string Owl,One\nquit\n' | "$PELOTRIX" run - --data-dir "$work/cards"
violated cards "chosen cards" "amountOfChosedCards is 2"

if [ "$failures" != 0 ]; then
    echo "$failures failure(s)"
    exit 1
fi
echo "autoplay scenario: all checks passed"
