#!/usr/bin/env bash
# scripts/setup.sh against stand-ins for dpkg-query, id, sudo, apt-get and sleep: it installs only
# what is missing, keeps its non-interactive setting through sudo, waits while another apt holds
# the lock, and says why when it needs root and sudo is missing. Nothing is installed.
#   SetupScriptTest.sh <setup.sh>
set -uo pipefail
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The stand-ins keep their state in $STATE: "missing" (packages not installed), "uid",
# "locked" (how many more updates find the lock held), "update_error", and "log" (the calls).
bin=$work/bin
export STATE=$work/state
mkdir -p "$bin" "$STATE"
for tool in bash env grep cat; do ln -s "$(command -v $tool)" "$bin/$tool"; done
cat > "$bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
for m in $(cat "$STATE/missing"); do [ "${!#}" = "$m" ] && exit 1; done
echo -n "install ok installed"
STUB
cat > "$bin/id" <<'STUB'
#!/usr/bin/env bash
cat "$STATE/uid"
STUB
cat > "$bin/sleep" <<'STUB'
#!/usr/bin/env bash
STUB
cat > "$bin/sudo.stub" <<'STUB'
#!/usr/bin/env bash
# As sudo does by default, the caller's environment is not passed on.
echo "sudo" >> "$STATE/log"
exec env -i PATH="$PATH" STATE="$STATE" "$@"
STUB
cat > "$bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "apt-get $* DEBIAN_FRONTEND=${DEBIAN_FRONTEND:-}" >> "$STATE/log"
if [[ " $* " == *" update "* ]]; then
  locked=$(cat "$STATE/locked")
  if [ "$locked" -gt 0 ]; then
    echo $((locked - 1)) > "$STATE/locked"
    echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 99 (apt-get)" >&2
    exit 100
  fi
  error=$(cat "$STATE/update_error")
  [ -z "$error" ] || { echo "E: $error" >&2; exit 100; }
fi
exit 0
STUB
chmod +x "$bin"/*

# expect <what> <condition...>
expect() {
  local what=$1
  shift
  "$@" || { echo "FAIL ($case): $what" >&2; echo "  output: $out" >&2; echo "  calls: $log" >&2; failures=$((failures + 1)); }
}
contains() { [[ $1 == *"$2"* ]]; }
lacks() { [[ $1 != *"$2"* ]]; }
count() { grep -c -- "$2" <<< "$1"; }

# run <uid> <sudo: yes|no> <missing packages> <updates that find the lock held> [update error]
run() {
  rm -f "$bin/sudo"
  [ "$2" = yes ] && ln -s sudo.stub "$bin/sudo"
  echo "$1" > "$STATE/uid"
  echo "$3" > "$STATE/missing"
  echo "$4" > "$STATE/locked"
  echo "${5:-}" > "$STATE/update_error"
  : > "$STATE/log"
  out=$(env -i PATH="$bin" STATE="$STATE" "$bin/bash" "$setup" 2>&1)
  status=$?
  log=$(cat "$STATE/log")
}

case="everything installed"
run 1000 yes "" 0
expect "ends well" [ "$status" -eq 0 ]
expect "runs no apt-get" [ -z "$log" ]

case="user without sudo"
run 1000 no "cmake g++" 0
expect "fails" [ "$status" -ne 0 ]
expect "says root is needed" contains "$out" "needs root"
expect "says sudo is missing" contains "$out" "sudo is not installed"
expect "names what is missing" contains "$out" "cmake g++"
expect "runs no apt-get" [ -z "$log" ]

case="user with sudo, lists locked twice"
run 1000 yes "cmake" 2
expect "ends well" [ "$status" -eq 0 ]
expect "tries the update three times" [ "$(count "$log" "update")" -eq 3 ]
expect "every apt-get is run through sudo" [ "$(count "$log" "^sudo")" -eq 4 ]
expect "stays non-interactive through sudo" [ "$(count "$log" "DEBIAN_FRONTEND=noninteractive")" -eq 4 ]
expect "installs only what is missing, waiting for the package lock" \
  contains "$log" "apt-get -o DPkg::Lock::Timeout=600 install -y --no-install-recommends cmake DEBIAN_FRONTEND=noninteractive"

case="root, update fails for another reason"
run 0 no "cmake" 0 "Failed to fetch http://deb.debian.org/"
expect "fails" [ "$status" -ne 0 ]
expect "shows apt's error" contains "$out" "Failed to fetch"
expect "tries the update once" [ "$(count "$log" "update")" -eq 1 ]
expect "installs nothing" lacks "$log" " install "

[ $failures -eq 0 ] && echo "setup.sh: all cases pass"
exit $((failures > 0))
