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
export ZELK_TEST_FREEZE_OK=1 QT_QPA_PLATFORM=offscreen

# The cases of one server kind that did not pass in a run's output: failed, or never reached
# because the run hung and was ended.
not_passed() { # kind output
    "$tests" --gtest_list_tests --gtest_filter="*BevrorenServerTest*/$1" |
        awk '/^[^ ]/ { suite = $1; next } { print suite $1 }' |
        while read -r case; do
            grep -qF -e "[       OK ] $case (" -e "[  SKIPPED ] $case (" "$2" || echo "$case"
        done | paste -sd: -
}

# Each server kind's cases wait on their own server, so the two kinds run side by side. A run
# that hangs is ended after its limit; a case that failed, or was never reached because the run
# hung, runs once more, alone, and is named: a freeze that lands at an unlucky moment under a loaded
# machine must neither hide behind a time-out nor pass unnoticed. A run that crashed (any other
# signal, or a failing exit status after every case passed) fails, whatever a second try does.
kinds=(MariaDB Firebird)
declare -A runs codes
for kind in "${kinds[@]}"; do
    timeout --signal=KILL 500 "$tests" --gtest_filter="*BevrorenServerTest*/$kind" \
        >"$dir/$kind.out" 2>&1 &
    runs[$kind]=$!
done
for kind in "${kinds[@]}"; do
    code=0
    wait "${runs[$kind]}" || code=$?
    codes[$kind]=$code
done
cat "$dir/MariaDB.out" "$dir/Firebird.out"
thaw() { # A run ended while its server was frozen leaves it frozen.
    for f in "$dir/mariadb/pid" "$dir/firebird/pid"; do
        [ -f "$f" ] && kill -CONT "$(cat "$f")" 2>/dev/null || true
    done
}
thaw
killed=$((128 + 9)) # ended by the limit above
status=0
for kind in "${kinds[@]}"; do
    code=${codes[$kind]}
    left=$(not_passed "$kind" "$dir/$kind.out")
    if [ "$code" -gt 128 ] && [ "$code" -ne "$killed" ]; then
        echo "FrozenServer: the $kind run crashed (signal $((code - 128)))"
        status=1
    elif [ "$code" -ne 0 ] && [ -z "$left" ]; then
        echo "FrozenServer: the $kind run ended with status $code after every case passed"
        status=1
    fi
    [ -n "$left" ] || continue
    echo "FrozenServer: did not pass at the first try (status $code), once more alone: $left"
    code=0
    timeout --signal=KILL 500 "$tests" --gtest_filter="$left" || code=$?
    thaw
    if [ "$code" -eq 0 ]; then
        echo "FrozenServer: passed only at the second try: $left"
    else
        echo "FrozenServer: failed at the second try too (status $code): $left"
        status=1
    fi
done
exit "$status"
