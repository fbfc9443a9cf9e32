#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the screenshots need; with
# "tests", also the browser that opens the exported pages in the tests.
# Does nothing when they are all present.
set -euo pipefail
packages=(cmake ninja-build g++ clang libclang-rt-14-dev pkg-config libgtest-dev libgmock-dev libbenchmark-dev
  qt6-base-dev qt6-svg-dev qt6-image-formats-plugins libxkbcommon-dev libx11-dev
  libjpeg-dev libpng-dev zlib1g-dev libtiff-dev libgif-dev libopenjp2-7-dev libemf2svg-dev libuemf-dev
  fonts-dejavu-core fonts-liberation2)
[ "${1:-}" = tests ] && packages+=(chromium)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo_cmd=()
[ "$(id -u)" -ne 0 ] && sudo_cmd=(sudo)
echo "Installing the Debian packages the build needs${sudo_cmd:+ (with sudo)}: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
