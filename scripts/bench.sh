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
program="$BUILD_DIR/bin/validador"
# Loads the start-up probe into the window program only, not into the
# command line that hands over to it.
probe="$bench/libprobeloader.so"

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
# (it does not reset whenever a launch ends, which would make the next launch
# wait for it), and a window manager, as a desktop has one. The offscreen
# platform where no server can be started.
start_xvfb 90
xvfb_pid="$XVFB_PID"
platform="$PLATFORM"
# The window manager has taken the display once it names its own window on
# the root window.
wm_manages() { [[ "$(timeout "$WAIT_LEFT" xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null)" == *'window id'* ]]; }
if [ -n "$xvfb_pid" ] && command -v openbox >/dev/null 2>&1; then
    openbox >/dev/null 2>&1 &
    wm_pid=$!
    if ! wait_until "$wm_pid" wm_manages; then
        log "openbox did not take the X display $DISPLAY within $SERVER_WAIT_SECONDS s"
        exit 1
    fi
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
    local kernel
    for kernel in $(awk '$1 == "summary" && $2 ~ /^verificar_line_ns_/ { sub("verificar_line_ns_", "", $2); print $2 }' "$results"); do
        row "core::verificar, a customer file's line, $kernel kernel (ns)" \
            "$(value "verificar_line_ns_$kernel")" ""
    done
    row "core::explicar, a customer file's line (ns)" "$(value explicar_line_ns)" ""
}

# `validador --check` (and --csv and --json) on 10 M customer lines through
# standard input, raced against an I/O floor, a plain scalar C checker and
# Node's cpf-cnpj-validator (installed with npm into the build folder at
# bench time); a single line of 100 MiB; and the same race on two
# processors where the machine has more.
section_bulk() {
    # Some builds of Node carry npm themselves, and conflict with Debian's npm.
    ensure_packages nodejs time
    command -v npm >/dev/null 2>&1 || ensure_packages npm
    log "Bulk check: 10 M lines through standard input, on $(nproc) processors"
    "$ROOT_DIR/bench/bulk/bulk.sh" "$program" "$BUILD_DIR/bulk" 10000000 5 | tee -a "$results"
    local cpus
    if [ "$(nproc)" -gt 2 ] && command -v taskset >/dev/null 2>&1; then
        for cpus in 0,1 0; do
            log "Bulk check: the same on processors $cpus"
            BULK_CPUS=$cpus "$ROOT_DIR/bench/bulk/bulk.sh" "$program" "$BUILD_DIR/bulk" 10000000 5 |
                tee -a "$results"
        done
    fi

    row "bulk, 10 M lines: floor / read+write floor / C checker / --check (median ms)" \
        "$(value bulk_ms_floor) / $(value bulk_ms_rwfloor) / $(value bulk_ms_checker) / $(value bulk_ms_check)" ""
    row "bulk --check / floor" "$(value bulk_ratio_check_floor)" "<= 1.25"
    row "bulk --check / read+write of the same bytes" "$(value bulk_ratio_check_rwfloor)" "<= 1.15"
    row "bulk --check / C checker" "$(value bulk_ratio_check_checker)" "< 1"
    row "bulk cpf-cnpj-validator / --check (median ms: $(value bulk_ms_peer))" \
        "$(value bulk_ratio_peer_check)" ">= 40"
    # Modes the program does not have are skipped by the benchmark.
    local csv json
    csv="$(value bulk_ratio_csv_check)"
    json="$(value bulk_ratio_json_check)"
    row "bulk --csv / --check, --json (with repairs) / --check" "${csv:-not run} / ${json:-not run}" \
        "<= 1.2, <= 2"
    row "bulk --json / writing its bytes alone, that floor / --check" \
        "$(value bulk_ratio_json_wfloor_json) / $(value bulk_ratio_wfloor_json_check)" ""
    row "bulk --csv --add motivo,reparo,formatado / --check" \
        "$(value bulk_ratio_csv_add_check)" "<= 1.6"
    row "bulk Windows-1252 / UTF-8 twin: --csv, --json" \
        "$(value bulk_ratio_csv_1252_utf8) / $(value bulk_ratio_json_1252_utf8)" "<= 1.1, <= 1.5"
    row "bulk peak memory, short lines: --check / --csv / --json (KiB)" \
        "$(value bulk_peak_kib_check) / $(value bulk_peak_kib_csv) / $(value bulk_peak_kib_json)" \
        "<= 16384"
    row "bulk peak memory, every mode on short lines (KiB)" "$(value bulk_peak_kib_modes)" "<= 20480"
    row "bulk --check, instructions a line on one thread" "$(value bulk_instructions_per_line)" \
        "<= 200"
    row "one 100 MiB line, from a file / a pipe (ms)" \
        "$(value bulk_long_ms_file) / $(value bulk_long_ms_pipe)" ""
    row "one 100 MiB line, peak memory from a file / a pipe (KiB)" \
        "$(value bulk_long_peak_kib_file) / $(value bulk_long_peak_kib_pipe)" "<= 148480"
    # The look at a whole file's encoding before the first answer, which a
    # file of plain ASCII pays in full: 1 GB of the lines above without
    # their accents.
    local ascii="$BUILD_DIR/bulk/ascii-1g.txt"
    if [ ! -s "$ascii" ]; then
        local once="$BUILD_DIR/bulk/ascii-once.txt"
        LC_ALL=C tr -d '\200-\377' < "$BUILD_DIR/bulk/lines-10000000.txt" > "$once"
        for _ in 1 2 3 4 5 6 7; do cat "$once"; done > "$ascii"
        rm -f "$once"
    fi
    "$bench/encoding_scan_bench" < "$ascii" | tee -a "$results"
    row "the whole file's encoding looked at, 1 GB of plain ASCII (ms, GB/s)" \
        "$(value encoding_scan_ms) / $(value encoding_scan_gb_per_s)" ""
    local n aim
    for n in 2 1; do
        [ -n "$(value bulk_ratio_check_floor_on$n)" ] || continue
        aim="<= 1.05"
        [ "$n" = 1 ] && aim="<= 1.5, <= 0.6"
        row "bulk on $n processor(s): floor / read+write floor / C checker / --check (median ms)" \
            "$(value bulk_ms_floor_on$n) / $(value bulk_ms_rwfloor_on$n) / $(value bulk_ms_checker_on$n) / $(value bulk_ms_check_on$n)" ""
        row "bulk on $n processor(s): --check / floor, --check / C checker" \
            "$(value bulk_ratio_check_floor_on$n) / $(value bulk_ratio_check_checker_on$n)" "$aim"
    done
}

# What one call of the command line costs a script that checks a number at
# a time.
section_command() {
    log "Command line: the instructions of one validador --check TEXT"
    "$ROOT_DIR/bench/cli/one_text_instructions.sh" "$program" | tee -a "$results"
    row "validador --check TEXT, exec to exit (instructions)" \
        "$(value one_text_instructions)" "<= 2500000"
}

sections=(startup response throughput command bulk)
for section in "${sections[@]}"; do
    "section_$section"
done

echo
echo "| figure | measured | aim |"
echo "| --- | --- | --- |"
cat "$table"
echo "Platform: $platform"
