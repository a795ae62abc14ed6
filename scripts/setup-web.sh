#!/usr/bin/env bash
# Installs what the browser build needs from Debian, where it is missing: emscripten (with its
# clang, lld, binaryen and node), the header-only libraries and the font the page preloads,
# and Chromium for the scripted browser check.
set -euo pipefail
packages=(cmake ninja-build emscripten nlohmann-json3-dev libstb-dev fonts-dejavu-core python3 chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi
echo "Installing: ${missing[*]}"
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
