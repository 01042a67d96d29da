# Shared by the project's scripts: installing the Debian packages a script needs, the project's version,
# clean-up at exit and a private X server.
# shellcheck shell=bash

# The packages of each job, by the name the scripts ask for.
qm_packages() {
  case "$1" in
    build) echo "cmake g++ make pkgconf nlohmann-json3-dev" ;;
    test) echo "libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-dev time" ;;
    bench) echo "python3 valgrind" ;;
    qt) echo "qt6-base-dev qt6-wayland libgl-dev libfontconfig-dev libxcb1-dev libxcb-xfixes0-dev libwayland-dev libwayland-bin" ;;
    gui-test) echo "xvfb xauth xclip xdotool x11-utils imagemagick-6.q16 libx11-dev libxfixes-dev trayer dbus-daemon" ;;
    a11y-test) echo "at-spi2-core python3-pyatspi dbus-daemon dbus-bin" ;;
    windows) echo "g++-mingw-w64-i686 googletest file nsis zip icoutils python3" ;;
    wine) echo "wine wine32" ;;
    package) echo "lintian desktop-file-utils appstream weston sway wl-clipboard rpm rpmlint" ;;
    # emscripten brings node and binaryen; npm comes with some builds of nodejs, Debian's needs its own.
    web) echo "emscripten"; command -v npm >/dev/null || echo npm ;;
    node) echo "nodejs"; command -v npm >/dev/null || echo npm ;;
    web-test) echo "chromium chromium-driver python3-selenium" ;;
    # The page's other two browsers: Firefox driven over its Marionette socket, WebKitGTK through its
    # WebDriver under selenium.
    browsers) echo "firefox-esr webkit2gtk-driver python3-selenium" ;;
    # A real screen reader, read from its debug log: no speech server is started.
    screen-reader) echo "orca at-spi2-core python3-pyatspi dbus-daemon dbus-bin" ;;
    *) echo "unknown package group $1" >&2; return 1 ;;
  esac
}

# qm_require GROUP...: installs whatever packages of the groups are missing.
# As root it runs apt-get (after apt-get update); as anyone else it names the packages and stops.
qm_require() {
  local missing=() group pkg
  for group in "$@"; do
    for pkg in $(qm_packages "$group"); do
      dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q "install ok installed" || missing+=("$pkg")
    done
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  if [ "$(id -u)" -ne 0 ]; then
    echo "Quillmark needs these Debian packages: ${missing[*]}" >&2
    echo "Install them as root (apt-get install ${missing[*]}) and run this script again." >&2
    exit 1
  fi
  if printf '%s\n' "${missing[@]}" | grep -q ':i386$\|^wine32$'; then
    dpkg --print-foreign-architectures | grep -q i386 || dpkg --add-architecture i386
  fi
  echo "Installing: ${missing[*]}" >&2
  qm_apt update -qq
  DEBIAN_FRONTEND=noninteractive qm_apt install -y -qq "${missing[@]}" >&2
}

# qm_apt ARGS...: apt-get that waits for the package lock while another installation holds it (as one often
# does on a machine's first minutes), saying so, rather than failing at once. DPkg::Lock::Timeout covers
# dpkg's lock; apt-get update's lock of the package lists has no such option, so a refusal naming a lock is
# tried again until the same deadline.
qm_apt_lock_seconds=${QM_APT_LOCK_SECONDS:-600}
qm_apt() {
  local deadline=$((SECONDS + qm_apt_lock_seconds)) errors rc said=""
  errors=$(mktemp)
  while :; do
    rc=0
    apt-get -o DPkg::Lock::Timeout="$qm_apt_lock_seconds" "$@" 2>"$errors" || rc=$?
    cat "$errors" >&2
    if [ "$rc" -ne 0 ] && grep -q "Could not get lock\|Unable to lock" "$errors" && [ "$SECONDS" -lt "$deadline" ]; then
      [ -n "$said" ] || echo "Waiting for the package lock, held by another installation..." >&2
      said=1
      sleep 2
      continue
    fi
    rm -f "$errors"
    return "$rc"
  done
}

qm_jobs() { nproc 2>/dev/null || echo 2; }

# qm_npm_tools DIR PACKAGE@VERSION...: installs npm packages at pinned versions into DIR rather than
# system-wide, once for each set of versions.
qm_npm_tools() {
  local dir=$1
  shift
  local want="$*"
  if [ "$(cat "$dir/installed" 2>/dev/null)" != "$want" ]; then
    echo "Installing $want into $dir" >&2
    mkdir -p "$dir"
    npm install --prefix "$dir" --no-save --no-audit --no-fund --loglevel=error "$@" >&2
    echo "$want" >"$dir/installed"
  fi
}

qm_build_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/build"

# The npm packages of the WebAssembly build, in build/web-tools. binaryen: a newer wasm-opt than Debian's,
# for the programs that link with ASYNCIFY (see cmake/web.cmake); typescript: tsc, which checks the npm
# package's declarations in its test.
qm_web_tools_dir="$qm_build_dir/web-tools"
qm_web_tools() { qm_npm_tools "$qm_web_tools_dir" binaryen@132.0.0 typescript@5.9.3; }

# The checker of the GitHub Actions workflow, which reads it offline against the workflow schema.
qm_workflow_tools_dir="$qm_build_dir/workflow-tools"
qm_workflow_tools() { qm_npm_tools "$qm_workflow_tools_dir" @action-validator/cli@0.6.0; }

# The project's version, read from the one place it is written: the project() line of CMakeLists.txt.
qm_version() {
  sed -n 's/^project(Quillmark VERSION \([0-9.]*\).*/\1/p' "$(dirname "${BASH_SOURCE[0]}")/../CMakeLists.txt"
}

# qm_on_exit COMMAND: runs COMMAND when the script exits, after the commands registered later than it
# (what was set up last is taken down first). It owns the EXIT trap; scripts do not set their own.
qm_exit_commands=()
qm_on_exit() {
  qm_exit_commands+=("$1")
  trap qm_run_exit_commands EXIT
}
qm_run_exit_commands() {
  local i
  for ((i = ${#qm_exit_commands[@]} - 1; i >= 0; i--)); do eval "${qm_exit_commands[i]}" || true; done
}

# qm_start_xvfb: starts a private Xvfb, which picks a free display itself and writes its number to the
# descriptor of -displayfd once it accepts clients; exports DISPLAY for it (and no Wayland display) and
# stops it when the script exits. Stops the script with the server's own messages if it does not start.
qm_start_xvfb() {
  local dir pid
  dir=$(mktemp -d /tmp/quillmark-xvfb.XXXXXX)
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/log" &
  pid=$!
  qm_on_exit "kill $pid 2>/dev/null; wait $pid 2>/dev/null; rm -rf '$dir'"
  for _ in $(seq 200); do
    grep -q . "$dir/display" 2>/dev/null && break
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.05
  done
  if ! grep -q . "$dir/display" 2>/dev/null; then
    echo "Xvfb did not start a private X server:" >&2
    cat "$dir/log" >&2
    exit 1
  fi
  export DISPLAY=":$(head -n1 "$dir/display")"
  unset WAYLAND_DISPLAY
}
