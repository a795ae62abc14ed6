#!/usr/bin/env bash
# Builds the browser version, serves it on localhost and checks it in headless Chromium as a
# portrait phone (touch, sound after the first touch, the page storage across a reload).
# scripts/web-check.sh [SCREENSHOT.png]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
mkdir -p build/web-check
if [ ! -d build/web-check/node_modules/playwright-core ]; then
  (cd build/web-check && npm install --no-audit --no-fund --silent playwright-core@1)
fi
port=18093
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/pelotrix.html')" 2>/dev/null && break
  sleep 0.1
done
cd build/web-check
node ../../scripts/web-check.mjs "http://127.0.0.1:$port/pelotrix.html" "${1:-}"
