#!/usr/bin/env bash
# The Windows installer under Wine, in fresh Wine prefixes of its own, as a player uses it: a silent
# install puts the program, its uninstaller and its shortcuts where they belong, with their version
# resources, and registers itself for Apps & features; the installed program runs the end-to-end scenario,
# and Quick from its Start-menu shortcut; a silent uninstall while the watcher runs ends it and removes
# every file, shortcut and key that it and the program made, and nothing else; an install over an older
# build replaces it where it is and starts its watcher again. Then the same through the installer's pages;
# a watcher that will not quit, which stops installer and uninstaller with nothing changed; a folder named
# outside the ANSI code page; a folder that holds a player's files. Needs DISPLAY (scripts/test-windows
# starts the X server).
# Usage: installer.sh BUILD_DIR QUILLMARK_QUICK
set -euo pipefail
build=$(cd "$1" && pwd)
quick=$2
here=$(cd "$(dirname "$0")" && pwd)
. "$here/../../scripts/lib.sh"
version=$(qm_version)
setup="$build/Quillmark-$version-setup.exe"
work=$(mktemp -d /tmp/quillmark-installer.XXXXXX)
failures=0

fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }
pass() { echo "ok: $*" >&2; }
check() { local what=$1; shift; if "$@"; then pass "$what"; else fail "$what"; fi; }

qm_on_exit "rm -rf '$work'"
# The interpreter itself, found before the home folder changes (a version manager's shim looks there).
python=$(python3 -c 'import sys; print(sys.executable)')
# Wine links the prefix's Desktop and Documents to the home folder, and would write the shortcuts' menu
# entries into it: the whole run gets a home of its own, and no menu builder.
export HOME="$work/home" XDG_DATA_HOME="$work/home/.local/share" XDG_CONFIG_HOME="$work/home/.config"
mkdir -p "$HOME"
export WINEPREFIX="$work/template" WINEDEBUG=-all LANG=en_US.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
qm_on_exit "WINEPREFIX='$work/prefix' wineserver -k 2>/dev/null"
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w
# Each part starts from a copy of this prefix, as on a machine where Quillmark was never installed.
fresh_prefix() {
  [ ! -d "$work/prefix" ] || { WINEPREFIX="$work/prefix" wineserver -k 2>/dev/null || true; rm -rf "$work/prefix"; }
  cp -a "$work/template" "$work/prefix"
  export WINEPREFIX="$work/prefix"
  echo "== $1, in a fresh Wine prefix on $DISPLAY" >&2
}
fresh_prefix "silent install and uninstall, upgrade"

key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Quillmark'
unix_path() { winepath -u "$1" 2>/dev/null; }
# Waits until every program of the prefix has ended; ends them after a minute (a window that no check
# answered) so that a failure cannot hang the run.
wait_wine() {
  timeout 60 wineserver -w && return 0
  wineserver -k
  return 1
}
# Runs a Windows program and waits until it, and whatever it started (the uninstaller runs from a copy of
# itself), has ended.
run() {
  wine "$@" >>"$work/wine.log" 2>&1 || true
  wait_wine || fail "$(basename "$1") ${*:2} did not end within a minute"
}
# The value of NAME in the Uninstall key, or nothing.
value() { wine reg query "$key" /v "$1" 2>/dev/null | tr -d '\r' | sed -n "s/^ *$1 *REG_[A-Z]* *//p"; }

helper="$build/tests/win32/qm_installer_helper.exe"
# A copy of the program outside every install folder, to ask through its /watch /quit whether a watcher runs.
cp "$build/packaging/Quillmark.exe" "$work/asker.exe"
watcher_runs() { wine "$work/asker.exe" /watch /quit >/dev/null 2>&1; }
# The same for a watcher that an installer started as it ended, once it has had the time to start.
watcher_started() { wine "$helper" watcher >/dev/null 2>&1 && watcher_runs; }
# Starts the watcher of a Quillmark.exe and waits until it listens.
start_watcher() {
  wine "$1" /watch >>"$work/wine.log" 2>&1 &
  wine "$helper" watcher || fail "the watcher of $1 did not start"
}
# Runs an installer (or an uninstaller in its folder, with _?=) and records its exit status in $status.
run_status() {
  status=0
  wine "$@" >>"$work/wine.log" 2>&1 || status=$?
}
run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
settings_key='HKCU\Software\Quillmark'
has_key() { wine reg query "$1" >/dev/null 2>&1; }
run_value() { wine reg query "$run_key" /v Quillmark >/dev/null 2>&1; }
# The strings of a file's version resource, one NAME=VALUE a line.
version_of() { wine "$helper" version "$(winepath -w "$1")" 2>/dev/null | tr -d '\r'; }

# A folder of the Windows environment (wine passes an argument with spaces quoted, so only the variable).
win_var() { wine cmd /c echo "%$1%" 2>/dev/null | tr -d '\r'; }
user_programs_win="$(win_var LOCALAPPDATA)\Programs"
user_programs=$(unix_path "$user_programs_win")
installed="$user_programs/Quillmark"
start_menu=$(unix_path "$(win_var APPDATA)\Microsoft\Windows\Start Menu\Programs")
desktop=$(unix_path "$(win_var USERPROFILE)\Desktop")
for folder in "$user_programs" "$start_menu" "$desktop"; do
  case $folder in "$WINEPREFIX"/*) ;; *) echo "a Windows folder is not inside the prefix: '$folder'" >&2; exit 1 ;; esac
done
exe_win="$user_programs_win\\Quillmark\\Quillmark.exe"

# A silent install with the desktop shortcut.
run "$setup" /S /DESKTOP
for file in Quillmark.exe Uninstall.exe README.txt LICENSE.txt; do
  check "the install folder holds $file" test -f "$installed/$file"
done
check "the installed program is the packaged one" cmp -s "$installed/Quillmark.exe" "$build/packaging/Quillmark.exe"

# The Uninstall key, as Apps & features reads it.
expect_value() {
  local actual
  actual=$(value "$1")
  [ "$actual" = "$2" ] && pass "$1 is $2" || fail "$1 is '$actual', not '$2'"
}
expect_value DisplayName Quillmark
expect_value DisplayVersion "$version"
expect_value Publisher "Quillmark developers"
expect_value DisplayIcon "$exe_win,0"
expect_value URLInfoAbout "https://github.com/quillmark/quillmark"
expect_value InstallLocation "$user_programs_win\\Quillmark"
expect_value UninstallString "\"$user_programs_win\\Quillmark\\Uninstall.exe\""
expect_value NoModify 0x1
expect_value NoRepair 0x1
size=$(value EstimatedSize)
installed_kib=$(du -s -k "$installed" | cut -f1)
# In KiB, as the folder's files add up (du counts whole blocks).
if [ -n "$size" ] && [ $((size)) -gt 0 ] && [ $((size)) -le "$installed_kib" ] &&
  [ $((size)) -ge $((installed_kib * 9 / 10)) ]; then
  pass "EstimatedSize $((size)) KiB for a folder of $installed_kib KiB"
else
  fail "EstimatedSize '$size' for a folder of $installed_kib KiB"
fi

# The shortcuts: where the shell looks for them, pointing at the program, Quick with its key.
expect_link() {
  local link=$1 arguments=$2 hotkey=$3 fields
  if ! fields=$("$python" "$here/lnk.py" "$link" 2>&1); then
    fail "$(basename "$link"): not a shortcut that can be read: $fields"
    return
  fi
  local expected
  expected=$(printf 'target=%s\narguments=%s\nhotkey=%s' "$exe_win" "$arguments" "$hotkey")
  if [ "$(grep -v '^working_dir=' <<<"$fields" | sort)" = "$(sort <<<"$expected")" ]; then
    pass "$(basename "$link") starts Quillmark.exe${arguments:+ $arguments}, shortcut key $hotkey"
  else
    fail "$(basename "$link") reads:"$'\n'"$fields"$'\n'"expected:"$'\n'"$expected"
  fi
}
expect_link "$start_menu/Quillmark.lnk" "" none
expect_link "$start_menu/Quillmark Quick.lnk" /quick Ctrl+Alt+Q
expect_link "$desktop/Quillmark.lnk" "" none

# The installed program, as the Wine tests run the built one.
if ! "$here/end_to_end.sh" "$installed/Quillmark.exe" "$quick"; then
  fail "the installed program's end-to-end run"
fi
wait_wine || fail "Quillmark did not end after the end-to-end run"

# The Quick shortcut opened as the Start menu opens it, through the shell: Quick's box alone, and Enter puts
# what quillmark-quick prints on the clipboard.
report="$here/../../examples/province-report.txt"
"$quick" "$report" >"$work/expected"
timeout 10 xclip -selection clipboard -i "$report"
wine start /unix "$start_menu/Quillmark Quick.lnk" >>"$work/wine.log" 2>&1
if box=$(timeout 20 xdotool search --sync --onlyvisible --name '^QMK$' 2>/dev/null | head -n1) && [ -n "$box" ]; then
  xdotool search --onlyvisible --name '^Veloria Util - v' >/dev/null 2>&1 && fail "the Quick shortcut opened the dialog"
  xdotool windowfocus --sync "$box" 2>/dev/null || true
  xdotool key Return
  for _ in $(seq 100); do
    timeout 10 xclip -selection clipboard -o >"$work/actual" 2>/dev/null && cmp -s "$work/expected" "$work/actual" && break
    sleep 0.1
  done
  check "the Quick shortcut's box put the summary on the clipboard" cmp -s "$work/expected" "$work/actual"
else
  fail "the Quick shortcut showed no QMK box"
fi
wait_wine || fail "Quillmark did not end after the Quick shortcut's box"

# The version resources, as Explorer's Details and Task Manager read them.
expect_version() {
  local file=$1 strings expected
  strings=$(version_of "$file")
  expected=$(printf '%s\n' "${@:2}")
  if [ "$(grep -F -x -f <(printf '%s\n' "$expected") <<<"$strings" | sort)" = "$(sort <<<"$expected")" ]; then
    pass "$(basename "$file") describes itself: $(tr '\n' ';' <<<"$expected")"
  else
    fail "$(basename "$file")'s version resource reads:"$'\n'"$strings"$'\n'"expected among it:"$'\n'"$expected"
  fi
}
copyright="$(grep -m1 '^Copyright ' "$here/../../LICENSE"). MIT License"
expect_version "$installed/Quillmark.exe" ProductName=Quillmark "FileDescription=Quillmark Version $version" \
  "CompanyName=Quillmark developers" "LegalCopyright=$copyright" "FileVersion=$version" "ProductVersion=$version"
expect_version "$installed/Uninstall.exe" ProductName=Quillmark "FileDescription=Quillmark $version Uninstaller" \
  "CompanyName=Quillmark developers" "LegalCopyright=$copyright" OriginalFilename=Uninstall.exe

# A silent uninstall while the watcher and the dialog run, with both the watcher's settings and "Start with
# the desktop" written from its menu: it ends both, removes the program's files, shortcuts and keys and what
# the program wrote, and leaves a file the user put in its folder (and so the folder).
start_watcher "$installed/Quillmark.exe"
wine "$installed/Quillmark.exe" >>"$work/wine.log" 2>&1 &
timeout 20 xdotool search --sync --onlyvisible --name '^Veloria Util - v' >/dev/null 2>&1 || fail "the dialog did not open"
wine "$helper" menu 1 && wine "$helper" menu 4 || fail "the watcher's menu could not be used"
check "the watcher wrote its settings" has_key "$settings_key"
check "the watcher wrote its Run value" run_value
echo "my notes" >"$installed/notes.txt"
run "$installed/Uninstall.exe" /S
left=$(cd "$installed" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./notes.txt " ] && pass "the uninstaller removed its files, Quillmark.exe too, and left the user's" ||
  fail "left in the install folder: '$left'"
for link in "$start_menu/Quillmark.lnk" "$start_menu/Quillmark Quick.lnk" "$desktop/Quillmark.lnk"; do
  check "the uninstaller removed $(basename "$link")" test ! -e "$link"
done
check "the uninstaller removed the Uninstall key" eval '! has_key "$key"'
check "the uninstaller removed HKCU\\Software\\Quillmark" eval '! has_key "$settings_key"'
check "the uninstaller removed the Run value" eval '! run_value'
check "the uninstaller ended the watcher" eval '! watcher_runs'
check "the uninstaller closed the dialog" eval '! xdotool search --onlyvisible --name "^Veloria Util - v" >/dev/null 2>&1'
rm -r "$installed"

# An older build, installed elsewhere and without the desktop shortcut, upgraded by a silent install that
# names no folder while its watcher runs: the new program replaces it there, the key describes the new one
# and the new program watches again.
makensis -V2 -DQM_VERSION=0.9 -DQM_EXE_FILE="$build/bin/Quillmark.exe" -DQM_OUTFILE="$work/older-setup.exe" \
  "$build/packaging/quillmark.nsi" >&2
run "$work/older-setup.exe" /S '/D=C:\Games\Quillmark'
games=$(unix_path 'C:\Games\Quillmark')
check "the older build is installed in C:\\Games\\Quillmark" cmp -s "$games/Quillmark.exe" "$build/bin/Quillmark.exe"
expect_value DisplayVersion 0.9
start_watcher "$games/Quillmark.exe"
run_status "$setup" /S
[ "$status" -eq 0 ] && pass "the upgrade over a running watcher succeeded" || fail "the upgrade exited with $status"
check "the upgrade replaced the program in C:\\Games\\Quillmark" \
  cmp -s "$games/Quillmark.exe" "$build/packaging/Quillmark.exe"
check "the upgrade started the watcher again" watcher_started
check "the upgrade installed nothing in the default folder" test ! -e "$installed"
expect_value DisplayVersion "$version"
expect_value InstallLocation 'C:\Games\Quillmark'
check "the upgrade made no desktop shortcut" test ! -e "$desktop/Quillmark.lnk"

# The installer's pages, clicked through: License (I Agree), Components, Directory (Install), Finish (the
# page of the files goes on by itself). The Finish page starts Quillmark (its box is ticked), which is then
# ended as the installer ends it.
click() { wine "$helper" click "$@" >>"$work/wine.log" 2>&1; }
through_pages() {
  local pages=$1
  wine "${@:2}" >>"$work/wine.log" 2>&1 &
  local pid=$!
  # A page that does not come ends the prefix's programs, so that the run goes on.
  for _ in $(seq "$pages"); do click "$title" 1 || { fail "$title: a page's button did not come"; wineserver -k; break; }; done
  status=0
  wait "$pid" || status=$?
}
fresh_prefix "upgrade and uninstall through the pages, while the watcher runs"
run "$work/older-setup.exe" /S
start_watcher "$installed/Quillmark.exe"
title="Quillmark Setup" through_pages 4 "$setup"
check "the upgrade through the pages replaced the program" cmp -s "$installed/Quillmark.exe" "$build/packaging/Quillmark.exe"
expect_value DisplayVersion "$version"
check "the upgrade through the pages started the watcher again" watcher_started
wine "$work/asker.exe" /quit >>"$work/wine.log" 2>&1 || fail "the dialog started by the Finish page did not end"
start_watcher "$installed/Quillmark.exe"
# Its pages: Confirm (Uninstall), then the finished one (Close).
title="Quillmark Uninstall" through_pages 2 "$installed/Uninstall.exe"
wait_wine || fail "the uninstaller did not end"
check "the uninstaller through its pages removed Quillmark.exe, and its folder" test ! -e "$installed"
check "the uninstaller through its pages removed the Uninstall key" eval '! has_key "$key"'
check "the uninstaller through its pages ended the watcher" eval '! watcher_runs'

# A watcher that will not quit (a stand-in with the watcher's window, which ignores the request): the
# installer and the uninstaller change nothing, silently with a non-zero status, through the pages with a
# box that names it and offers Retry, which asks again, and Cancel.
run "$work/older-setup.exe" /S
wine "$helper" stubborn >>"$work/wine.log" 2>&1 &
stubborn=$!
wine "$helper" watcher || fail "the stand-in watcher did not start"
run_status "$setup" /S
[ "$status" -ne 0 ] && pass "the silent upgrade failed ($status)" || fail "the silent upgrade succeeded"
check "the failed upgrade left the older program" cmp -s "$installed/Quillmark.exe" "$build/bin/Quillmark.exe"
expect_value DisplayVersion 0.9
run_status "$installed/Uninstall.exe" /S "_?=$user_programs_win\\Quillmark"
[ "$status" -ne 0 ] && pass "the silent uninstall failed ($status)" || fail "the silent uninstall succeeded"
check "the failed uninstall left Quillmark.exe" test -f "$installed/Quillmark.exe"
check "the failed uninstall left the Uninstall key" has_key "$key"
wine "$setup" >>"$work/wine.log" 2>&1 &
setup_pid=$!
for _ in 1 2 3; do click "Quillmark Setup" 1 || fail "a page of the installer did not come"; done
retry_text=$(wine "$helper" box "still running" 4 | tr -d '\r') || fail "no box said that Quillmark still runs"
grep -q "the clipboard watcher" <<<"$retry_text" && pass "the box names the watcher" || fail "the box reads: $retry_text"
wine "$helper" box "still running" 2 >/dev/null || fail "Retry did not ask again"
click "Quillmark Setup" 2 || { fail "the aborted installer could not be closed"; wineserver -k; }
wait "$setup_pid" || true
check "the cancelled upgrade left the older program" cmp -s "$installed/Quillmark.exe" "$build/bin/Quillmark.exe"
kill "$stubborn" 2>/dev/null || true
wineserver -k

# A program that runs from Quillmark.exe but has no window to ask (an earlier release's dialog has none):
# its file cannot be written nor removed, and both say so and change nothing. The helper stands in, waiting
# for a box that never comes.
cp "$helper" "$installed/Quillmark.exe"
wine "$installed/Quillmark.exe" box "no such box" 1 >>"$work/wine.log" 2>&1 &
sleep 2
run_status "$setup" /S
[ "$status" -ne 0 ] && pass "the silent upgrade over a locked Quillmark.exe failed ($status)" ||
  fail "the silent upgrade over a locked Quillmark.exe succeeded"
check "the failed upgrade left the locked file" cmp -s "$installed/Quillmark.exe" "$helper"
run_status "$installed/Uninstall.exe" /S "_?=$user_programs_win\\Quillmark"
[ "$status" -ne 0 ] && pass "the silent uninstall of a locked Quillmark.exe failed ($status)" ||
  fail "the silent uninstall of a locked Quillmark.exe succeeded"
check "the failed uninstall left the Uninstall key" has_key "$key"
wineserver -k

# A folder outside the ANSI code page (still 1252: the prefix was made in the test's own locale), and a folder
# that holds a player's own files. Wine passes the Cyrillic of the command line only in a UTF-8 locale.
fresh_prefix "a Cyrillic folder, a folder of the player's"
export LC_ALL=C.UTF-8
run "$setup" /S '/D=C:\Игры\Quillmark'
cyrillic=$(unix_path 'C:\Игры\Quillmark')
check "installed in C:\\Игры\\Quillmark" test -f "$cyrillic/Quillmark.exe"
start_watcher "$cyrillic/Quillmark.exe"
wine "$helper" menu 4 || fail "the watcher's menu could not be used"
wine reg export "$run_key" "$(winepath -w "$work/run.reg")" >/dev/null 2>&1
run_line=$(iconv -f UTF-16 -t UTF-8 "$work/run.reg" 2>/dev/null | tr -d '\r' | grep '^"Quillmark"=' || true)
expected_line='"Quillmark"="\"C:\\Игры\\Quillmark\\Quillmark.exe\" /watch"'
[ "$run_line" = "$expected_line" ] && pass "the Run value names the Cyrillic folder" ||
  fail "the Run value reads '$run_line', not '$expected_line'"
run "$cyrillic/Uninstall.exe" /S
check "the uninstaller removed the Cyrillic folder's Run value" eval '! run_value'
check "the uninstaller removed the Cyrillic folder" test ! -e "$cyrillic"

player=$(unix_path 'C:\Games')
mkdir -p "$player"
printf 'My own notes on the game.\r\n' >"$player/README.txt"
cp "$player/README.txt" "$work/player-readme"
run "$setup" /S '/D=C:\Games'
check "the player's README.txt is kept by the install" cmp -s "$player/README.txt" "$work/player-readme"
check "Quillmark went into a folder of its own" test -f "$player/Quillmark/Quillmark.exe"
expect_value InstallLocation 'C:\Games\Quillmark'
run "$player/Quillmark/Uninstall.exe" /S
check "the player's README.txt is kept by the uninstall" cmp -s "$player/README.txt" "$work/player-readme"
check "the uninstaller removed its own folder" test ! -e "$player/Quillmark"

[ "$failures" -eq 0 ] || { echo "$failures installer check(s) failed" >&2; exit 1; }
echo "installer: all checks passed" >&2
