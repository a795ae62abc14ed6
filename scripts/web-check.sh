#!/usr/bin/env bash
# Builds the browser version, serves it on localhost and plays it in headless Chromium as a
# portrait phone (touch, sound after the first touch, coins and a bought strand across a
# reload, the page as an installable app that plays offline and takes a new build, a rewarded
# video, a mahjong round). Screenshots and figures.json go to build/web-check/ (or OUTPUT_DIR).
# scripts/web-check.sh [OUTPUT_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/web.sh --build-only
mkdir -p build/web-check
if [ ! -d build/web-check/node_modules/playwright-core ]; then
  (cd build/web-check && npm install --no-audit --no-fund --silent playwright-core@1.66.1)
fi
# The next build, as a deploy would put it in place of this one: the same site stamped again
# with a note, so its version (and its cache) differ.
site="$(realpath build/web/site)"
next="$(realpath -m build/web-check/next-site)"
rm -rf "$next"
cp -r "$site" "$next"
version=$(sed -n "s/^const BUILD = '\(.*\)-[0-9a-f]*';$/\1/p" "$site/sw.js")
cmake -DSITE="$next" -DSOURCE="$(realpath app/web)" -DVERSION="$version" -DNOTE="next build" -P cmake/WebSite.cmake >/dev/null
out="$(realpath -m "${1:-build/web-check}")"
cd build/web-check
node ../../scripts/web-check.mjs "$site" "$out" "$next"
