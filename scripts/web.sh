#!/usr/bin/env bash
# Builds the browser version (the site in build/web/site) and serves it on this machine:
# scripts/web.sh [PORT] (default 8080), then open http://localhost:PORT/pelotrix.html.
# --build-only builds and exits.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup-web.sh
# Debian's emscripten runs its optimiser with node and finds its modules here.
export NODE_PATH=/usr/share/nodejs
cmake --preset web >/dev/null
# Two compile jobs by default, as fits a shared machine; CI gives it every core.
cmake --build --preset web -j"${PELOTRIX_WEB_JOBS:-2}"
if [ "${1:-}" = "--build-only" ]; then
  exit 0
fi
port="${1:-8080}"
echo "Serving http://localhost:${port}/pelotrix.html (Ctrl-C stops)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory build/web/site
