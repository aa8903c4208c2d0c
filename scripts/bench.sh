#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the benchmarks and runs them, one section
# each: start-up against the floor (instructions, time, peak memory), click to
# box from outside the program, and the checks' throughput. It ends with a
# table of every section's figures.
#   ./scripts/bench.sh [launches]    (start-up launches of each; default 20)
#
# A further benchmark is one more section_NAME function that runs it, adds its
# rows with `row`, and is named in `sections` below.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

launches="${1:-20}"
case "$launches" in
    '' | *[!0-9]*) log "usage: $0 [launches]"; exit 2 ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth x11-utils openbox valgrind \
    libxtst-dev libxdamage-dev
BUILD_DIR="$ROOT_DIR/build-bench"
build_project -DVALIDADOR_BUILD_BENCHMARKS=ON -DBUILD_TESTING=OFF
bench="$BUILD_DIR/bench"
program="$BUILD_DIR/app/validador"
probe="$bench/libstartupprobe.so"

# Qt wants a private runtime folder; an empty one keeps its notices quiet.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
# No session bus: the programs would otherwise look for one at every start.
export DBUS_SESSION_BUS_ADDRESS=disabled:
results="$(mktemp)"
table="$(mktemp)"
xvfb_pid=""
wm_pid=""
cleanup() {
    [ -n "$wm_pid" ] && kill "$wm_pid" 2>/dev/null
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR" "$results" "$table"
}
trap cleanup EXIT

# A real X server of our own, with a black root window, kept across clients
# (-noreset: otherwise it resets whenever a launch ends, and the next launch
# waits for it), and a window manager, as a desktop has one. The offscreen
# platform where no server can be started.
start_xvfb 90 -noreset
xvfb_pid="$XVFB_PID"
platform="$PLATFORM"
if [ -n "$xvfb_pid" ] && command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
        sleep 0.1
    done
    platform="$platform with openbox"
fi
log "Platform: $platform"

value() { awk -v key="$1" '$1 == "summary" && $2 == key { print $3 }' "$results"; }
row() { printf '| %s | %s | %s |\n' "$1" "$2" "$3" >>"$table"; }

section_startup() {
    log "Start-up: instructions from exec to the first paint, 3 runs of each under callgrind"
    "$ROOT_DIR/bench/startup/startup_instructions.sh" "$program" "$bench/floor" "$probe" 3 |
        tee -a "$results"
    log "Start-up: time and peak memory, $launches launches of each, alternating"
    "$bench/startup_bench" "$program" "$bench/floor" "$probe" "$launches" | tee -a "$results"

    row "start-up instructions, program / floor (median of 3)" \
        "$(value instructions_program) / $(value instructions_floor)" ""
    row "start-up instructions ratio" "$(value instructions_ratio)" "<= 1.04"
    row "peak memory, program / floor (median KiB)" \
        "$(value memory_kib_program) / $(value memory_kib_floor)" ""
    row "peak memory ratio (median of pairs)" "$(value memory_ratio)" "<= 1.02"
    row "peak memory settled, 2 s after the first paint, program / floor (median KiB)" \
        "$(value memory_settled_kib_program) / $(value memory_settled_kib_floor)" ""
    row "peak memory settled ratio (median of pairs)" "$(value memory_settled_ratio)" "<= 1.02"
    row "start-up time, program / floor (median ms)" \
        "$(value startup_ms_program) / $(value startup_ms_floor)" ""
    row "start-up time ratio (median of pairs)" "$(value startup_ratio)" ""
}

section_response() {
    if [ -z "$xvfb_pid" ]; then
        log "Response: skipped, it needs an X server"
        return
    fi
    log "Response: real clicks to the painted box, from outside the program"
    "$bench/click_bench" "$program" 5 20 | tee -a "$results"
    row "click to box, later clicks: median / p99 (ms)" \
        "$(value response_median_ms) / $(value response_p99_ms)" "median < 16"
    row "click to box, first click after launch: median / max of 5 (ms)" \
        "$(value response_first_ms) / $(value response_first_max_ms)" "< 16"
}

section_throughput() {
    log "Throughput"
    "$bench/throughput_bench" | tee -a "$results"
    row "ExtrairDigitos on 10 MiB (GB/s)" "$(value extrair_10mib_gbps)" ">= 1"
    row "ValidarCPF per call (ns)" "$(value cpf_ns)" "< 50"
    row "ValidarCNPJ per call (ns)" "$(value cnpj_ns)" "< 50"
    row "ValidarCNPJAlfanumerico per call (ns)" "$(value cnpj_alphanumeric_ns)" ""
    row "Validar with its box (us)" "$(value validar_us)" ""
    row "Responder, random formatted numbers (ns per call)" "$(value responder_ns)" "< 20"
    row "verificar, one UTF-8 line (ns per call)" "$(value verificar_utf8_ns)" ""
}

# `validador --check` on a million numbers through standard input, against
# Node's cpf-cnpj-validator doing the same job (installed with npm into the
# build folder at bench time).
section_bulk() {
    # Some builds of Node carry npm themselves, and conflict with Debian's npm.
    ensure_packages nodejs
    command -v npm >/dev/null 2>&1 || ensure_packages npm
    log "Bulk check, a million numbers through standard input, against cpf-cnpj-validator"
    "$ROOT_DIR/bench/bulk/bulk.sh" "$program" "$BUILD_DIR/bulk" 1000000 5 | tee -a "$results"
    row "bulk --check of 1M lines, validador / cpf-cnpj-validator (median ms)" \
        "$(value bulk_ms_validador) / $(value bulk_ms_peer)" ""
    row "bulk ratio, cpf-cnpj-validator / validador" "$(value bulk_ratio)" ">= 10"
}

sections=(startup response throughput bulk)
for section in "${sections[@]}"; do
    "section_$section"
done

echo
echo "| figure | measured | aim |"
echo "| --- | --- | --- |"
cat "$table"
echo "Platform: $platform"
