#!/usr/bin/env bash
# Freezes a server in the middle of a statement (SIGSTOP), stops and starts it between two
# actions, holds back the answer to a commit and lets it work on a slow statement, and checks what
# the program makes of each: on a private pair of test servers with their own folder and ports, so
# the servers other tests share are never frozen. CTest runs it with the test program as its
# argument; it needs root (the servers run as their own users).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
tests=${1:?usage: $0 path/to/zelk_tests}
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }

# shellcheck source=free-port.sh
. "$root/scripts/free-port.sh"

dir=$(mktemp -d /tmp/zelk-frozen.XXXXXX)
chmod 755 "$dir" # the servers run as their own users
free_port; mport=$port; free_port; fport=$port
export ZELK_TEST_DIR=$dir ZELK_TEST_MARIADB_PORT=$mport ZELK_TEST_FIREBIRD_PORT=$fport
cleanup() {
    status=$?
    # What the servers said, when the run failed.
    [ "$status" -eq 0 ] || tail -n 5 "$dir"/*/*.log 2>/dev/null || true
    # A server left frozen by a failed run must still stop.
    for f in "$dir/mariadb/pid" "$dir/firebird/pid"; do
        [ -f "$f" ] && kill -CONT "$(cat "$f")" 2>/dev/null || true
    done
    "$root/scripts/test-servers.sh" stop || true
    rm -rf "$dir"
}
trap cleanup EXIT

"$root/scripts/test-servers.sh" start
# Each server kind's cases wait on their own server, so the two kinds run side by side.
export ZELK_TEST_FREEZE_OK=1 QT_QPA_PLATFORM=offscreen
"$tests" --gtest_filter='*BevrorenServerTest*/MariaDB' >"$dir/mariadb.out" 2>&1 & mariadb=$!
"$tests" --gtest_filter='*BevrorenServerTest*/Firebird' >"$dir/firebird.out" 2>&1 & firebird=$!
status=0
wait "$mariadb" || status=1
wait "$firebird" || status=1
cat "$dir/mariadb.out" "$dir/firebird.out"
exit "$status"
