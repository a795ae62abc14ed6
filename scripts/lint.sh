#!/usr/bin/env bash
# Formatting check on every source file (clang-format, the project's .clang-format).
set -euo pipefail
cd "$(dirname "$0")/.."
fmt=$(command -v clang-format || command -v clang-format-14 || true)
if [ -z "$fmt" ]; then echo "clang-format not found"; exit 1; fi
files=$(git ls-files '*.cpp' '*.h')
[ -z "$files" ] && exit 0
# shellcheck disable=SC2086
"$fmt" --dry-run --Werror $files
