#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds (default 20).
# What the fuzzers find is kept outside the repository, in $TESSAVO_FUZZ_HOME (default
# ${XDG_CACHE_HOME:-~/.cache}/tessavo-fuzz):
#   corpus/<name>/     each target's grown corpus, kept between runs; fuzz/corpus/<name>/ seeds it
#   artifacts/<name>/  inputs that crashed, leaked or ran out of time or memory, and the last log
# A run that finds one lists the file with its bytes and ends with a failure.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-20}
home=${TESSAVO_FUZZ_HOME:-${XDG_CACHE_HOME:-$HOME/.cache}/tessavo-fuzz}
scripts/setup.sh
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz --target fuzz_all

# Shows an input the fuzzer kept: where it is, its bytes when small, and how to replay it.
show_artifact() {
  local target=$1 file=$2 size
  size=$(stat -c %s "$file")
  echo "!! $(basename "$target") kept $file ($size bytes)"
  if [ "$size" -le 4096 ]; then echo "   base64: $(base64 -w0 "$file")"; fi
  if [ "$size" -le 256 ]; then od -An -tx1 -v "$file" | sed 's/^ */   hex: /'; fi
  echo "   replay: $target $file"
}

failed=()
shopt -s nullglob
for target in build/fuzz/fuzz/fuzz_*; do
  [ -x "$target" ] || continue
  name=$(basename "$target")
  name=${name#fuzz_}
  corpus=$home/corpus/$name
  artifacts=$home/artifacts/$name
  mkdir -p "$corpus" "$artifacts"
  # New seeds join the grown corpus; what is there already stays.
  [ -d "fuzz/corpus/$name" ] && cp -rn "fuzz/corpus/$name"/. "$corpus"/
  log=$artifacts/last-run.log
  started=$(mktemp)
  echo "== fuzz_$name ($seconds s, corpus $corpus)"
  if "$target" -max_total_time="$seconds" -max_len=65536 -rss_limit_mb=2048 -print_final_stats=0 \
      -artifact_prefix="$artifacts/" "$corpus" > "$log" 2>&1; then
    tail -n 3 "$log"
  else
    tail -n 60 "$log"
    failed+=("fuzz_$name")
  fi
  while IFS= read -r -d '' file; do
    show_artifact "$target" "$file"
  done < <(find "$artifacts" -type f -newer "$started" ! -name last-run.log -print0)
  rm -f "$started"
done

if [ ${#failed[@]} -gt 0 ]; then
  echo "Fuzzing found problems in: ${failed[*]} (inputs and logs in $home/artifacts)" >&2
  exit 1
fi
