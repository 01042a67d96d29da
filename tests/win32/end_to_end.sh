#!/usr/bin/env bash
# Quillmark.exe end to end under Wine, as a user drives it: a report on the X clipboard, Alt+Q, Enter,
# and the clipboard then holds what quillmark-quick prints; a bad report gives the error box and leaves
# the clipboard alone. The same with `Quillmark.exe /quick`, which shows only Quick's box, and an
# argument it does not know. Needs DISPLAY and WINEPREFIX set up (scripts/test-windows does that).
# Usage: end_to_end.sh QUILLMARK_EXE QUILLMARK_QUICK
set -euo pipefail
exe=$1
quick=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
report="$here/../../examples/province-report.txt"
version=$(qm_version)
work=$(mktemp -d /tmp/quillmark-e2e.XXXXXX)
app_pid=
failures=0

qm_on_exit "rm -rf '$work'"
qm_on_exit '[ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null'

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*" >&2; }

# Waits (up to 20 s) for a window whose title matches the regular expression; prints its id.
wait_window() {
  local id
  for _ in $(seq 200); do
    id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n1) && [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.1
  done
  return 1
}
wait_gone() {
  for _ in $(seq 200); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 || return 0
    sleep 0.1
  done
  return 1
}
clipboard() { timeout 10 xclip -selection clipboard -o 2>/dev/null; }
set_clipboard() { timeout 10 xclip -selection clipboard -i "$1"; }

# Types keys into the focused window; the first window of the program has the focus from the start.
keys() { xdotool key --delay 50 "$@"; }

start_program() {
  wine "$exe" >"$work/wine.log" 2>&1 &
  app_pid=$!
  main=$(wait_window "^Veloria Util - v ${version//./\\.}\$") || { fail "the main dialog did not appear"; exit 1; }
  xdotool windowfocus --sync "$main" 2>/dev/null || true
}

start_program

# A good report: Quick, confirm the preview, and the clipboard holds the full report text.
set_clipboard "$report"
"$quick" "$report" >"$work/expected"
[ -s "$work/expected" ] || { fail "quillmark-quick printed nothing for the example report"; exit 1; }
keys alt+q
if box=$(wait_window '^QMK$'); then
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  keys Return
  wait_gone '^QMK$' || fail "the QMK preview did not close"
  clipboard >"$work/actual" || true
  if cmp -s "$work/expected" "$work/actual"; then
    pass "Quick put the full report text on the clipboard"
  else
    fail "Quick's clipboard text differs from quillmark-quick's:"
    diff "$work/expected" "$work/actual" >&2 || true
  fi
else
  fail "no QMK preview after Alt+Q"
fi

# A bad report: the error box, and the clipboard as it was.
printf 'The province of nowhere\n' >"$work/bad"
set_clipboard "$work/bad"
xdotool windowfocus --sync "$main" 2>/dev/null || true
keys alt+q
if box=$(wait_window '^Veloria Util Error$'); then
  pass "a bad report gives the Veloria Util Error box"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  keys Return
  wait_gone '^Veloria Util Error$' || fail "the error box did not close"
  if [ "$(clipboard)" = "The province of nowhere" ]; then
    pass "the clipboard kept the bad report"
  else
    fail "the clipboard changed after a bad report: $(clipboard)"
  fi
else
  fail "no Veloria Util Error box for a bad report"
fi

# Escape ends the program.
xdotool windowfocus --sync "$main" 2>/dev/null || true
keys Escape
for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
if kill -0 "$app_pid" 2>/dev/null; then fail "Escape did not end the program"; else pass "Escape ended the program"; fi
app_pid=

# Waits (up to 10 s) for the program to end; sets exit_status to its exit status, or to "running". It runs
# in this shell, not in a $(...) subshell: only the shell that started the program can wait for its status.
wait_exit() {
  exit_status=0
  for _ in $(seq 100); do kill -0 "$app_pid" 2>/dev/null || break; sleep 0.1; done
  if kill -0 "$app_pid" 2>/dev/null; then exit_status=running; return; fi
  wait "$app_pid" || exit_status=$?
  app_pid=
}

# Quillmark.exe ARGUMENT with the clipboard holding FILE: the box captioned CAPTION appears without the
# main dialog, Enter answers it and the program ends; the clipboard then holds what EXPECTED holds.
quick_alone() {
  local argument=$1 file=$2 caption=$3 expected=$4 box
  set_clipboard "$file"
  wine "$exe" "$argument" >"$work/wine.log" 2>&1 &
  app_pid=$!
  if ! box=$(wait_window "^$caption\$"); then
    fail "$argument: no $caption box"
    return
  fi
  if xdotool search --onlyvisible --name "^Veloria Util - v ${version//./\\.}\$" >/dev/null 2>&1; then
    fail "$argument: the main dialog is shown"
  fi
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  keys Return
  local status
  wait_exit
  status=$exit_status
  [ "$status" = 0 ] && pass "$argument: the $caption box, then the program ended" ||
    fail "$argument: the program did not end after its $caption box ($status)"
  clipboard >"$work/actual" || true
  if cmp -s "$expected" "$work/actual"; then
    pass "$argument: the clipboard holds what it should"
  else
    fail "$argument: the clipboard after the $caption box differs:"
    diff "$expected" "$work/actual" >&2 || true
  fi
}

quick_alone /quick "$report" QMK "$work/expected"
quick_alone --quick "$work/bad" 'Veloria Util Error' "$work/bad"

# An argument it does not know: a message box, and exit status 2 once it is answered.
wine "$exe" /quik >"$work/wine.log" 2>&1 &
app_pid=$!
if box=$(wait_window '^Quillmark$'); then
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  keys Return
  wait_exit
  status=$exit_status
  [ "$status" = 2 ] && pass "an unknown argument gives its box and exit status 2" ||
    fail "an unknown argument ended with status $status"
else
  fail "no box for an unknown argument"
fi

[ "$failures" -eq 0 ] || { echo "$failures end-to-end check(s) failed" >&2; exit 1; }
echo "end to end: all checks passed" >&2
