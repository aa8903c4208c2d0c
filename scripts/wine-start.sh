#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# How CTest runs a Windows program under Wine: `wine PROGRAM ARGUMENT...`,
# started again (at most twice more) only where Wine could not start it at
# all. On a busy machine Wine's loader now and then fails before any code of
# the program has run, and its start.exe says only "Application could not be
# started, or no application associated with the specified file." and
# "ShellExecuteEx failed: ...". That says nothing of the program under test.
# Whatever the program itself printed or returned is passed on as it is, and
# its output is shown as it comes, so a suite that hangs still shows it.
set -uo pipefail

output="$(mktemp)"
trap 'rm -f "$output"' EXIT

# Whether the run printed Wine's start failure and nothing else.
wine_did_not_start() {
    grep -q '^ShellExecuteEx failed' "$output" &&
        ! grep -qv -e '^Application could not be started' -e '^ShellExecuteEx failed' \
            -e '^[[:space:]]*$' "$output"
}

for try in 1 2 3; do
    wine "$@" 2>&1 | tee "$output"
    status="${PIPESTATUS[0]}"
    if [ "$status" -eq 0 ] || [ "$try" -eq 3 ] || ! wine_did_not_start; then
        exit "$status"
    fi
    echo "wine-start.sh: Wine could not start $1 (try $try of 3); starting it again" >&2
done
