#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What a script pays that calls the command line once per number: the
# instructions of `validador --check TEXT` under callgrind, from exec to exit,
# the dynamic loader's and any program it starts included. Counts hold on a
# busy machine where times do not.
#
#   one_text_instructions.sh PROGRAM [TEXT]
set -euo pipefail

if [ "$#" -lt 1 ]; then
    echo "usage: $0 PROGRAM [TEXT]" >&2
    exit 2
fi
program="$1" text="${2:-123.456.789-09}"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

valgrind --tool=callgrind --trace-children=yes --dump-before=execv \
    --callgrind-out-file="$work/callgrind.out.%p.%n" --log-file="$work/log" \
    "$program" --check "$text" >"$work/answer" || [ $? -eq 1 ]
printf 'answer: %s\n' "$(cat "$work/answer")"
count="$(cat "$work"/callgrind.out.* | sed -n 's/^summary: *\([0-9]*\).*/\1/p' |
    awk '{ sum += $1 } END { print sum }')"
printf 'summary one_text_instructions %d\n' "$count"
