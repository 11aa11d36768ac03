#!/usr/bin/env bash
# Starts a private PostgreSQL server on 127.0.0.1 for the history tests (its own
# data folder and port, apart from any system cluster) and prints the URL of its
# test database on standard output. Idempotent: a server already running there
# is reused. scripts/stop-postgres.sh stops it.
set -euo pipefail

dir=${WIFITICKETER_PG_DIR:-/tmp/wifiticketer-pg}
port=${WIFITICKETER_PG_PORT:-55432}
bin=$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)
[ -n "$bin" ] || { echo "start-postgres: PostgreSQL is not installed" >&2; exit 1; }

# The server refuses to run as root; root runs it as the postgres user.
as_owner=()
if [ "$(id -u)" -eq 0 ]; then
    as_owner=(runuser -u postgres --)
fi

if [ ! -f "$dir/PG_VERSION" ]; then
    mkdir -p "$dir"
    [ ${#as_owner[@]} -eq 0 ] || chown postgres: "$dir"
    chmod 700 "$dir"
    "${as_owner[@]}" "$bin/initdb" -D "$dir" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$dir.initdb.log"
fi
if ! "${as_owner[@]}" "$bin/pg_ctl" -D "$dir" status >/dev/null 2>&1; then
    "${as_owner[@]}" "$bin/pg_ctl" -D "$dir" -l "$dir/server.log" -w -t 60 \
        -o "-p $port -k $dir -c listen_addresses=127.0.0.1 -c fsync=off" start >/dev/null
fi

psql=("${as_owner[@]}" "$bin/psql" -h 127.0.0.1 -p "$port" -U postgres -v ON_ERROR_STOP=1 -qtA)
if [ "$("${psql[@]}" -c "SELECT 1 FROM pg_roles WHERE rolname = 'wifiticketer'")" != 1 ]; then
    "${psql[@]}" -c "CREATE ROLE wifiticketer LOGIN PASSWORD 'wifiticketer'"
fi
if [ "$("${psql[@]}" -c "SELECT 1 FROM pg_database WHERE datname = 'wifiticketer_test'")" != 1 ]; then
    "${psql[@]}" -c "CREATE DATABASE wifiticketer_test OWNER wifiticketer"
fi
echo "postgresql://wifiticketer:wifiticketer@127.0.0.1:$port/wifiticketer_test"
