#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the libFuzzer target with Clang and the
# sanitizers, and fuzzes the check component, the PostgreSQL extension's
# reading of the numbers, and the command line's CSV splitter, JSON writer
# and UTF-16 reader, each for a bounded time.
#   ./scripts/fuzz.sh [seconds [cli-seconds]]    (default 60 for the component
#                                                 and the extension, 30 for
#                                                 each of the command line's)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-60}"
cli_seconds="${2:-30}"
for value in "$seconds" "$cli_seconds"; do
    case "$value" in
        '' | *[!0-9]*) log "usage: $0 [seconds [cli-seconds]]"; exit 2 ;;
    esac
done

ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-dev
BUILD_DIR="$ROOT_DIR/build-fuzz"
build_project \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DVALIDADOR_FUZZ=ON \
    -DVALIDADOR_DEVELOPER=ON \
    -DBUILD_TESTING=OFF \
    -DVALIDADOR_FUZZ_SECONDS="$seconds" \
    -DVALIDADOR_FUZZ_CLI_SECONDS="$cli_seconds"

log "Fuzzing for $seconds s, and $cli_seconds s each for the command line; findings go to $BUILD_DIR/findings"
export QT_QPA_PLATFORM=offscreen
# Each fuzzer takes one processor.
ctest --test-dir "$BUILD_DIR" --output-on-failure --parallel "$(nproc 2>/dev/null || echo 2)"
