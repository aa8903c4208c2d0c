#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing (PostgreSQL among it), builds the extension, starts
# a throwaway PostgreSQL server of its own and runs the extension's tests
# against it: the regression tests (postgres/sql, postgres/expected) through
# pg_regress, and tst_postgres, which holds the extension against the command
# line. The server, its data and the installed files are removed at the end,
# whatever happens. Not part of ./scripts/test.sh: installing PostgreSQL on a
# desktop would start a server at every boot.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

PG_MAJOR=15
pg_packages=("postgresql-$PG_MAJOR" "postgresql-server-dev-$PG_MAJOR" libpq-dev)

# Debian's package starts a cluster of its own when it is installed. The
# tests never use it; one that this script's install started is stopped.
server_was_installed=yes
dpkg-query -W -f='${Status}\n' "postgresql-$PG_MAJOR" 2>/dev/null | grep -q '^install ok installed$' ||
    server_was_installed=no
ensure_packages "${BUILD_PACKAGES[@]}" "${pg_packages[@]}"
if [ "$server_was_installed" = no ] && command -v pg_ctlcluster >/dev/null 2>&1; then
    if pg_lsclusters -h 2>/dev/null | awk -v v="$PG_MAJOR" '$1 == v && $2 == "main" && $4 == "online"' | grep -q .; then
        log "Stopping the cluster that installing postgresql-$PG_MAJOR started"
        pg_ctlcluster "$PG_MAJOR" main stop || true
    fi
fi

PG_CONFIG="/usr/lib/postgresql/$PG_MAJOR/bin/pg_config"
[ -x "$PG_CONFIG" ] || PG_CONFIG="$(command -v pg_config)"
bindir="$("$PG_CONFIG" --bindir)"
pg_regress="$(dirname "$("$PG_CONFIG" --pgxs)")/../test/regress/pg_regress"

BUILD_DIR="$ROOT_DIR/build-postgres"
log "Configuring in $BUILD_DIR"
cmake -S "$ROOT_DIR" -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVALIDADOR_DEVELOPER=ON -DBUILD_TESTING=ON -DVALIDADOR_POSTGRES=ON \
    -DVALIDADOR_PG_CONFIG="$PG_CONFIG"
log "Building the extension, the command line and tst_postgres"
cmake --build "$BUILD_DIR" --parallel "$(nproc 2>/dev/null || echo 2)" \
    --target validador_postgres validador_console tst_postgres

# PostgreSQL refuses to run as root: as root (CI) the server runs as the
# postgres user that the package made, otherwise as the user running this.
work="$(mktemp -d)"
server_user="$(id -un)"
if [ "$(id -u)" -eq 0 ]; then
    server_user=postgres
fi
as_server() {
    if [ "$(id -u)" -eq 0 ]; then
        runuser -u "$server_user" -- "$@"
    else
        "$@"
    fi
}
stop_server() {
    if [ -f "$work/data/postmaster.pid" ]; then
        as_server "$bindir/pg_ctl" -D "$work/data" -m immediate -w stop >/dev/null 2>&1 || true
    fi
    rm -rf "$work"
}
trap stop_server EXIT
chmod 755 "$work"

# The built files go into a folder of the run's own, to which Debian's
# extension_destdir points the server: nothing is written into PostgreSQL's
# folders, and a later install of the package is not shadowed.
log "Installing the extension under $work/dest"
cmake --install "$BUILD_DIR" --component Postgres --prefix "$work/dest/usr" >/dev/null
libdir="$("$PG_CONFIG" --pkglibdir)"
[ -f "$work/dest$libdir/validador.so" ] || {
    log "The install did not put validador.so where the server looks ($libdir)"
    exit 1
}

# No TCP at all: the socket is in the run's own folder, so the port number
# cannot clash with any other server on the machine.
port=5432
mkdir -p "$work/data" "$work/socket" "$work/regress" "$work/log"
cp -r "$ROOT_DIR/postgres/sql" "$ROOT_DIR/postgres/expected" "$work/regress/"
chown -R "$server_user" "$work/data" "$work/socket" "$work/regress" "$work/log"
log "Starting a PostgreSQL $PG_MAJOR server as $server_user"
as_server "$bindir/initdb" -D "$work/data" -U postgres --auth=trust --encoding=UTF8 \
    --locale=C --no-sync >"$work/initdb.log" 2>&1 || { cat "$work/initdb.log"; exit 1; }
cat >>"$work/data/postgresql.conf" <<CONF
listen_addresses = ''
port = $port
unix_socket_directories = '$work/socket'
extension_destdir = '$work/dest'
fsync = off
max_worker_processes = 16
max_parallel_workers = 8
CONF
as_server "$bindir/pg_ctl" -D "$work/data" -l "$work/log/server.log" -W start >/dev/null || {
    cat "$work/log/server.log" >&2
    exit 1
}
ready=no
for _ in $(seq 300); do
    if "$bindir/pg_isready" -q -h "$work/socket" -p "$port"; then
        ready=yes
        break
    fi
    sleep 0.2
done
if [ "$ready" != yes ]; then
    log "The server did not accept connections within 60 s:"
    cat "$work/log/server.log" >&2
    exit 1
fi

# In this order: each starts from a database without the extension.
regression_tests=(types plans copy encodings owner)
status=0
log "pg_regress"
if ! (cd "$work/regress" && as_server "$pg_regress" --bindir="$bindir" --inputdir=. --outputdir=. \
    --host="$work/socket" --port="$port" --user=postgres --dbname=validador_regress \
    "${regression_tests[@]}"); then
    cat "$work/regress/regression.diffs" >&2 || true
    # Kept for a look after the server is gone: results/ holds each test's output.
    rm -rf "$BUILD_DIR/regress"
    cp -r "$work/regress" "$BUILD_DIR/regress"
    log "pg_regress's output is kept in $BUILD_DIR/regress"
    status=1
fi

log "tst_postgres"
if ! PGHOST="$work/socket" PGPORT="$port" PGUSER=postgres PGDATABASE=postgres \
    "$BUILD_DIR/tests/tst_postgres"; then
    status=1
fi

if grep -E 'PANIC|server process .* was terminated|terminated by signal' "$work/log/server.log" >&2; then
    log "The server's log shows a crash"
    status=1
fi
exit "$status"
