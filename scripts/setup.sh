#!/usr/bin/env bash
# Installs the Debian 12 packages that the build, the tests and the screenshots need; with
# "tests", also the browser that opens the exported pages in the tests.
# Does nothing when they are all present. Installing needs root: as another user it uses sudo.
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

as_root=()
how=""
if [ "$(id -u)" -ne 0 ]; then
  if ! command -v sudo >/dev/null 2>&1; then
    echo "$0: these Debian packages are missing: ${missing[*]}" >&2
    echo "Installing them needs root, and sudo is not installed: run this script as root, or install them as root with" >&2
    echo "  apt-get install --no-install-recommends ${missing[*]}" >&2
    exit 1
  fi
  as_root=(sudo)
  how=" (with sudo)"
fi
# env carries the setting through sudo, which would drop an exported variable.
as_root+=(env DEBIAN_FRONTEND=noninteractive LC_ALL=C)
# Another apt (automatic updates on a fresh machine) may hold the package lock: wait for it.
wait_lock=600
apt=("${as_root[@]}" apt-get -o DPkg::Lock::Timeout=$wait_lock)
echo "Installing the Debian packages the build needs$how: ${missing[*]}"

# The lock of the package lists is not covered by the timeout: try again while another holds it.
waited=0
until output=$("${apt[@]}" update -qq 2>&1); do
  if [[ $output != *"Could not get lock"* && $output != *"Unable to lock"* ]] || [ $waited -ge $wait_lock ]; then
    echo "$output" >&2
    exit 1
  fi
  [ $waited -eq 0 ] && echo "Waiting for another package manager to finish..."
  sleep 5
  waited=$((waited + 5))
done
"${apt[@]}" install -y --no-install-recommends "${missing[@]}"
