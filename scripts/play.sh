#!/usr/bin/env bash
# Installs what is missing, builds the release preset and starts the game.
# Arguments are passed to the game, e.g. scripts/play.sh --data-dir /tmp/pelotrix --seed 7
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release --target pelotrix
exec build/release/pelotrix play "$@"
