#!/usr/bin/env bash
# Builds the browser version, serves it on localhost and plays it in headless Chromium as a
# portrait phone (touch, sound after the first touch, coins and a bought strand across a reload,
# a mahjong round). Screenshots and figures.json go to build/web-check/ (or OUTPUT_DIR).
# scripts/web-check.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
mkdir -p build/web-check
if [ ! -d build/web-check/node_modules/playwright-core ]; then
  (cd build/web-check && npm install --no-audit --no-fund --silent playwright-core@1.66.1)
fi
port=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web >/dev/null 2>&1 &
server=$!
trap 'kill "$server"' EXIT
for _ in $(seq 50); do
  python3 -c "import urllib.request; urllib.request.urlopen('http://127.0.0.1:$port/pelotrix.html')" 2>/dev/null && break
  sleep 0.1
done
out="$(realpath -m "${1:-build/web-check}")"
web="$(realpath build/web)"
cd build/web-check
node ../../scripts/web-check.mjs "http://127.0.0.1:$port/pelotrix.html" "$out" "$web"
