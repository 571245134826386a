#!/usr/bin/env bash
# The suite's line and branch coverage: builds SOURCE into BUILD with
# clang's source-based coverage, runs every test there with each process's
# counters mapped to a file as they change (so that a reader ended by a
# signal counts too), merges the counts of every binary and prints a table
# per folder of src/ and tools/; the report in HTML goes to BUILD/html.
#   scripts/coverage.sh SOURCE BUILD [ctest options]
# ORM_JOBS sets how many jobs build and test at once (all cores by default).
set -euo pipefail
source_dir=$(cd "$1" && pwd)
# Absolute: the tests run in folders of their own.
build=$(mkdir -p "$2" && cd "$2" && pwd)
shift 2
jobs=${ORM_JOBS:-$(nproc)}
clang=${ORM_COVERAGE_CLANG:-clang++-16}
profdata=${ORM_LLVM_PROFDATA:-llvm-profdata-16}
cov=${ORM_LLVM_COV:-llvm-cov-16}

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
# The build leaves out the web page and the fuzz targets, whose code is not
# built by clang with coverage (cmake/40-fuzz.cmake, cmake/95-web.cmake).
cmake -S "$source_dir" -B "$build" "${generator[@]}" -DCMAKE_CXX_COMPILER="$clang" -DORM_COVERAGE=ON >/dev/null
# What the build-time generators count is no test's.
LLVM_PROFILE_FILE="$build/build-time/%m.profraw" cmake --build "$build" --parallel "$jobs"

profiles=$build/profiles
rm -rf "$profiles" "$build/html"
mkdir -p "$profiles"
# The tests that run the reader as another user count too: that user may
# make files here and write those the tests' own user made.
chmod 1777 "$profiles"
# %c: counters mapped to the file as they change; %4m: a pool of four files
# per binary, merged as processes end.
status=0
(cd "$build" && umask 000 && LLVM_PROFILE_FILE="$profiles/%c%4m.profraw" ctest -j"$jobs" --timeout 600 "$@") || status=$?
[ "$status" -eq 0 ] || echo "coverage: some tests failed (status $status); the figures count what ran" >&2

"$profdata" merge -sparse -o "$build/suite.profdata" "$profiles"/*.profraw
objects=()
for binary in ormnews ormnews_checked tools/ormtool/ormtool tests/ormtests tests/terminal_probe; do
  [ -x "$build/$binary" ] && objects+=(-object "$build/$binary")
done
ignore='/usr/|/tests/|/build[^/]*/|/generated/'
"$cov" export -summary-only -instr-profile="$build/suite.profdata" -ignore-filename-regex="$ignore" \
  "${objects[@]:1}" > "$build/summary.json"
"$cov" show -format=html -show-branches=count -output-dir="$build/html" -instr-profile="$build/suite.profdata" \
  -ignore-filename-regex="$ignore" "${objects[@]:1}"
python3 "$source_dir/scripts/coverage_table.py" "$source_dir" "$build/summary.json"
echo "coverage: the report is $build/html/index.html" >&2
exit "$status"
