#!/usr/bin/env bash
# Start-up time to the first frame of the laboratory: the process starts, opens its store,
# builds the laboratory and runs its first frame (`scene 1` returns after it), then ends at
# once (`kill`). Prints the median and the spread of RUNS runs, in milliseconds.
#
#   bench/startup.sh PELOTRIX [RUNS] [--window]     (--window needs a display: xvfb-run -a)
set -euo pipefail
program=${1:?path of the pelotrix program}
runs=${2:-15}
window=${3:-}
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# One run first, so that the store exists and the files are in the page cache.
printf 'scene 1\nkill\n' | "$program" run - --data-dir "$data" $window >/dev/null
for ((i = 0; i < runs; i++)); do
    start=$(date +%s%N)
    printf 'scene 1\nkill\n' | "$program" run - --data-dir "$data" $window >/dev/null
    echo $((($(date +%s%N) - start) / 1000))
done | sort -n | awk '{ v[NR] = $1 } END {
    printf "start-up to the first laboratory frame%s: median %.1f ms (min %.1f, max %.1f, %d runs)\n",
        (ENVIRON["WINDOW_LABEL"] != "" ? " " ENVIRON["WINDOW_LABEL"] : ""),
        v[int((NR + 1) / 2)] / 1000, v[1] / 1000, v[NR] / 1000, NR }'
