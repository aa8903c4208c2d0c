#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds the libFuzzer target with Clang and the
# sanitizers, and fuzzes the check component and the PostgreSQL extension's
# reading of the numbers, each for a bounded time.
#   ./scripts/fuzz.sh [seconds]    (default 60)
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

seconds="${1:-60}"
case "$seconds" in
    '' | *[!0-9]*) log "usage: $0 [seconds]"; exit 2 ;;
esac

ensure_packages "${BUILD_PACKAGES[@]}" clang libclang-rt-dev
BUILD_DIR="$ROOT_DIR/build-fuzz"
build_project \
    -DCMAKE_CXX_COMPILER=clang++ \
    -DVALIDADOR_FUZZ=ON \
    -DVALIDADOR_DEVELOPER=ON \
    -DBUILD_TESTING=OFF \
    -DVALIDADOR_FUZZ_SECONDS="$seconds"

log "Fuzzing for $seconds s; findings go to $BUILD_DIR/findings"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure
