#!/usr/bin/env bash
# The Windows installer under Wine, in a fresh Wine prefix of its own, as a player uses it: a silent
# install puts the program, its uninstaller and its shortcuts where they belong and registers itself for
# Apps & features; the installed program runs the end-to-end scenario, and Quick from its Start-menu
# shortcut; a silent uninstall removes every file, shortcut and key it made, and nothing else; an install
# over an older build replaces it where it is. Needs DISPLAY (scripts/test-windows starts the X server).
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
export WINEPREFIX="$work/prefix" WINEDEBUG=-all LANG=en_US.UTF-8
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
qm_on_exit "WINEPREFIX='$WINEPREFIX' wineserver -k 2>/dev/null"
echo "== installer in Wine prefix $WINEPREFIX on $DISPLAY" >&2
wineboot -i >/dev/null 2>&1
wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f >/dev/null 2>&1
wineserver -w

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

# A silent uninstall removes the program's files, shortcuts and key, and leaves a file the user put in
# its folder (and so the folder).
echo "my notes" >"$installed/notes.txt"
run "$installed/Uninstall.exe" /S
left=$(cd "$installed" 2>/dev/null && find . -mindepth 1 | sort | tr '\n' ' ')
[ "$left" = "./notes.txt " ] && pass "the uninstaller removed its files and left the user's" ||
  fail "left in the install folder: '$left'"
for link in "$start_menu/Quillmark.lnk" "$start_menu/Quillmark Quick.lnk" "$desktop/Quillmark.lnk"; do
  check "the uninstaller removed $(basename "$link")" test ! -e "$link"
done
check "the uninstaller removed the Uninstall key" eval '! wine reg query "$key" >/dev/null 2>&1'
rm -r "$installed"

# An older build, installed elsewhere and without the desktop shortcut, upgraded by a silent install that
# names no folder: the new program replaces it there and the key describes the new one.
makensis -V2 -DQM_VERSION=0.9 -DQM_EXE_FILE="$build/bin/Quillmark.exe" -DQM_OUTFILE="$work/older-setup.exe" \
  "$build/packaging/quillmark.nsi" >&2
run "$work/older-setup.exe" /S '/D=C:\Games\Quillmark'
games=$(unix_path 'C:\Games\Quillmark')
check "the older build is installed in C:\\Games\\Quillmark" cmp -s "$games/Quillmark.exe" "$build/bin/Quillmark.exe"
expect_value DisplayVersion 0.9
run "$setup" /S
check "the upgrade replaced the program in C:\\Games\\Quillmark" \
  cmp -s "$games/Quillmark.exe" "$build/packaging/Quillmark.exe"
check "the upgrade installed nothing in the default folder" test ! -e "$installed"
expect_value DisplayVersion "$version"
expect_value InstallLocation 'C:\Games\Quillmark'
check "the upgrade made no desktop shortcut" test ! -e "$desktop/Quillmark.lnk"

[ "$failures" -eq 0 ] || { echo "$failures installer check(s) failed" >&2; exit 1; }
echo "installer: all checks passed" >&2
