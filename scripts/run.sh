#!/usr/bin/env bash
# Installs what is needed, builds Zelk and starts it on a local embedded Firebird database.
# First run: the database file is made in the user's data folder, its tables are created and a
# connection file pointing to it is written beside the program.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${ZELK_BUILD_DIR:-$root/build}
"$root/scripts/install-deps.sh"
ZELK_BUILD_DIR=$build ZELK_TARGETS="zelk zelk-inrichten" "$root/scripts/build.sh"

data=${XDG_DATA_HOME:-$HOME/.local/share}/zelk
database=$data/zelk.fdb
mkdir -p "$data"
if [ ! -f "$database" ]; then
    echo "create database '$database' user 'SYSDBA' page_size 8192 default character set UTF8; quit;" \
        | isql-fb -q
fi
"$build/zelk-inrichten" "$build/zelk.cfg" "$database"

if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
    echo "No display: Zelk runs invisibly under xvfb-run; Ctrl+C ends it."
    # Ctrl+C reaches the script alone and is passed on to Zelk, which then closes the orderly
    # way; the virtual display, in a session of its own, stays up until Zelk has finished.
    # Zelk's process id is known only once it has started: a Ctrl+C that comes earlier is kept
    # and passed on as soon as it is known, so whenever it comes, Zelk does not outlive it.
    pidfile=$(mktemp)
    stop=0
    passed=0
    pass_on() {
        local zelk
        zelk=$(cat "$pidfile")
        [ "$passed" = 0 ] && [ -n "$zelk" ] || return 0
        passed=1
        kill -TERM "$zelk" 2>/dev/null || true
    }
    trap 'stop=1; pass_on' INT TERM HUP
    setsid -w xvfb-run -a -s "-screen 0 1280x800x24" \
        bash -c 'echo $$ >"$0"; exec "$@"' "$pidfile" "$build/zelk" "$@" &
    runner=$!
    while [ ! -s "$pidfile" ] && kill -0 "$runner" 2>/dev/null; do
        sleep 0.1 || true # a Ctrl+C ends the sleep too
    done
    [ "$stop" = 0 ] || pass_on
    status=0
    # A signal interrupts the wait; the last wait gives Zelk's own exit status.
    while kill -0 "$runner" 2>/dev/null; do
        status=0
        wait "$runner" || status=$?
    done
    rm -f "$pidfile"
    exit "$status"
fi
exec "$build/zelk" "$@"
