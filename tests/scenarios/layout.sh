#!/usr/bin/env bash
# Every location and every screen over it, at four window sizes, from a fresh store and from a
# played one (tests/scenarios/played-save.txt: many monsters and cards, eggs in the incubators,
# one of them broken), keeps the layout rules of tests/scenarios/layoutcheck.py: no text over
# another or over an element it does not belong to, buttons wholly on screen and uncovered,
# texts at least 3 % of the width high, hint bands clear of their targets. One headless session
# a store and a size (or a few in turn, where a screen needs a state stored before its session
# opens), the eight side by side.
set -uo pipefail
source "$(dirname "$0")/common.bash"

python3 - "$(dirname "$0")" "$PELOTRIX" "$work" <<'PY'
import json, os, subprocess, sys
from concurrent.futures import ThreadPoolExecutor

sys.path.insert(0, sys.argv[1])
from layoutcheck import check
from screens import played_store, sessions

program, work = sys.argv[2], sys.argv[3]
sizes = [(540, 1170), (720, 1560), (1080, 2340), (750, 1334)]
clock = ["--seed", "3", "--now", "2026-03-14 15:00:00"]


def sessions_on(save, size):
    """Every screen's layout and hint answers, the store's sessions run one after another:
    (name, layout, hint) triples, or a fault line when a session stops."""
    data = "%s/%s-%dx%d" % ((work, save) + size)
    if save == "played":
        store = subprocess.run([program, "run", "-", "--data-dir", data] + clock, capture_output=True, text=True,
                               input="\n".join(played_store() + ["kill"]) + "\n")
        if store.returncode != 0:
            return [], "the played store was not written: %s" % store.stderr.strip()
    found = []
    for shots, end in sessions(save == "played"):
        script = []
        for name, lines in shots:
            script += lines + ["layout", "hint"]
        run = subprocess.run([program, "run", "-", "--data-dir", data] + clock + ["--size", "%dx%d" % size],
                             input="\n".join(script + end) + "\n", capture_output=True, text=True)
        if run.returncode != 0:
            return found, "session exit %d: %s" % (run.returncode, run.stderr.strip())
        answers = [json.loads(line) for line in run.stdout.splitlines()]
        for k, (name, _) in enumerate(shots):
            found.append((name, answers[2 * k]["layout"], answers[2 * k + 1]["hint"]))
    return found, None


failed = 0
runs = [(save, size) for save in ["fresh", "played"] for size in sizes]
with ThreadPoolExecutor(len(runs)) as pool:
    results = list(pool.map(lambda run: sessions_on(*run), runs))
for (save, (w, h)), (found, stopped) in zip(runs, results):
    if stopped:
        print("FAIL %s %dx%d: %s" % (save, w, h, stopped))
        failed += 1
        continue
    for name, layout, hint in found:
        if not layout:
            print("FAIL %s %dx%d %s: nothing on screen" % (save, w, h, name))
            failed += 1
        for fault in check(layout, hint, w, h):
            print("FAIL %s %dx%d %s: %s" % (save, w, h, name, fault))
            failed += 1
print("%d layout fault(s)" % failed)
sys.exit(1 if failed else 0)
PY
[ $? = 0 ] || failures=$((failures + 1))
finish layout
