#!/usr/bin/env bash
# Starts (or stops) a private MariaDB server and a private Firebird 3 server on loopback for the
# tests: own data folders under $ZELK_TEST_DIR, own ports, no system service manager. The Firebird
# server gets a root of its own (firebird.conf, security database with its own SYSDBA password,
# lock folder), so runs with different folders and ports never share a file. Each server is
# stopped by its own process id.
set -euo pipefail
dir=${ZELK_TEST_DIR:-/tmp/zelk-test}
mport=${ZELK_TEST_MARIADB_PORT:-33306}
fport=${ZELK_TEST_FIREBIRD_PORT:-33050}
# Where the Firebird package keeps its plugins, messages and character sets.
fblib=${ZELK_FIREBIRD_LIB:-$(find /usr/lib -maxdepth 3 -type d -path '*/firebird/3.0' | head -1)}

wait_for() { # what, command...
    local what=$1; shift
    for _ in $(seq 1 120); do "$@" >/dev/null 2>&1 && return 0; sleep 0.5; done
    echo "$what did not start" >&2; return 1
}

# The server behind a pid file, only while that process is still the server that wrote it: process
# ids come round again, and a stale file must never make the script stop or skip another program.
server_pid() { # pid file
    local pid mark
    [ -f "$1" ] || return 1
    pid=$(cat "$1")
    case "$1" in
        */mariadb/pid) mark="--datadir=$dir/mariadb/data" ;;
        *) mark="-p $fport" ;;
    esac
    [ -n "$pid" ] && tr '\0' ' ' 2>/dev/null <"/proc/$pid/cmdline" | grep -qF -- "$mark" || return 1
    echo "$pid"
}
running() { server_pid "$1" >/dev/null; }

# Runs a server in place of the calling subshell, holding nothing open that its caller had beyond
# the three standard streams: a server outlives this script, and one left behind by a caller that
# was killed must never hold that caller's lock (a landing's) or pipe for ever.
serve() { # command...
    local fd
    for fd in /proc/self/fd/*; do
        fd=${fd##*/}
        if [ "$fd" -gt 2 ]; then eval "exec $fd>&-"; fi
    done
    exec "$@"
}

run_mariadb() { # on the data folder made by start_mariadb
    local d=$dir/mariadb
    (serve mariadbd --no-defaults --user=root --datadir="$d/data" --socket="$d/sock" \
        --port="$mport" --bind-address=127.0.0.1 --pid-file="$d/pid" --skip-log-bin \
        --innodb-flush-log-at-trx-commit=0 --innodb-doublewrite=0 --innodb-buffer-pool-size=256M \
        --max-connections=500 --character-set-server=utf8mb4) >>"$d/server.log" 2>&1 &
    wait_for "MariaDB" mariadb --no-defaults --socket="$d/sock" -uroot -e "select 1" ||
        { tail -n 20 "$d/server.log" >&2; return 1; }
}

# A server found dead is started afresh; the log of the one that died is kept beside it, for a
# crash report must outlive the restart.
keep_log() { # server folder
    if [ -s "$1/server.log" ]; then cp "$1/server.log" "$1.previous.log"; fi
}

start_mariadb() {
    local d=$dir/mariadb
    if running "$d/pid"; then return 0; fi
    keep_log "$d"
    rm -rf "$d"; mkdir -p "$d"
    mariadb-install-db --no-defaults --datadir="$d/data" --user=root \
        --auth-root-authentication-method=socket --skip-test-db >"$d/install.log" 2>&1
    run_mariadb
    mariadb --no-defaults --socket="$d/sock" -uroot <<SQL
CREATE USER IF NOT EXISTS 'zelktest'@'127.0.0.1' IDENTIFIED BY 'zelktest';
CREATE USER IF NOT EXISTS 'zelktest'@'localhost' IDENTIFIED BY 'zelktest';
GRANT ALL PRIVILEGES ON *.* TO 'zelktest'@'127.0.0.1' WITH GRANT OPTION;
GRANT ALL PRIVILEGES ON *.* TO 'zelktest'@'localhost' WITH GRANT OPTION;
SQL
}

