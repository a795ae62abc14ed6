#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds-per-target]   (30 by default)
# A target's seeds are tests/fuzz/corpus/<name>/ (see seeds_of below); what it learns goes to
# build/fuzz/corpus/<target>/, and a crashing input to build/fuzz/crashes/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
declare -A seeds_of=([NrbfDecodeFuzz]=nrbf)
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
found=0
for target in build/fuzz/tests/fuzz/*Fuzz; do
  [ -x "$target" ] || continue
  found=1
  name="$(basename "$target")"
  corpus="build/fuzz/corpus/$name"
  crashes="build/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  dirs=("$corpus")
  seeds="tests/fuzz/corpus/${seeds_of[$name]:-$name}"
  [ -d "$seeds" ] && dirs+=("$seeds")
  echo "fuzzing $name for ${seconds}s"
  # -timeout catches a loop that never ends, -rss_limit_mb and -malloc_limit_mb an allocation
  # that grows without bound; each stops the run with the input that caused it.
  "$target" -max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048 \
    -malloc_limit_mb=512 -artifact_prefix="$crashes/" -print_final_stats=1 "${dirs[@]}"
done
if [ "$found" -eq 0 ]; then
  echo "no fuzz targets were built" >&2
  exit 1
fi
