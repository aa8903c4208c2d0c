#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Bulk benchmark: `validador --check` (and --csv and --json, where the
# program has them; --csv with the columns of --add; and the same file saved
# as Windows-1252, through --csv and --json) on one generated file of
# customer lines, through standard input, the answers written to a file;
# raced in the same run,
# launch by launch in turn, against
#   - io_floor.c, which only copies each line behind a fixed 15-byte prefix,
#   - rw_floor.c, which only reads the input and writes the exact answers
#     (taken from a file of them), 1 MiB a read and 1 MiB a write,
#   - write_floor.c, which only writes as many bytes as --json answers (and
#     as --check and --csv --add answer: the least each of them can take),
#   - scalar_check.c, a plain scalar checker of the same rules, whose output
#     must be ours byte for byte (both read and write through line_io.h),
#   - Node's cpf-cnpj-validator doing the same job (peer.mjs).
# Then a single line of 100 MiB, from the file and through a pipe, and the
# peak memory of each. Wall time from launch to exit, the median of the
# runs, and a ratio the median of each round's own; peak resident memory
# from /usr/bin/time. Prints "summary" lines.
#   bench/bulk/bulk.sh VALIDADOR WORK_DIR [LINES] [RUNS]
# BULK_CPUS=0,1 pins every command to those processors with taskset and
# races only the floors, the checker and the program; the summary keys then
# end in _on2 (the number of processors). Unpinned, it ends with the
# instructions a line of --check on one thread, from callgrind, where
# valgrind is there.
set -euo pipefail

program="$1"
work="$2"
lines="${3:-10000000}"
runs="${4:-3}"
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
mkdir -p "$work"

pin=()
tag=""
if [ -n "${BULK_CPUS:-}" ]; then
    pin=(taskset -c "$BULK_CPUS")
    tag="_on$(taskset -c "$BULK_CPUS" nproc)"
fi

# The references, built as they are meant to be: -O2, nothing else.
for reference in io_floor rw_floor write_floor scalar_check; do
    if [ ! -x "$work/$reference" ] || [ "$here/$reference.c" -nt "$work/$reference" ] ||
        [ "$here/line_io.h" -nt "$work/$reference" ]; then
        "${CC:-cc}" -O2 -o "$work/$reference" "$here/$reference.c"
    fi
done

input="$work/lines-$lines.txt"
[ -s "$input" ] || node "$here/generate.mjs" "$lines" > "$input"
# The answers the second floor writes: the checker's, which must be ours.
answers="$work/answers-$lines.txt"
if [ ! -s "$answers" ] || [ "$work/scalar_check" -nt "$answers" ]; then
    "$work/scalar_check" < "$input" > "$answers" || [ $? -eq 1 ]
fi
# The same lines as a Windows spreadsheet saves them: its names' accents one
# byte each.
ansi="$work/lines-$lines-windows-1252.txt"
[ -s "$ansi" ] || iconv -f UTF-8 -t WINDOWS-1252 "$input" > "$ansi"
printf 'input: %s lines, %s bytes; %s processors%s\n' "$lines" "$(wc -c < "$input")" "$(nproc)" \
    "${BULK_CPUS:+, pinned to $BULK_CPUS}"

