#!/usr/bin/env bash
# Two sets of test servers, each with its own folder and ports, started side by side: both answer
# logins, neither knows the other's Firebird password, and each stops by its own process ids
# without touching the other. CTest runs it; it needs root (the servers run as their own users).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
[ "$(id -u)" -eq 0 ] || { echo "needs root"; exit 77; }

# shellcheck source=free-port.sh
. "$root/scripts/free-port.sh"

a=$(mktemp -d /tmp/zelk-servers-a.XXXXXX)
b=$(mktemp -d /tmp/zelk-servers-b.XXXXXX)
chmod 755 "$a" "$b" # the servers run as their own users
servers() { # folder, mariadb port, firebird port, start|stop
    ZELK_TEST_DIR=$1 ZELK_TEST_MARIADB_PORT=$2 ZELK_TEST_FIREBIRD_PORT=$3 \
        "$root/scripts/test-servers.sh" "$4"
}
free_port; ma=$port; free_port; fa=$port; free_port; mb=$port; free_port; fb=$port
cleanup() {
    servers "$a" "$ma" "$fa" stop || true
    servers "$b" "$mb" "$fb" stop || true
    rm -rf "$a" "$b"
}
trap cleanup EXIT

# The first set starts while its caller holds a lock, as a landing does: no server may hold it
# on (one left behind would keep it for ever).
lock=$a/caller.lock
exec 9>"$lock"
flock 9
servers "$a" "$ma" "$fa" start
exec 9>&-
servers "$b" "$mb" "$fb" start

fail() { echo "FAIL: $*" >&2; exit 1; }
flock -n "$lock" true || fail "a server holds the lock its caller held when it started"
mariadb_login() { # port
    mariadb --no-defaults -h127.0.0.1 -P"$1" -uzelktest -pzelktest -N -e "select 1" 2>&1
}
firebird_login() { # folder of the password, folder of the server, port
    (
        # shellcheck disable=SC1091
        . "$1/firebird/sysdba.password"
        echo "create database '127.0.0.1/$3:$2/firebird/data/login.fdb' user '$ISC_USER' password '$ISC_PASSWORD';
              select 'ingelogd' from rdb\$database; drop database;" | isql-fb -q 2>&1
    )
}

# Answers are taken whole before grep (in a pipe, grep -q may end the writer by SIGPIPE), and a
# refused login is an answer too.
for s in "$a $ma $fa" "$b $mb $fb"; do
    read -r dir mport fport <<<"$s"
    [ "$(mariadb_login "$mport")" = 1 ] || fail "MariaDB on $mport does not answer"
    answer=$(firebird_login "$dir" "$dir" "$fport" || true)
    grep -q ingelogd <<<"$answer" || fail "Firebird on $fport does not answer: $answer"
done
# Each Firebird server has its own security database.
answer=$(firebird_login "$a" "$b" "$fb" || true)
if grep -q ingelogd <<<"$answer"; then
    fail "Firebird on $fb admits the SYSDBA password of the other server"
fi

# Stopping one set leaves the other running.
pids_a="$(cat "$a/mariadb/pid") $(cat "$a/firebird/pid")"
pids_b="$(cat "$b/mariadb/pid") $(cat "$b/firebird/pid")"
servers "$a" "$ma" "$fa" stop
for pid in $pids_a; do
    ! kill -0 "$pid" 2>/dev/null || fail "server $pid of the first set still runs"
done
for pid in $pids_b; do kill -0 "$pid" 2>/dev/null || fail "server $pid of the second set stopped"; done
answer=$(firebird_login "$b" "$b" "$fb" || true)
grep -q ingelogd <<<"$answer" || fail "Firebird on $fb stopped answering: $answer"
echo "both sets of test servers answered logins side by side"
