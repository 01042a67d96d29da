# Shared by the scripts in this folder: installing the Debian packages a script needs.
# shellcheck shell=bash

# The packages of each job, by the name the scripts ask for.
qm_packages() {
  case "$1" in
    build) echo "cmake g++ make pkgconf nlohmann-json3-dev" ;;
    test) echo "libgtest-dev libgmock-dev googletest libbenchmark-dev clang libclang-rt-dev time" ;;
    qt) echo "qt6-base-dev qt6-wayland libgl-dev libfontconfig-dev" ;;
    gui-test) echo "xvfb xauth xclip xdotool x11-utils imagemagick-6.q16 libx11-dev" ;;
    windows) echo "g++-mingw-w64-i686 googletest file" ;;
    wine) echo "wine wine32" ;;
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
  apt-get update -qq
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" >&2
}

qm_jobs() { nproc 2>/dev/null || echo 2; }
