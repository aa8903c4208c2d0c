#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the PostgreSQL extension, starts a
# throwaway server of its own and runs bench/postgres/bench.sh on it.
#   ./scripts/postgres-bench.sh [rows] [runs]    (10 M rows, 5 runs)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"
source "$ROOT_DIR/scripts/pgserver.sh"

pg_install nodejs
pg_build validador_postgres
# The table stays in memory, and as many workers as the runs ask for can
# start; JIT compilation, which would add the same to every query, is off.
pg_server_start "shared_buffers = 2GB" "max_worker_processes = 16" "max_parallel_workers = 8" \
    "jit = off" "max_wal_size = 8GB"
[ "$(id -u)" -eq 0 ] && chmod 777 "$PG_WORK/files"
"$ROOT_DIR/bench/postgres/bench.sh" "$PG_WORK/files" "$@"
