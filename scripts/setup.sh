#!/usr/bin/env bash
# Shared set-up of run.sh and test.sh: install the Debian packages that are
# missing, configure, build into build/ and pack the sample issue. Where
# emscripten is installed, the build also makes the web page and the
# headless reader for node in build/web (scripts/web-build.sh).
set -euo pipefail

ORM_PACKAGES=(
  cmake g++ pkg-config ninja-build googletest libgtest-dev libgmock-dev libbenchmark-dev
  libsdl2-dev libx11-dev libxext-dev libchafa-dev libx86emu-dev nasm libfreetype-dev xfonts-terminus-dos
  libpng-dev libtomlplusplus-dev libcli11-dev libicu-dev nlohmann-json3-dev libvterm-dev
)
# The real terminals the terminal host is tested on, what screenshots them
# and reads the window's clipboard, the window manager the window is shown
# full screen under (and xprop, which the benchmark asks whether it is up),
# and the monospace faces the terminals draw with; what the install tests
# check the desktop entry, render the manual pages and load the completion with;
# what builds the Debian package and checks it and its metainfo;
# the compiler and library the fuzz targets are built with; the web build and
# its browser (needed by the tests and by run.sh --host=web).
ORM_WEB_PACKAGES=(emscripten binaryen nodejs chromium)
ORM_TEST_PACKAGES=(
  dosbox xvfb xdotool xclip openbox x11-utils tmux screen xterm kitty mlterm alacritty x11-apps imagemagick
  fontconfig fonts-dejavu-core fonts-noto-mono
  desktop-file-utils man-db groff-base bash-completion
  debhelper dpkg-dev fakeroot lintian appstream
  clang-16 libfuzzer-16-dev "${ORM_WEB_PACKAGES[@]}"
)

orm_install_missing() {
  local missing=()
  for package in "$@"; do
    dpkg -s "$package" >/dev/null 2>&1 || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local sudo=()
  if [ "$(id -u)" -ne 0 ]; then
    if command -v sudo >/dev/null 2>&1; then
      sudo=(sudo)
    else
      echo "ormnews needs these Debian packages: ${missing[*]}" >&2
      echo "Install them as root (apt-get install ${missing[*]}) and run this again." >&2
      exit 1
    fi
  fi
  echo "Installing ${missing[*]}" >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -q >&2
  "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -q "${missing[@]}" >&2
}

# The npm modules the page's tests run in the browser (axe-core), pinned in
# tests/web/package.json, into build/npm; only when they are missing.
orm_install_test_modules() {
  local top
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local want
  want=$(sed -n 's/.*"axe-core": *"\([^"]*\)".*/\1/p' "$top/tests/web/package.json")
  local have=""
  [ -f "$top/build/npm/node_modules/axe-core/package.json" ] &&
    have=$(sed -n 's/^ *"version": *"\([^"]*\)".*/\1/p' "$top/build/npm/node_modules/axe-core/package.json" | head -1)
  [ "$have" = "$want" ] && return 0
  echo "Installing the npm modules of the page's tests" >&2
  mkdir -p "$top/build/npm"
  cp "$top/tests/web/package.json" "$top/build/npm/package.json"
  (cd "$top/build/npm" && npm install --no-audit --no-fund --no-package-lock >&2)
}

# orm_build [TARGET...]: builds the targets named (and what they need), or
# everything: the tests, fuzz targets, benchmarks and, with emscripten, the
# web page.
orm_build() {
  local top
  top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  local generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  if [ ! -f "$top/build/CMakeCache.txt" ]; then
    cmake -S "$top" -B "$top/build" "${generator[@]}" >&2
  fi
  local targets=()
  [ $# -gt 0 ] && targets=(--target "$@" ormtool)
  cmake --build "$top/build" --parallel "$(nproc)" "${targets[@]}" >&2
  mkdir -p "$top/build/issue"
  "$top/build/tools/ormtool/ormtool" pack "$top/issue" -o "$top/build/issue/NEWS0009.ORM" >&2
}

