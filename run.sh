#!/usr/bin/env bash
# Installs what is missing, builds what reading and installing need (the
# reader, ormtool, the sample issue and the icons), packs the sample issue and starts the reader. With
# --host=web it builds the web page too and opens it in the desktop's
# browser, or says where it is when there is no desktop.
set -euo pipefail
top=$(cd "$(dirname "$0")" && pwd)
source "$top/scripts/setup.sh"
if [ "${1:-}" = "--host=web" ]; then
  orm_install_missing "${ORM_PACKAGES[@]}" "${ORM_WEB_PACKAGES[@]}"
  orm_build ormnews orm_sample_issue orm_icons ormnews_web
  page="$top/build/web/ormnews.html"
  if [ ! -f "$page" ]; then
    echo "The web page was not built: emscripten and node are needed (apt-get install ${ORM_WEB_PACKAGES[*]})." >&2
    exit 1
  fi
  # A browser refuses to start as root: root is told where the page is.
  if [ "$(id -u)" -ne 0 ] && { [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; } &&
    command -v xdg-open >/dev/null 2>&1 && xdg-open "$page"; then
    exit 0
  fi
  echo "The page is $page: open it in a browser (it needs no server)."
  exit 0
fi
orm_install_missing "${ORM_PACKAGES[@]}"
orm_build ormnews orm_sample_issue orm_icons
exec "$top/build/ormnews" -C "$top/build/issue" "$@"
