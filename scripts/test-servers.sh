#!/usr/bin/env bash
# Starts (or stops) a private MariaDB server and a private Firebird 3 server on loopback for the
# tests: own data folders under $ZELK_TEST_DIR, own ports, no system service manager.
set -euo pipefail
dir=${ZELK_TEST_DIR:-/tmp/zelk-test}
mport=${ZELK_TEST_MARIADB_PORT:-33306}
fport=${ZELK_TEST_FIREBIRD_PORT:-33050}

wait_for() { # what, command...
    local what=$1; shift
    for _ in $(seq 1 120); do "$@" >/dev/null 2>&1 && return 0; sleep 0.5; done
    echo "$what did not start" >&2; return 1
}

start_mariadb() {
    local d=$dir/mariadb
    if [ -f "$d/pid" ] && kill -0 "$(cat "$d/pid")" 2>/dev/null; then return 0; fi
    rm -rf "$d"; mkdir -p "$d"
    mariadb-install-db --no-defaults --datadir="$d/data" --user=root \
        --auth-root-authentication-method=socket --skip-test-db >"$d/install.log" 2>&1
    mariadbd --no-defaults --user=root --datadir="$d/data" --socket="$d/sock" \
        --port="$mport" --bind-address=127.0.0.1 --pid-file="$d/pid" --skip-log-bin \
        --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --innodb-buffer-pool-size=256M \
        --max-connections=500 --character-set-server=utf8mb4 >"$d/server.log" 2>&1 &
    wait_for "MariaDB" mariadb --no-defaults --socket="$d/sock" -uroot -e "select 1"
    mariadb --no-defaults --socket="$d/sock" -uroot <<SQL
CREATE USER IF NOT EXISTS 'zelktest'@'127.0.0.1' IDENTIFIED BY 'zelktest';
CREATE USER IF NOT EXISTS 'zelktest'@'localhost' IDENTIFIED BY 'zelktest';
GRANT ALL PRIVILEGES ON *.* TO 'zelktest'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'zelktest'@'localhost' WITH GRANT OPTION;
SQL
}

start_firebird() {
    local d=$dir/firebird
    if [ -f "$d/pid" ] && kill -0 "$(cat "$d/pid")" 2>/dev/null; then return 0; fi
    rm -rf "$d"; mkdir -p "$d/data" "$d/lock"
    chown -R firebird:firebird "$d"
    runuser -u firebird -- /usr/sbin/firebird -p "$fport" -el "$d/lock" >"$d/server.log" 2>&1 &
    echo $! >"$d/pid"
    # shellcheck disable=SC1091
    . /etc/firebird/3.0/SYSDBA.password
    local probe="$d/data/probe.fdb"
    wait_for "Firebird" bash -c "echo \"create database '127.0.0.1/$fport:$probe' user '$ISC_USER' password '$ISC_PASSWORD'; drop database;\" | isql-fb -q"
}

stop_all() {
    for f in "$dir/mariadb/pid" "$dir/firebird/pid"; do
        if [ -f "$f" ]; then kill "$(cat "$f")" 2>/dev/null || true; fi
    done
    sleep 1
    pkill -f "firebird -p $fport" 2>/dev/null || true
}

case "${1:-start}" in
    start) start_mariadb; start_firebird; echo "test servers ready: MariaDB :$mport, Firebird :$fport" ;;
    stop) stop_all ;;
    *) echo "usage: $0 start|stop" >&2; exit 2 ;;
esac
