#!/usr/bin/env bash
# Renders every location and every screen over it (tests/scenarios/screens.py) at four window
# sizes, from a fresh store and from a played one (tests/scenarios/played-save.txt, the store
# the layout check plays too), one session a store and a size with the screens in turn, into
# one folder of PNGs named SAVE-WxH-SCREEN.png, with a contact sheet per store
# (contact-SAVE.png: a row a size, a column a screen). Screens that need a state loaded once
# a session open in a following session on the same store (sessions() in screens.py).
# Usage: scripts/gallery.sh [OUT]   (build/gallery by default; PELOTRIX=program to use a build)
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/gallery}"
program="${PELOTRIX:-build/debug/pelotrix}"
if [ -z "${PELOTRIX:-}" ]; then
    cmake --preset debug >/dev/null
    cmake --build --preset debug --target pelotrix >/dev/null
fi
rm -rf "$out"
mkdir -p "$out"
out=$(cd "$out" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cc -O2 -o "$work/contact-sheet" scripts/contact-sheet.c -I/usr/include/stb -lm

sizes=(540x1170 720x1560 1080x2340 750x1334)
clock=(--seed 3 --now "2026-03-14 15:00:00")
names=$(python3 -c 'import sys; sys.path.insert(0, "tests/scenarios"); from screens import screens
print(" ".join(n for n, _ in screens()))')
# The played store, written by a session that ends without a word more.
python3 -c 'import sys; sys.path.insert(0, "tests/scenarios"); from screens import played_store
print("\n".join(played_store() + ["kill"]))' | "$program" run - --data-dir "$work/played" "${clock[@]}"
for save in fresh played; do
    played=$([ "$save" = played ] && echo True || echo False)
    sessions=$(python3 -c 'import sys; sys.path.insert(0, "tests/scenarios"); from screens import sessions
print(len(sessions('"$played"')))')
    for size in "${sizes[@]}"; do
        rm -rf "$work/data"
        if [ "$save" = played ]; then cp -r "$work/played" "$work/data"; fi
        # Every screen opened in turn, each photographed, in as many sessions on the store as
        # the screens need.
        for ((k = 0; k < sessions; k++)); do
            python3 - "$out/$save-$size" "$played" "$k" >"$work/script" <<'PY'
import sys
sys.path.insert(0, "tests/scenarios")
from screens import sessions
shots, end = sessions(sys.argv[2] == "True")[int(sys.argv[3])]
for name, lines in shots:
    print("\n".join(lines))
    print("screenshot %s-%s.png" % (sys.argv[1], name))
print("\n".join(end))
PY
            run=("$program" run "$work/script" --window --size "$size" --data-dir "$work/data" "${clock[@]}")
            if [ -z "${DISPLAY:-}" ]; then run=(xvfb-run -a -s "-screen 0 1280x1400x24" "${run[@]}"); fi
            "${run[@]}" >/dev/null 2>"$work/err" ||
                echo "$save $size: stopped: $(grep -v '^AL\|^ALSA' "$work/err")"
        done
    done
    pictures=()
    for size in "${sizes[@]}"; do
        for name in $names; do
            picture="$out/$save-$size-$name.png"
            if [ -f "$picture" ]; then pictures+=("$picture"); else pictures+=(-); fi
        done
    done
    "$work/contact-sheet" "$out/contact-$save.png" 400 "$(wc -w <<<"$names")" "${pictures[@]}"
done
echo "gallery in $out"
