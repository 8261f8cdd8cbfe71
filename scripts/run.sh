#!/usr/bin/env bash
# Installs what is needed, builds Zelk and starts it on a local embedded Firebird database.
# First run: the database file is made in the user's data folder, its tables are created and a
# connection file pointing to it is written beside the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
ZELK_BUILD_DIR=$build "$root/scripts/build.sh"

data=${XDG_DATA_HOME:-$HOME/.local/share}/zelk
database=$data/zelk.fdb
mkdir -p "$data"
if [ ! -f "$database" ]; then
    echo "create database '$database' user 'SYSDBA' page_size 8192 default character set UTF8; quit;" \
        | isql-fb -q
fi
"$build/zelk-inrichten" "$build/zelk.cfg" "$database"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    exec xvfb-run -a -s "-screen 0 1280x800x24" "$build/zelk" "$@"
fi
exec "$build/zelk" "$@"
