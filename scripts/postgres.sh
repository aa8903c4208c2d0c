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
source "$ROOT_DIR/scripts/pgserver.sh"

pg_install
pg_english_locale
pg_build validador_postgres validador_console tst_postgres
pg_server_start "max_worker_processes = 16" "max_parallel_workers = 8"

# pg_regress runs as the server's user, in a folder of the run's own, so
# that the server can write the files the tests COPY to.
regress="$PG_WORK/files/regress"
mkdir -p "$regress"
cp -r "$ROOT_DIR/postgres/sql" "$ROOT_DIR/postgres/expected" "$regress/"
[ "$(id -u)" -eq 0 ] && chown -R postgres "$regress"
pg_regress="$(dirname "$("$PG_CONFIG" --pgxs)")/../test/regress/pg_regress"
# In this order: each starts from a database without the extension.
regression_tests=(types plans copy encodings owner answers strings binary upgrade migration messages legacy
    structure display catalogue faults)

status=0
log "pg_regress"
# upgrade.sql runs pg_dump and pg_restore from PG_BINDIR.
if ! (cd "$regress" && as_server env PG_BINDIR="$PG_BINDIR" "$pg_regress" --bindir="$PG_BINDIR" --inputdir=. --outputdir=. \
    --host="$PGHOST" --port="$PGPORT" --user=postgres --dbname=validador_regress \
    "${regression_tests[@]}"); then
    cat "$regress/regression.diffs" >&2 || true
    # Kept for a look after the server is gone: results/ holds each test's output.
    rm -rf "$BUILD_DIR/regress"
    cp -r "$regress" "$BUILD_DIR/regress"
    log "pg_regress's output is kept in $BUILD_DIR/regress"
    status=1
fi

log "tst_postgres"
if ! PGDATABASE=postgres "$BUILD_DIR/tests/tst_postgres"; then
    status=1
fi

if pg_server_crashed; then
    log "The server's log shows a crash"
    status=1
fi
exit "$status"
