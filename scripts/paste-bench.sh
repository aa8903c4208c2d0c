#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the paste benchmark and runs it on an X
# server of its own: a long text pasted into the window, then the time until
# it is painted, the processor time while the focused box sits idle, the time
# from a click to the painted answer and the peak memory, one process per
# size. The largest size is run once more under a 2 GiB address-space cap,
# which it must survive. Never part of CTest, the sanitizer build or Wine.
#   ./scripts/paste-bench.sh [MIB...]    (sizes in MiB of characters; default 1 10 50)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

sizes=("$@")
[ "${#sizes[@]}" -eq 0 ] && sizes=(1 10 50)
for size in "${sizes[@]}"; do
    case "$size" in
        '' | *[!0-9.]*) log "usage: $0 [MIB...]"; exit 2 ;;
    esac
done
cap_bytes=$((2 * 1024 * 1024 * 1024))

ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth util-linux
BUILD_DIR="$ROOT_DIR/build-bench"
build_project -DVALIDADOR_BUILD_BENCHMARKS=ON -DVALIDADOR_BUILD_TESTS=OFF
bench="$BUILD_DIR/bench/paste_bench"

# Qt wants a private runtime folder; an empty one keeps its notices quiet.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
results="$(mktemp)"
capped_log="$(mktemp)"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR" "$results" "$capped_log"
}
trap cleanup EXIT

# The clipboard and the paste are those of a real X server; the offscreen
# platform only where none can be started.
start_xvfb 80
xvfb_pid="$XVFB_PID"
platform="$PLATFORM"
log "Platform: $platform"

for size in "${sizes[@]}"; do
    log "Paste of $size MiB"
    "$bench" "$size" | tee -a "$results"
done

largest="${sizes[-1]}"
log "Paste of $largest MiB under a $((cap_bytes >> 20)) MiB address-space cap"
status=0
prlimit --as="$cap_bytes" "$bench" "$largest" 1 >"$capped_log" 2>&1 || status=$?
# Qt reports each text layout it could not allocate, and goes on without it.
failures="$(grep -c 'Unable to allocate' "$capped_log" || true)"
if [ "$status" -eq 0 ]; then
    capped="survived ($failures layout allocations failed)"
elif [ "$status" -gt 128 ]; then
    capped="killed by signal $((status - 128))"
else
    capped="failed with status $status: $(grep -v 'Unable to allocate' "$capped_log" | tail -1)"
fi
echo "capped run: $capped"

value() { awk -v key="$1" '$1 == "summary" && $2 == key { print $3 }' "$results"; }
echo
echo "| size | paste to painted (ms) | idle, box focused (% of a core) | idle repaints | click to box (ms) | peak memory (MiB) | peak bytes / character |"
echo "| --- | --- | --- | --- | --- | --- | --- |"
for size in "${sizes[@]}"; do
    key="paste_${size}mib"
    echo "| $size MiB | $(value "${key}_paste_ms") | $(value "${key}_idle_cpu_percent") |" \
        "$(value "${key}_idle_paints") | $(value "${key}_click_ms") | $(value "${key}_peak_mib") |" \
        "$(value "${key}_peak_bytes_per_char") |"
done
echo "$largest MiB under a $((cap_bytes >> 20)) MiB address-space cap: $capped"
echo "Platform: $platform"