# One launch, its wall time in microseconds and its peak memory in KiB left
# in us and kib. Exit status 1 (some text not valid) is an answer, not a
# failure; 2 is.
launch() {
    local in="$1" out="$2" start end status=0
    shift 2
    # Removed beforehand, so that no launch pays for freeing the last one's.
    rm -f "$out"
    start=$(date +%s%N)
    "${pin[@]}" /usr/bin/time -f %M -o "$work/rss" "$@" < "$in" > "$out" || status=$?
    end=$(date +%s%N)
    if [ "$status" -gt 1 ]; then
        echo "bulk: '$*' failed with status $status" >&2
        exit 1
    fi
    us=$(( (end - start) / 1000 ))
    kib=$(tail -n 1 "$work/rss")
}
median() { sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# A mode the program does not know (a usage error, status 2) is skipped.
knows() {
    local status=0
    "$program" "$@" < /dev/null > /dev/null 2>&1 || status=$?
    [ "$status" -ne 2 ]
}

names=(floor rwfloor checker check)
declare -A command
command[floor]="$work/io_floor"
command[rwfloor]="$work/rw_floor $answers"
command[checker]="$work/scalar_check"
command[check]="$program --check"
declare -A from
if knows --csv --no-header --column 1; then
    names+=(csv)
    command[csv]="$program --csv --no-header --column 1"
fi
if knows --json; then
    names+=(json wfloor_json)
    command[json]="$program --json"
    # The floor of --json's far larger output: writing as many bytes as it
    # answers (made once beforehand) and nothing else.
    answers_json="$work/answers-json-$lines.txt"
    "$program" --json < "$input" > "$answers_json" || [ $? -eq 1 ]
    command[wfloor_json]="$work/write_floor $answers_json"
fi
if knows --csv --no-header --column 1 --add motivo,reparo,formatado; then
    names+=(csv_add wfloor_check wfloor_csv_add)
    command[csv_add]="$program --csv --no-header --column 1 --add motivo,reparo,formatado"
    # Every mode is limited by its writes: the least --check and --csv --add
    # can take is writing their bytes, so these two floors tell how far
    # apart the two modes can come at best.
    answers_csv_add="$work/answers-csv-add-$lines.txt"
    ${command[csv_add]} < "$input" > "$answers_csv_add" || [ $? -eq 1 ]
    command[wfloor_check]="$work/write_floor $answers"
    command[wfloor_csv_add]="$work/write_floor $answers_csv_add"
fi
if knows --encoding windows-1252; then
    names+=(csv_1252 json_1252)
    command[csv_1252]="$program --csv --no-header --column 1"
    command[json_1252]="$program --json"
    from[csv_1252]="$ansi"
    from[json_1252]="$ansi"
fi
if [ -z "$tag" ]; then
    # The peer is installed into the work folder, never into the source tree.
    if [ ! -d "$work/node_modules/cpf-cnpj-validator" ]; then
        npm install --prefix "$work" --no-audit --no-fund --no-save --silent cpf-cnpj-validator@2 >&2
    fi
    cp "$here/peer.mjs" "$work/peer.mjs"
    names+=(peer)
    command[peer]="node $work/peer.mjs"
fi

# The commands whose output has a line for each input line.
lined() {
    case "$1" in
        floor | rwfloor | checker | check | peer) return 0 ;;
        *) return 1 ;;
    esac
}

declare -A times rss
for _ in $(seq "$runs"); do
    for name in "${names[@]}"; do
        # shellcheck disable=SC2086 # the commands are words on purpose
        launch "${from[$name]:-$input}" "$work/out-$name.txt" ${command[$name]}
        times[$name]+="$us "
        if [ "${rss[$name]:-0}" -lt "$kib" ]; then rss[$name]=$kib; fi
        # Every line answered.
        if lined "$name" && [ "$(wc -l < "$work/out-$name.txt")" -ne "$lines" ]; then
            echo "bulk: $name did not answer every line" >&2
            exit 1
        fi
        # A round writes gigabytes: left in the cache, they would be written
        # back to the disk, and the writers throttled, while later launches
        # run. Only the two outputs compared below stay.
        if [ "$name" != checker ] && [ "$name" != check ]; then
            rm -f "$work/out-$name.txt"
        fi
    done
done

# The checker's answers ours, byte for byte.
if ! cmp "$work/out-checker.txt" "$work/out-check.txt"; then
    echo "bulk: the scalar checker and validador --check answer differently" >&2
    exit 1
fi

declare -A ms
for name in "${names[@]}"; do
    printf '%s (us): %s; peak %s KiB\n' "${command[$name]}" "${times[$name]}" "${rss[$name]}"
    ms[$name]=$(printf '%s\n' ${times[$name]} | median | awk '{ printf "%.1f", $1 / 1000 }')
    printf 'summary bulk_ms_%s%s %s\n' "$name" "$tag" "${ms[$name]}"