# The server's own root: the package's plugins and messages, its own configuration and security
# database. The SYSDBA password is new for every start and kept, for the tests, in
# firebird/sysdba.password (ISC_USER and ISC_PASSWORD, readable by root only).
make_firebird_root() {
    local d=$1 root=$1/root
    mkdir -p "$root"
    for f in firebird.msg intl plugins lib UDF plugins.conf fbtrace.conf; do
        [ -e "$fblib/$f" ] && ln -s "$(readlink -f "$fblib/$f")" "$root/$f"
    done
    cat >"$root/firebird.conf" <<CONF
RemoteServicePort = $fport
RemoteBindAddress = 127.0.0.1
SecurityDatabase = $root/security3.fdb
CONF
    echo "security.db = $root/security3.fdb" >"$root/databases.conf"
    local password
    password=$(head -c 32 /dev/urandom | base64 | tr -dc 'A-Za-z0-9' | head -c 20)
    # Embedded, as root, before the server runs: the new security database and its SYSDBA.
    FIREBIRD=$root FIREBIRD_LOCK=$d/lock isql-fb -q -user SYSDBA >"$d/security.log" 2>&1 <<SQL
create database '$root/security3.fdb';
create user SYSDBA password '$password' using plugin Srp;
commit;
quit;
SQL
    (umask 077; printf 'ISC_USER=SYSDBA\nISC_PASSWORD="%s"\n' "$password" >"$d/sysdba.password")
}

start_firebird() {
    local d=$dir/firebird
    if running "$d/pid"; then return 0; fi
    keep_log "$d"
    rm -rf "$d"; mkdir -p "$d/data" "$d/lock"
    make_firebird_root "$d"
    chown -R firebird:firebird "$d/data" "$d/lock" "$d/root"
    run_firebird
}

run_firebird() { # on the root and data folder made by start_firebird
    local d=$dir/firebird
    # The subshell and setpriv run the server in place, so the process id below is the server's own.
    (export FIREBIRD=$d/root FIREBIRD_LOCK=$d/lock
        serve setpriv --reuid=firebird --regid=firebird --init-groups -- \
            /usr/sbin/firebird -p "$fport") >>"$d/server.log" 2>&1 &
    echo $! >"$d/pid"
    # shellcheck disable=SC1091
    . "$d/sysdba.password"
    local probe="$d/data/probe.fdb"
    wait_for "Firebird" bash -c "echo \"create database '127.0.0.1/$fport:$probe' user '$ISC_USER' password '$ISC_PASSWORD'; drop database;\" | isql-fb -q" ||
        { tail -n 20 "$d/server.log" >&2; return 1; }
}

stop_server() { # pid file
    local f=$1 pid
    pid=$(server_pid "$f") || { rm -f "$f"; return 0; }
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 60); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.5; done
    kill -9 "$pid" 2>/dev/null || true
    # Gone only once the kernel has reaped it: a caller may check right after.
    for _ in $(seq 1 40); do kill -0 "$pid" 2>/dev/null || return 0; sleep 0.25; done
}

stop_all() {
    stop_server "$dir/mariadb/pid"
    stop_server "$dir/firebird/pid"
}

# Stops one server and starts it again on the same data (the tests of a lost connection).
restart() { # mariadb|firebird
    case "$1" in
        mariadb) stop_server "$dir/mariadb/pid"; run_mariadb ;;
        firebird) stop_server "$dir/firebird/pid"; run_firebird ;;
        *) echo "usage: $0 restart mariadb|firebird" >&2; return 2 ;;
    esac
}

case "${1:-start}" in
    start) start_mariadb; start_firebird; echo "test servers ready: MariaDB :$mport, Firebird :$fport" ;;
    stop) stop_all ;;
    restart) restart "${2:-}" ;;
    *) echo "usage: $0 start|stop|restart mariadb|firebird" >&2; exit 2 ;;
esac
