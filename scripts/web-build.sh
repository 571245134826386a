#!/usr/bin/env bash
# The web build's second stage, run by the native build (cmake/95-web.cmake)
# once the generated sources are there: fetches the C libraries' sources,
# packs the sample issue the page carries, configures build/web with
# emscripten and builds it.
#   web-build.sh NATIVE_BUILD_DIR ORMTOOL
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
native=$1
ormtool=$2
web="$native/web"
source "$top/scripts/web-sources.sh"
orm_fetch_web_sources "$native/web-sources"
mkdir -p "$native/web-issue"
"$ormtool" pack "$top/issue" -o "$native/web-issue/NEWS0009.ORM"
# emscripten's tools need Debian's node modules, which node does not look
# for by itself.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Flags in the environment are the native compiler's (a package build's
# hardening among them: a stack protector WebAssembly has no runtime for).
unset CFLAGS CXXFLAGS CPPFLAGS LDFLAGS
if [ ! -f "$web/CMakeCache.txt" ]; then
  generator=()
  command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
  # emcmake would run node with a flag that newer node refuses.
  emcmake cmake -S "$top/cmake/web" -B "$web" "${generator[@]}" \
    "-DCMAKE_CROSSCOMPILING_EMULATOR=$(command -v node)" \
    "-DORM_NATIVE_BUILD_DIR=$native" "-DORM_WEB_SOURCES_DIR=$native/web-sources" \
    "-DORM_SAMPLE_ISSUE=$native/web-issue/NEWS0009.ORM"
fi
cmake --build "$web"
