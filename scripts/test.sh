#!/usr/bin/env bash
# Installs what is missing, builds the debug preset and runs every test.
# Usage: scripts/test.sh [preset]   (debug by default; asan and release work too)
# PELOTRIX_TEST_EXCLUDE=REGEX leaves out the tests whose names match (ctest -E).
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-debug}"
scripts/setup.sh
cmake --preset "$preset" >/dev/null
cmake --build --preset "$preset"
args=(--preset "$preset")
if [ -n "${PELOTRIX_TEST_EXCLUDE:-}" ]; then args+=(-E "$PELOTRIX_TEST_EXCLUDE"); fi
# The window tests need a screen: give them a virtual one when there is none.
if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
  exec xvfb-run -a -s "-screen 0 1280x1400x24" ctest "${args[@]}"
fi
exec ctest "${args[@]}"
