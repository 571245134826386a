#!/usr/bin/env bash
# Installs what is missing, builds, packs the sample issue and starts the reader.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
orm_install_missing "${ORM_PACKAGES[@]}"
orm_build
exec "$top/build/ormnews" -C "$top/build/issue" "$@"
