#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the benchmarks and runs them all: start-up
# against the floor, click-to-box response, and the checks' throughput.
#   ./scripts/bench.sh [launches]    (start-up launches of each; default 20)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

launches="${1:-20}"
case "$launches" in
    '' | *[!0-9]*) log "usage: $0 [launches]"; exit 2 ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}" libbenchmark-dev xvfb xauth
BUILD_DIR="$ROOT_DIR/build-bench"
build_project -DVALIDADOR_BUILD_BENCHMARKS=ON -DVALIDADOR_BUILD_TESTS=OFF
bench="$BUILD_DIR/bench"

# Qt wants a private runtime folder; an empty one keeps its notices quiet.
export XDG_RUNTIME_DIR="$(mktemp -d)"
chmod 700 "$XDG_RUNTIME_DIR"
xvfb_pid=""
cleanup() {
    [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null
    rm -rf "$XDG_RUNTIME_DIR"
}
trap cleanup EXIT

# A real X server of our own, with a black root window and nothing else on it;
# the offscreen platform where none can be started.
platform="offscreen"
if command -v Xvfb >/dev/null 2>&1; then
    for display in $(seq 90 99); do
        [ -e "/tmp/.X11-unix/X$display" ] && continue
        Xvfb ":$display" -screen 0 1280x1024x24 -br -nolisten tcp >/dev/null 2>&1 &
        xvfb_pid=$!
        for _ in $(seq 50); do
            [ -e "/tmp/.X11-unix/X$display" ] && break
            sleep 0.1
        done
        if [ -e "/tmp/.X11-unix/X$display" ]; then
            export DISPLAY=":$display"
            unset QT_QPA_PLATFORM
            platform="xcb (Xvfb $DISPLAY)"
            break
        fi
        kill "$xvfb_pid" 2>/dev/null
        xvfb_pid=""
    done
fi
[ "$platform" = "offscreen" ] && export QT_QPA_PLATFORM=offscreen
log "Platform: $platform"

results="$(mktemp)"
log "Start-up, $launches launches of each, alternating"
"$bench/startup_bench" "$BUILD_DIR/app/validador" "$bench/floor" "$bench/libstartupprobe.so" \
    "$launches" | tee -a "$results"
log "Response, click to painted box"
"$bench/response_bench" 500 | tee -a "$results"
log "Throughput"
"$bench/throughput_bench" | tee -a "$results"

# Bulk: `validador --check` on a million numbers through standard input,
# against Node's cpf-cnpj-validator doing the same job (installed with npm
# into the build folder at bench time).
# Some builds of Node carry npm themselves, and conflict with Debian's npm.
ensure_packages nodejs
command -v npm >/dev/null 2>&1 || ensure_packages npm
log "Bulk check, a million numbers through standard input, against cpf-cnpj-validator"
"$ROOT_DIR/bench/bulk/bulk.sh" "$BUILD_DIR/app/validador" "$BUILD_DIR/bulk" 1000000 5 |
    tee -a "$results"

value() { awk -v key="$1" '$1 == "summary" && $2 == key { print $3 }' "$results"; }
echo
echo "| figure | measured | aim |"
echo "| --- | --- | --- |"
echo "| start-up, program / floor (median ms) | $(value startup_ms_program) / $(value startup_ms_floor) | |"
echo "| start-up ratio (median of pairs) | $(value startup_ratio) | <= 1.10 |"
echo "| peak memory, program / floor (median KiB) | $(value memory_kib_program) / $(value memory_kib_floor) | |"
echo "| peak memory ratio (median of pairs) | $(value memory_ratio) | <= 1.10 |"
echo "| click to box, median / p99 (ms) | $(value response_median_ms) / $(value response_p99_ms) | median < 16 |"
echo "| ExtrairDigitos on 10 MiB (GB/s) | $(value extrair_10mib_gbps) | >= 1 |"
echo "| ValidarCPF per call (ns) | $(value cpf_ns) | < 50 |"
echo "| ValidarCNPJ per call (ns) | $(value cnpj_ns) | < 50 |"
echo "| ValidarCNPJAlfanumerico per call (ns) | $(value cnpj_alphanumeric_ns) | |"
echo "| Validar with its box (us) | $(value validar_us) | |"
echo "| Responder, random formatted numbers (ns per call) | $(value responder_ns) | < 20 |"
echo "| verificar, one UTF-8 line (ns per call) | $(value verificar_utf8_ns) | |"
echo "| bulk --check of 1M lines, validador / cpf-cnpj-validator (median ms) | $(value bulk_ms_validador) / $(value bulk_ms_peer) | |"
echo "| bulk ratio, cpf-cnpj-validator / validador | $(value bulk_ratio) | >= 10 |"
echo "Platform: $platform"
rm -f "$results"
