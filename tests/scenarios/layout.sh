#!/usr/bin/env bash
# Every location and every screen over it, at four window sizes, from a fresh store and from a
# played one (tests/scenarios/played-save.txt: many monsters and cards, eggs in the incubators,
# one of them broken), keeps the layout rules of tests/scenarios/layoutcheck.py: no text over
# another or over an element it does not belong to, buttons wholly on screen and uncovered,
# texts at least 3 % of the width high, hint bands clear of their targets. One headless session
# a store and a size, the eight side by side.
set -uo pipefail
source "$(dirname "$0")/common.bash"

python3 - "$(dirname "$0")" "$PELOTRIX" "$work" <<'PY'
import json, os, subprocess, sys

sys.path.insert(0, sys.argv[1])
from layoutcheck import check
from screens import played_store, screens

program, work = sys.argv[2], sys.argv[3]
sizes = [(540, 1170), (720, 1560), (1080, 2340), (750, 1334)]
clock = ["--seed", "3", "--now", "2026-03-14 15:00:00"]
script = []
for name, lines in screens():
    script += lines + ["layout", "hint"]


def session(data, size, lines):
    run = subprocess.Popen([program, "run", "-", "--data-dir", data] + clock + ["--size", "%dx%d" % size],
                           stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    run.stdin.write("\n".join(lines) + "\n")
    run.stdin.close()
    return run


failed = 0
# The played stores are written first, each by a session that ends without a word more.
stores = [session("%s/played-%dx%d" % ((work,) + size), size, played_store() + ["kill"]) for size in sizes]
for size, run in zip(sizes, stores):
    if run.wait() != 0:
        print("FAIL %dx%d: the played store was not written: %s" % (size + (run.stderr.read().strip(),)))
        failed += 1
runs = []
for save in ["fresh", "played"]:
    for size in sizes:
        runs.append((save, size, session("%s/%s-%dx%d" % ((work, save) + size), size, script + ["quit"])))
for save, (w, h), run in runs:
    out, err = run.stdout.read(), run.stderr.read()
    if run.wait() != 0:
        print("FAIL %s %dx%d: session exit %d: %s" % (save, w, h, run.returncode, err.strip()))
        failed += 1
        continue
    answers = [json.loads(line) for line in out.splitlines()]
    for k, (name, _) in enumerate(screens()):
        layout, hint = answers[2 * k]["layout"], answers[2 * k + 1]["hint"]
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
