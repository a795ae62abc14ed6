#!/usr/bin/env bash
# Every location and every screen over it, at four window sizes, keeps the layout rules of
# tests/scenarios/layoutcheck.py: no text over another or over an element it does not belong
# to, buttons wholly on screen and uncovered, texts at least 3 % of the width high, hint bands
# clear of their targets. One headless session a size, the four side by side.
set -uo pipefail
source "$(dirname "$0")/common.bash"

python3 - "$(dirname "$0")" "$PELOTRIX" "$work" <<'PY'
import json, subprocess, sys

sys.path.insert(0, sys.argv[1])
from layoutcheck import check
from screens import screens

program, work = sys.argv[2], sys.argv[3]
sizes = [(540, 1170), (720, 1560), (1080, 2340), (750, 1334)]
script = []
for name, lines in screens():
    script += lines + ["layout", "hint"]
runs = []
for w, h in sizes:
    runs.append(subprocess.Popen(
        [program, "run", "-", "--data-dir", "%s/%dx%d" % (work, w, h), "--seed", "3",
         "--now", "2026-03-14 15:00:00", "--size", "%dx%d" % (w, h)],
        stdin=subprocess.PIPE, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True))
    runs[-1].stdin.write("\n".join(script) + "\nquit\n")
    runs[-1].stdin.close()
failed = 0
for (w, h), run in zip(sizes, runs):
    out, err = run.stdout.read(), run.stderr.read()
    if run.wait() != 0:
        print("FAIL %dx%d: session exit %d: %s" % (w, h, run.returncode, err.strip()))
        failed += 1
        continue
    answers = [json.loads(line) for line in out.splitlines()]
    for k, (name, _) in enumerate(screens()):
        layout, hint = answers[2 * k]["layout"], answers[2 * k + 1]["hint"]
        if not layout:
            print("FAIL %dx%d %s: nothing on screen" % (w, h, name))
            failed += 1
        for fault in check(layout, hint, w, h):
            print("FAIL %dx%d %s: %s" % (w, h, name, fault))
            failed += 1
print("%d layout fault(s)" % failed)
sys.exit(1 if failed else 0)
PY
[ $? = 0 ] || failures=$((failures + 1))
finish layout
