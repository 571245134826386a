#!/usr/bin/env bash
# The C libraries the web build compiles itself (Debian builds them for no
# WebAssembly target), from Debian's source packages. apt is pointed at a
# private deb-src list made from the system's own deb entries, with lists and
# cache of its own, so the system's configuration stays untouched. Every
# tarball is checked against the SHA-256 its signed .dsc names.
set -euo pipefail

orm_private_apt() {
  local work=$1
  mkdir -p "$work/lists/partial" "$work/cache/archives/partial" "$work/parts"
  : > "$work/sources.list"
  local f
  for f in /etc/apt/sources.list /etc/apt/sources.list.d/*.list; do
    [ -f "$f" ] || continue
    sed -n 's/^[[:space:]]*deb[[:space:]]/deb-src /p' "$f" >> "$work/sources.list"
  done
  : > "$work/parts/own.sources"
  for f in /etc/apt/sources.list.d/*.sources; do
    [ -f "$f" ] || continue
    awk 'BEGIN { RS = ""; ORS = "\n\n" }
         /(^|\n)Types:[^\n]*deb/ { sub(/Types:[^\n]*/, "Types: deb-src"); print }' "$f" \
      >> "$work/parts/own.sources"
  done
  ORM_APT=(apt-get -q -o "Dir::Etc::SourceList=$work/sources.list" -o "Dir::Etc::SourceParts=$work/parts"
    -o "Dir::State::Lists=$work/lists" -o "Dir::Cache=$work/cache" -o Dir::Cache::pkgcache=
    -o Dir::Cache::srcpkgcache= -o APT::Sandbox::User=root)
  "${ORM_APT[@]}" update >&2
}

# The SHA-256 the .dsc gives for a file, or nothing.
orm_dsc_sha256() {
  awk -v name="$2" '/^Checksums-Sha256:/ { on = 1; next } /^[^ ]/ { on = 0 }
                    on && $3 == name { print $1 }' "$1"
}

# Downloads and checks one source package into $dest/$package, unpacked from
# its upstream tarball. A mirror can list a version it does not hold: each
# listed version is tried in turn, newest first.
orm_fetch_source() {
  local package=$1 dest=$2
  [ -f "$dest/$package/.checked" ] && return 0
  local download="$dest/download-$package"
  rm -rf "$download" "$dest/$package"
  mkdir -p "$download"
  local versions version
  versions=$(cd "$download" && "${ORM_APT[@]/apt-get/apt-cache}" showsrc "$package" \
    | awk '/^Version:/ { print $2 }' | sort -urV)
  for version in $versions; do
    rm -f "$download"/*
    if (cd "$download" && "${ORM_APT[@]}" source --download-only --dsc-only "$package=$version" >&2 &&
        "${ORM_APT[@]}" source --download-only --tar-only "$package=$version" >&2); then
      break
    fi
    echo "The source of $package $version could not be fetched; trying an older one." >&2
  done
  local dsc tarball expected actual
  dsc=$(ls "$download"/*.dsc 2>/dev/null | head -n1)
  tarball=$(ls "$download"/*.orig.tar.* 2>/dev/null | head -n1)
  if [ -z "$dsc" ] || [ -z "$tarball" ]; then
    echo "No source of $package could be fetched." >&2
    return 1
  fi
  expected=$(orm_dsc_sha256 "$dsc" "$(basename "$tarball")")
  actual=$(sha256sum "$tarball" | cut -d' ' -f1)
  if [ -z "$expected" ] || [ "$expected" != "$actual" ]; then
    echo "$(basename "$tarball") does not match the SHA-256 in $(basename "$dsc"); not used." >&2
    return 1
  fi
  mkdir -p "$dest/$package"
  tar -xf "$tarball" -C "$dest/$package" --strip-components=1
  touch "$dest/$package/.checked"
  rm -rf "$download"
}

# Fetches what is missing into $1: libx86emu, zlib, libpng.
orm_fetch_web_sources() {
  local dest=$1 package missing=()
  for package in libx86emu zlib libpng1.6; do
    [ -f "$dest/$package/.checked" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  mkdir -p "$dest"
  orm_private_apt "$dest/apt"
  for package in "${missing[@]}"; do orm_fetch_source "$package" "$dest"; done
}
