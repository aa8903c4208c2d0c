#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the ABI baseline that the test suite holds the library to, from a
# build with debug information (./scripts/test.sh's build-test/ has it):
#   library/abi/baseline.sh build-test/library/libvalidador.so.1
# Run only when the ABI is meant to change, in a release that says so: a
# function added in a new version node, never one changed or taken away.
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
root="$(cd "$here/../.." && pwd)"
abidw --no-corpus-path --no-show-locs --no-comp-dir-path --no-elf-needed \
    --headers-dir "$root/library/include" --drop-private-types --drop-undefined-syms \
    --type-id-style hash "$1" |
    sed "s|path='$root/|path='|" >"$here/libvalidador.so.1.abi"
