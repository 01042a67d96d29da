#!/usr/bin/env bash
# Checks what scripts/release wrote into a folder (build/release by default) as a player would meet it:
# every download of this version is there and is what its name says, SHA256SUMS covers exactly those files
# and verifies, and the web site's zip holds the page a static host serves. Also checks the GitHub Actions
# workflow offline against its schema.
set -euo pipefail
cd "$(dirname "$0")/../.."
. scripts/lib.sh
dir=${1:-build/release}
version=$(qm_version)
npm_version=$version.0
failures=0
fail() {
  echo "release: $*" >&2
  failures=$((failures + 1))
}

# What a player downloads, each with what `file` must say of it.
expected=(
  "quillmark_${version}_amd64.deb|Debian binary package"
  "quillmark-${version}-1.x86_64.rpm|RPM v3.0 bin"
  "Quillmark-${version}-setup.exe|PE32 executable (GUI) Intel 80386"
  "Quillmark-${version}-win32.zip|Zip archive data"
  "quillmark.html|HTML document"
  "quillmark-${version}-web.zip|Zip archive data"
  "quillmark-${npm_version}.tgz|gzip compressed data"
)
names=()
for entry in "${expected[@]}"; do
  name=${entry%%|*}
  kind=${entry#*|}
  names+=("$name")
  if [ ! -s "$dir/$name" ]; then
    fail "$name is missing or empty"
  elif [[ "$(file -b "$dir/$name")" != "$kind"* ]]; then
    fail "$name is not a ${kind}: $(file -b "$dir/$name")"
  fi
done

listed=$(awk '{print $2}' "$dir/SHA256SUMS" 2>/dev/null | sed 's/^\*//' | sort)
present=$(cd "$dir" && ls -1 | grep -v '^SHA256SUMS$' | sort)
wanted=$(printf '%s\n' "${names[@]}" | sort)
[ "$listed" = "$wanted" ] || fail "SHA256SUMS lists $(echo $listed), not $(echo $wanted)"
[ "$present" = "$wanted" ] || fail "the folder holds $(echo $present), not $(echo $wanted)"
(cd "$dir" && sha256sum --quiet -c SHA256SUMS) || fail "SHA256SUMS does not verify"

# The contents that make each file usable.
deb=$dir/quillmark_${version}_amd64.deb
if [ -s "$deb" ]; then
  [ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "the .deb's version is $(dpkg-deb -f "$deb" Version)"
  contents=$(dpkg-deb -c "$deb")
  for path in ./usr/bin/quillmark ./usr/bin/quillmark-quick; do
    grep -q " $path\$" <<<"$contents" || fail "the .deb lacks $path"
  done
fi
rpm=$dir/quillmark-${version}-1.x86_64.rpm
[ ! -s "$rpm" ] || grep -qx /usr/bin/quillmark-quick <<<"$(rpm -qlp "$rpm" 2>/dev/null)" || fail "the .rpm lacks quillmark-quick"
zip=$dir/Quillmark-${version}-win32.zip
[ ! -s "$zip" ] || grep -qx Quillmark.exe <<<"$(unzip -Z1 "$zip")" || fail "the Windows zip lacks Quillmark.exe"
site=$dir/quillmark-${version}-web.zip
if [ -s "$site" ]; then
  listing=$(unzip -Z1 "$site")
  for path in index.html manifest.webmanifest service-worker.js; do
    grep -qx "$path" <<<"$listing" || fail "the site's zip lacks $path at its top"
  done
  grep -q '<title>Veloria Util' <<<"$(unzip -p "$site" index.html)" || fail "the site's index.html is not the page"
fi
tgz=$dir/quillmark-${npm_version}.tgz
if [ -s "$tgz" ]; then
  got=$(tar -xzOf "$tgz" package/package.json | sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p')
  [ "$got" = "$npm_version" ] || fail "the npm package's version is '$got'"
fi

# The oldest glibc and Qt each Linux package asks for are the ones its row of the README's Install table
# names: a newer compiler or a statically linked library can raise them without anyone seeing it.
# (The section is read first: grep ending at its first match must not cut sed off, which pipefail would
# count as a failure of the whole line.)
install_row() {
  local section
  section=$(sed -n '/^## Install/,/^## /p' README.md)
  grep -m1 "^| $1 |" <<<"$section"
}
if [ -s "$deb" ]; then
  depends=$(dpkg-deb -f "$deb" Depends)
  glibc=$(sed -n 's/.*libc6 (>= \([0-9.]*\)).*/\1/p' <<<"$depends")
  qt=$(sed -n 's/.*libqt6core6 (>= \([0-9]*\.[0-9]*\).*/\1/p' <<<"$depends")
  row=$(install_row "Debian, Ubuntu")
  grep -q "glibc $glibc or later" <<<"$row" || fail "the .deb needs glibc $glibc; the README's Debian row says otherwise"
  grep -q "Qt $qt or later" <<<"$row" || fail "the .deb needs Qt $qt; the README's Debian row says otherwise"
fi
if [ -s "$rpm" ]; then
  requires=$(rpm -qp --requires "$rpm" 2>/dev/null)
  glibc=$(sed -n 's/^libc\.so\.6(GLIBC_\([0-9.]*\)).*/\1/p' <<<"$requires" | sort -V | tail -n 1)
  qt=$(sed -n 's/^libQt6Core\.so\.6(Qt_\([0-9.]*\)).*/\1/p' <<<"$requires" | sort -V | tail -n 1)
  row=$(install_row "Fedora, openSUSE")
  grep -q "Qt $qt and glibc $glibc or later" <<<"$row" ||
    fail "the .rpm needs Qt $qt and glibc $glibc; the README's Fedora row says otherwise"
fi

# The workflow, read against the schema of GitHub Actions workflows.
qm_require node
qm_workflow_tools
for workflow in .github/workflows/*.yml; do
  "$qm_workflow_tools_dir/node_modules/.bin/action-validator" "$workflow" >/dev/null || fail "$workflow does not validate"
done

if [ "$failures" -gt 0 ]; then
  echo "release: $failures checks failed" >&2
  exit 1
fi
echo "release: all checks passed ($(cd "$dir" && ls -1 | wc -l) files)"
