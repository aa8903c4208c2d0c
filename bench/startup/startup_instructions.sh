#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Instruction-count start-up benchmark: runs the program and the floor, each
# under callgrind with the start-up probe preloaded (PROBE: the probe itself,
# or the loader that loads it only where Qt is), from exec until the probe
# ends the process after the first painted window, and compares the
# instructions executed (every thread, the dynamic loader's included). Counts
# hold on a busy machine where times do not.
#
#   startup_instructions.sh PROGRAM FLOOR PROBE [RUNS]    (default 3 runs each)
#
# The platform is whatever the environment selects, as for startup_bench.
set -euo pipefail

if [ "$#" -lt 3 ]; then
    echo "usage: $0 PROGRAM FLOOR PROBE [RUNS]" >&2
    exit 2
fi
program="$1" floor="$2" probe="$3" runs="${4:-3}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Prints the instructions of one run of the given binary.
instructions() {
    rm -f "$work/stamp" "$work"/callgrind.out.*
    # A program that hands over to another (the command line to the window
    # program, through execv) is followed into it. The process ends its life
    # as the new program, so what it counted before is written out at the
    # hand-over; every part adds up.
    VALIDADOR_STARTUP_STAMP="$work/stamp" LD_PRELOAD="$probe${LD_PRELOAD:+:$LD_PRELOAD}" \
        valgrind --tool=callgrind --trace-children=yes --dump-before=execv \
        --callgrind-out-file="$work/callgrind.out.%p.%n" \
        --log-file="$work/log" "$1" >/dev/null 2>&1 || true
    if [ ! -s "$work/stamp" ]; then
        echo "startup_instructions: $1 ended without painting a window" >&2
        exit 1
    fi
    cat "$work"/callgrind.out.* | sed -n 's/^summary: *\([0-9]*\).*/\1/p' |
        awk '{ sum += $1 } END { print sum }'
}

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END {
    print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

programCounts=() floorCounts=()
printf '%4s %14s %14s %7s\n' run program floor ratio
for i in $(seq "$runs"); do
    p="$(instructions "$program")"
    f="$(instructions "$floor")"
    programCounts+=("$p")
    floorCounts+=("$f")
    awk -v i="$i" -v p="$p" -v f="$f" 'BEGIN { printf "%4d %14d %14d %7.3f\n", i, p, f, p / f }'
done
p="$(median "${programCounts[@]}")"
f="$(median "${floorCounts[@]}")"
awk -v p="$p" -v f="$f" 'BEGIN {
    printf "%4s %14d %14d %7.3f\n", "med", p, f, p / f
    printf "summary instructions_program %d\n", p
    printf "summary instructions_floor %d\n", f
    printf "summary instructions_ratio %.3f\n", p / f
}'
