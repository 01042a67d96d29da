#!/usr/bin/env bash
# qm_apt against a stand-in apt-get: while "another installation" holds the lock, it waits and says so, then
# runs the command once the lock is free; a refusal for any other reason ends it at once with apt-get's status.
set -euo pipefail
. "$(dirname "$0")/../../scripts/lib.sh"

dir=$(mktemp -d)
qm_on_exit "rm -rf '$dir'"
# The stand-in refuses with apt-get's own lock message as long as the file "held" says so, then succeeds.
cat >"$dir/apt-get" <<'STAND_IN'
#!/bin/sh
echo "$*" >>"$QM_TEST_DIR/calls"
if [ "$(cat "$QM_TEST_DIR/held")" -gt 0 ]; then
  echo $(($(cat "$QM_TEST_DIR/held") - 1)) >"$QM_TEST_DIR/held"
  echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 1 (apt-get)" >&2
  exit 100
fi
case "$*" in *nosuchpackage*) echo "E: Unable to locate package nosuchpackage" >&2; exit 100 ;; esac
exit 0
STAND_IN
chmod +x "$dir/apt-get"
export PATH="$dir:$PATH" QM_TEST_DIR="$dir"
fail() { echo "FAIL: $*" >&2; exit 1; }

echo 2 >"$dir/held"
qm_apt update -qq 2>"$dir/err" || fail "qm_apt update failed while the lock was only held for a while"
[ "$(wc -l <"$dir/calls")" -eq 3 ] || fail "expected 3 calls of apt-get, got $(wc -l <"$dir/calls")"
grep -q "Waiting for the package lock" "$dir/err" || fail "qm_apt did not say that it waits"
[ "$(grep -c "Waiting for" "$dir/err")" -eq 1 ] || fail "qm_apt said more than once that it waits"
grep -q -- "-o DPkg::Lock::Timeout=" "$dir/calls" || fail "apt-get was not given dpkg's lock timeout"

: >"$dir/calls"
echo 0 >"$dir/held"
status=0
qm_apt install nosuchpackage 2>"$dir/err" || status=$?
[ "$status" -eq 100 ] || fail "a missing package gave status $status, not apt-get's 100"
[ "$(wc -l <"$dir/calls")" -eq 1 ] || fail "a refusal that is no lock was tried again"

: >"$dir/calls"
echo 1000 >"$dir/held"
status=0
qm_apt_lock_seconds=0 qm_apt update 2>"$dir/err" || status=$?
[ "$status" -eq 100 ] || fail "a lock held past the deadline gave status $status, not 100"
echo "apt lock: all checks passed"
