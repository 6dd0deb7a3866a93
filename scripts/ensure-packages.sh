# shellcheck shell=bash
# Sourced by ./run and ./test: makes sure the Debian 12 packages Sorine needs are installed.
# Installs what is missing when run as root; otherwise names the missing packages and fails.

# Build tools, Qt 6 Widgets, libpng for the PNG export, test and benchmark libraries, the Japanese
# UI font, the tools for end-to-end runs and screenshots (Xvfb, xdotool, xdpyinfo, ImageMagick,
# and openbox to run them under a window manager), the accessibility bus and its Python client
# for reading the windows as a screen reader does, libxcb for the start-up benchmark, libSM
# for the small session manager of the recovery test, the SVG
# renderer that draws the application icon and that the export tests use, the desktop-file
# checkers of the install test, clang for the fuzzer, clang-format and pmccabe for the
# layout and complexity checks of ./test, and ccache, which keeps the compiled files of every
# build tree, so that a rebuild of unchanged sources is nearly free.
SORINE_PACKAGES=(
  g++ cmake ninja-build pkg-config
  qt6-base-dev qt6-base-dev-tools libgl-dev qt6-qpa-plugins qt6-translations-l10n
  libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fonts-ipafont-gothic
  xvfb xdotool x11-utils imagemagick openbox libxcb1-dev libsm-dev
  python3-pyatspi at-spi2-core dbus-daemon dbus-bin
  librsvg2-bin desktop-file-utils appstream shared-mime-info libglib2.0-bin
  clang libclang-rt-14-dev
  clang-format pmccabe ccache
  git ca-certificates
)

# Prints the packages of SORINE_PACKAGES that are not installed, space separated. One dpkg-query
# answers for all of them; a package it does not know is simply absent from its answer.
sorine_missing_packages() {
  local -A installed=()
  local pkg status
  while read -r pkg status; do
    # The status's second letter is the package's state: "i" for installed.
    [[ $status == ?i* ]] && installed[$pkg]=1
  done < <(dpkg-query -W -f='${Package} ${db:Status-Abbrev}\n' "${SORINE_PACKAGES[@]}" 2>/dev/null)
  local missing=()
  for pkg in "${SORINE_PACKAGES[@]}"; do
    [[ -n ${installed[$pkg]:-} ]] || missing+=("$pkg")
  done
  echo "${missing[*]}"
}

# The list of packages found installed by the last check, kept in the build tree. dpkg rewrites
# its status file whenever it installs or removes a package, so while that file is older than
# this record and the list is the same, the answer cannot have changed and dpkg-query is not
# asked again.
SORINE_PACKAGES_FOUND=build/.packages-found
sorine_packages_found_before() {
  local listed
  [[ -f $SORINE_PACKAGES_FOUND && $SORINE_PACKAGES_FOUND -nt /var/lib/dpkg/status ]] &&
    IFS= read -r listed <"$SORINE_PACKAGES_FOUND" && [[ $listed == "${SORINE_PACKAGES[*]}" ]]
}

sorine_ensure_packages() {
  if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "error: dpkg-query and apt-get not found; Sorine builds on Debian 12." >&2
    return 1
  fi
  sorine_packages_found_before && return 0
  local missing
  missing=$(sorine_missing_packages)
  if [[ -z $missing ]]; then
    [[ -d ${SORINE_PACKAGES_FOUND%/*} ]] && echo "${SORINE_PACKAGES[*]}" >"$SORINE_PACKAGES_FOUND"
    return 0
  fi

  local install="apt-get install -y --no-install-recommends $missing"
  if ((EUID != 0)); then
    echo "error: these Debian packages are missing: $missing" >&2
    echo "Install them as root, then run this again:" >&2
    echo "  sudo apt-get update && sudo DEBIAN_FRONTEND=noninteractive $install" >&2
    return 1
  fi
  echo "== Installing missing packages: $missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -q || return 1
  # shellcheck disable=SC2086  # $missing is a list of words
  apt-get install -q -y --no-install-recommends $missing </dev/null || return 1
  missing=$(sorine_missing_packages)
  if [[ -n $missing ]]; then
    echo "error: still missing after apt-get install: $missing" >&2
    return 1
  fi
}
