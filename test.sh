#!/usr/bin/env bash
# Installs what is missing, builds, packs the sample issue and runs every test.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
orm_install_missing "${ORM_PACKAGES[@]}" "${ORM_TEST_PACKAGES[@]}"
orm_build
orm_install_test_modules
cd "$top/build"
ctest --output-on-failure --parallel "$(nproc)" "$@"
