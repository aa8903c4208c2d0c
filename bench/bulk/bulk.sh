#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Bulk benchmark: `validador --check` against Node's cpf-cnpj-validator on
# the same file of numbers through standard input, wall time from launch to
# exit, alternating launches; prints the medians and their ratio as
# "summary" lines.
#   bench/bulk/bulk.sh VALIDADOR WORK_DIR [LINES] [RUNS]
set -euo pipefail

program="$1"
work="$2"
lines="${3:-1000000}"
runs="${4:-5}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$work"

# The peer is installed into the work folder, never into the source tree.
if [ ! -d "$work/node_modules/cpf-cnpj-validator" ]; then
    npm install --prefix "$work" --no-audit --no-fund --no-save --silent cpf-cnpj-validator@2 >&2
fi
cp "$here/peer.mjs" "$work/peer.mjs"

input="$work/numbers-$lines.txt"
[ -s "$input" ] || node "$here/generate.mjs" "$lines" > "$input"
printf 'input: %s lines, %s bytes\n' "$lines" "$(wc -c < "$input")"

now_ns() { date +%s%N; }
# Runs one launch and prints its wall time in milliseconds; the exit status
# of the check (1: some number not valid) is expected, not an error.
time_ms() {
    local start end
    start=$(now_ns)
    "$@" < "$input" > "$work/answers.txt" || [ $? -eq 1 ]
    end=$(now_ns)
    echo $(( (end - start) / 1000 ))
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

ours=()
peer=()
for _ in $(seq "$runs"); do
    ours+=("$(time_ms "$program" --check)")
    peer+=("$(time_ms node "$work/peer.mjs")")
done
# Both answer every line.
"$program" --check < "$input" > "$work/ours.txt" || true
node "$work/peer.mjs" < "$input" > "$work/peer.txt" || true
[ "$(wc -l < "$work/ours.txt")" -eq "$lines" ] && [ "$(wc -l < "$work/peer.txt")" -eq "$lines" ] || {
    echo "bulk: an answer is missing" >&2
    exit 1
}
printf 'validador --check, launches (us): %s\n' "${ours[*]}"
printf 'cpf-cnpj-validator, launches (us): %s\n' "${peer[*]}"
ours_us=$(printf '%s\n' "${ours[@]}" | median)
peer_us=$(printf '%s\n' "${peer[@]}" | median)
awk -v o="$ours_us" -v p="$peer_us" 'BEGIN {
    printf "summary bulk_ms_validador %.1f\n", o / 1000
    printf "summary bulk_ms_peer %.1f\n", p / 1000
    printf "summary bulk_ratio %.1f\n", p / o
}'
