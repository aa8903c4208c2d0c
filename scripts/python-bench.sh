#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the command line and the Python package for speed (in
# build-python-bench/) and times the package on the bulk benchmark's mix of
# lines: against Debian's python3-stdnum and the command line's --json on
# 1 M lines, four threads against one, memory per text; then, for
# information, a local Dask cluster of 1, 2 and 4 workers against the
# command line on as many cores, on 10 M lines.
#   ./scripts/python-bench.sh [LINES] [DASK_LINES]
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

LINES="${1:-1000000}"
DASK_LINES="${2:-10000000}"
ensure_packages "${BUILD_PACKAGES[@]}" "${PYTHON_PACKAGES[@]}" "${PYTHON_TEST_PACKAGES[@]}" \
    python3-stdnum nodejs util-linux
BUILD_DIR="$ROOT_DIR/build-python-bench"
CMAKE_BUILD_TYPE=Release build_project -DBUILD_TESTING=OFF -DVALIDADOR_PYTHON=ON

data="$BUILD_DIR/bench-data"
mkdir -p "$data"
program="$BUILD_DIR/bin/validador"
export PYTHONPATH="$BUILD_DIR/python"
lines="$data/lines-$LINES.txt"
[ -s "$lines" ] || node "$ROOT_DIR/bench/bulk/generate.mjs" "$LINES" | tr -d '\r' > "$lines"
log "The package on $LINES lines"
/usr/bin/python3 "$ROOT_DIR/bench/python/columns_bench.py" "$lines" "$program"

csv="$data/clientes-$DASK_LINES.csv"
if [ ! -s "$csv" ]; then
    node "$ROOT_DIR/bench/bulk/generate.mjs" "$DASK_LINES" | tr -d '\r' |
        /usr/bin/python3 -c '
import csv, sys
out = csv.writer(sys.stdout, lineterminator="\n")
out.writerow(["documento"])
for line in sys.stdin:
    out.writerow([line.rstrip("\n")])' > "$csv"
fi
log "A local Dask cluster on $DASK_LINES lines"
scratch="$data/dask-scratch"
mkdir -p "$scratch"
/usr/bin/python3 "$ROOT_DIR/bench/python/dask_bench.py" "$csv" "$program" "$scratch" 1 2 4
rm -rf "$scratch"
