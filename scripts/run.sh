#!/usr/bin/env bash
# Starts the editor with an optional album: scripts/run.sh [album.www]
# On a first start it installs the packages the build needs, configures, and builds the two
# programs and their data (not the tests); later starts rebuild only what changed.
set -euo pipefail
args=()
for a in "$@"; do
  # The script works from the repository; keep a relative album path pointing where it did.
  if [ -e "$a" ] && [[ "$a" != /* ]]; then a="$PWD/$a"; fi
  args+=("$a")
done
cd "$(dirname "$0")/.."
scripts/setup.sh
[ -f build/default/CMakeCache.txt ] || cmake --preset default >/dev/null
cmake --build --preset default --target programs
exec build/default/bin/tessavo "${args[@]}"
