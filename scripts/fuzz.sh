#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds-per-target] [workers]   (30 seconds and 1 worker by default)
# A target's seeds are tests/fuzz/corpus/<name>/ (see seeds_of below); what it learns goes to
# build/fuzz/corpus/<target>/, and a crashing input to build/fuzz/crashes/<target>/.
# With several workers each runs its own fuzzing job over the shared corpus for the whole time
# (its log in build/fuzz/logs/<target>/); the script then prints the executions of all of them.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
workers="${2:-1}"
declare -A seeds_of=([NrbfDecodeFuzz]=nrbf)
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
found=0
status=0
for target in build/fuzz/tests/fuzz/*Fuzz; do
  [ -x "$target" ] || continue
  found=1
  name="$(basename "$target")"
  corpus="$PWD/build/fuzz/corpus/$name"
  crashes="$PWD/build/fuzz/crashes/$name"
  mkdir -p "$corpus" "$crashes"
  dirs=("$corpus")
  seeds="$PWD/tests/fuzz/corpus/${seeds_of[$name]:-$name}"
  [ -d "$seeds" ] && dirs+=("$seeds")
  echo "fuzzing $name for ${seconds}s on $workers worker(s)"
  # -timeout catches a loop that never ends, -rss_limit_mb and -malloc_limit_mb an allocation
  # that grows without bound; each stops the run with the input that caused it.
  flags=(-max_total_time="$seconds" -max_len=8192 -timeout=10 -rss_limit_mb=2048
    -malloc_limit_mb=512 -artifact_prefix="$crashes/" -print_final_stats=1)
  if [ "$workers" -le 1 ]; then
    "$target" "${flags[@]}" "${dirs[@]}"
    continue
  fi
  logs="build/fuzz/logs/$name"
  rm -rf "$logs"
  mkdir -p "$logs"
  start=$(date +%s)
  # libFuzzer writes each job's log (fuzz-N.log) into the folder it runs in.
  (cd "$logs" && "$OLDPWD/$target" "${flags[@]}" -jobs="$workers" -workers="$workers" "${dirs[@]}") \
    >"$logs/driver.log" 2>&1 || status=$?
  elapsed=$(($(date +%s) - start))
  executions=$(grep -h '^stat::number_of_executed_units:' "$logs"/fuzz-*.log | awk '{s += $2} END {print s + 0}')
  findings=$(find "$crashes" -type f | wc -l)
  echo "$name: $executions executions on $workers workers in ${elapsed}s, $findings input(s) in $crashes"
done
if [ "$found" -eq 0 ]; then
  echo "no fuzz targets were built" >&2
  exit 1
fi
exit "$status"