done
# A ratio is the median of the rounds' own ratios: both launches of a round
# ran within seconds of each other, so a drift of the machine's speed between
# rounds cancels out.
ratio() {
    local key="$1$tag" i
    local -a a=(${times[$2]}) b=(${times[$3]})
    for i in "${!a[@]}"; do
        awk -v a="${a[$i]}" -v b="${b[$i]}" 'BEGIN { printf "%.6f\n", a / b }'
    done | median | awk -v key="$key" '{ printf "summary %s %.2f\n", key, $1 }'
}
ratio bulk_ratio_check_floor check floor
ratio bulk_ratio_check_rwfloor check rwfloor
ratio bulk_ratio_check_checker check checker
[ -n "${ms[csv]:-}" ] && ratio bulk_ratio_csv_check csv check
[ -n "${ms[json]:-}" ] && ratio bulk_ratio_json_check json check
[ -n "${ms[json]:-}" ] && ratio bulk_ratio_json_wfloor_json json wfloor_json
[ -n "${ms[json]:-}" ] && ratio bulk_ratio_wfloor_json_check wfloor_json check
[ -n "${ms[peer]:-}" ] && ratio bulk_ratio_peer_check peer check
[ -n "${ms[csv_add]:-}" ] && ratio bulk_ratio_csv_add_check csv_add check
[ -n "${ms[csv_add]:-}" ] && ratio bulk_ratio_csv_add_wfloor_csv_add csv_add wfloor_csv_add
[ -n "${ms[csv_add]:-}" ] && ratio bulk_ratio_check_wfloor_check check wfloor_check
[ -n "${ms[csv_add]:-}" ] && ratio bulk_ratio_wfloor_csv_add_wfloor_check wfloor_csv_add wfloor_check
[ -n "${ms[csv_add]:-}" ] && [ -n "${ms[json]:-}" ] &&
    ratio bulk_ratio_wfloor_json_wfloor_check wfloor_json wfloor_check
[ -n "${ms[csv_1252]:-}" ] && ratio bulk_ratio_csv_1252_utf8 csv_1252 csv
[ -n "${ms[json_1252]:-}" ] && ratio bulk_ratio_json_1252_utf8 json_1252 json
printf 'summary bulk_peak_kib_check%s %s\n' "$tag" "${rss[check]}"
for name in csv json; do
    [ -n "${rss[$name]:-}" ] && printf 'summary bulk_peak_kib_%s%s %s\n' "$name" "$tag" "${rss[$name]}"
done
# The most any mode of the program took.
peak=0
for name in check csv json csv_add csv_1252 json_1252; do
    if [ "${rss[$name]:-0}" -gt "$peak" ]; then peak=${rss[$name]}; fi
done
printf 'summary bulk_peak_kib_modes%s %s\n' "$tag" "$peak"
[ -n "$tag" ] && exit 0

# The instructions a line of --check on one thread (one processor: no
# workers), on the first 200,000 lines, less those of an empty input.
if command -v valgrind >/dev/null 2>&1; then
    head -n 200000 "$input" > "$work/callgrind-lines.txt"
    # Exit status 1 (some text not valid) is an answer here too.
    count() {
        { taskset -c 0 valgrind --tool=callgrind --callgrind-out-file=/dev/null "$program" --check \
            < "$1" 2>&1 > /dev/null || true; } | sed -n 's/.*Collected : \([0-9]*\).*/\1/p'
    }
    full=$(count "$work/callgrind-lines.txt")
    empty=$(count /dev/null)
    awk -v f="$full" -v e="$empty" 'BEGIN { printf "summary bulk_instructions_per_line %.0f\n", (f - e) / 200000 }'
fi

# One line of 100 MiB, as a paste of a whole document would give, from the
# file and through a pipe; the checker must agree with it too.
long="$work/long-line.txt"
if [ ! -s "$long" ]; then
    { yes 'CNPJ: 11.222.333/0001-81; CPF 123.456.789-09' | tr '\n' ' ' | head -c $((100 << 20)) ||
          true
      echo; } > "$long"
fi
launch "$long" "$work/out-long.txt" "$program" --check
printf 'summary bulk_long_ms_file %s\nsummary bulk_long_peak_kib_file %s\n' \
    "$(awk -v u="$us" 'BEGIN { printf "%.1f", u / 1000 }')" "$kib"
start=$(date +%s%N)
cat "$long" | /usr/bin/time -f %M -o "$work/rss" "$program" --check > "$work/out-long-pipe.txt" || true
end=$(date +%s%N)
printf 'summary bulk_long_ms_pipe %s\nsummary bulk_long_peak_kib_pipe %s\n' \
    "$(awk -v u="$(( (end - start) / 1000 ))" 'BEGIN { printf "%.1f", u / 1000 }')" \
    "$(tail -n 1 "$work/rss")"
"$work/scalar_check" < "$long" > "$work/out-long-checker.txt" || true
if ! cmp -s "$work/out-long-checker.txt" "$work/out-long.txt" ||
    ! cmp -s "$work/out-long.txt" "$work/out-long-pipe.txt"; then
    echo "bulk: the 100 MiB line is answered differently" >&2
    exit 1
fi
