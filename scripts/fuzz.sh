#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a while.
# Usage: scripts/fuzz.sh [seconds-per-target]   (30 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-30}"
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz
for target in build/fuzz/tests/fuzz/*Fuzz; do
  [ -x "$target" ] || continue
  corpus="build/fuzz/corpus/$(basename "$target")"
  mkdir -p "$corpus"
  seeds="tests/fuzz/seeds/$(basename "$target")"
  echo "fuzzing $(basename "$target") for ${seconds}s"
  if [ -d "$seeds" ]; then
    "$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 "$corpus" "$seeds"
  else
    "$target" -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 "$corpus"
  fi
done
