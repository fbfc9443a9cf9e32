#!/usr/bin/env bash
# Sets up, builds and starts the editor (the viewer while the editor is not built yet).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh default
bin=build/default/bin
if [ -x "$bin/tessavo" ]; then exec "$bin/tessavo" "$@"; fi
exec "$bin/lumeno" "$@"
