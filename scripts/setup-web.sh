#!/usr/bin/env bash
# Installs what the browser build needs from Debian, where it is missing: emscripten (with its
# clang, lld, binaryen and node), the header-only libraries and the font the page preloads,
# and Chromium with Node.js and npm for the scripted browser check.
set -euo pipefail
packages=(cmake ninja-build emscripten nlohmann-json3-dev libstb-dev fonts-dejavu-core python3 chromium nodejs)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
# Some Node.js builds carry npm themselves and conflict with Debian's npm package.
command -v npm >/dev/null || missing+=(npm)
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
