#!/usr/bin/env bash
# Formatting check on every source file (clang-format, the project's .clang-format), then the
# layer check: every include of app/, content/ and src/ against scripts/layers.txt.
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$fmt" ]; then echo "clang-format not found"; exit 1; fi
files=$(git ls-files '*.cpp' '*.h')
[ -z "$files" ] && exit 0
status=0
# shellcheck disable=SC2086
"$fmt" --dry-run --Werror $files || status=1
python3 scripts/check-layers.py || status=1
exit "$status"
