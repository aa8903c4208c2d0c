#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds everything with AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs the whole test suite under them.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"
cd "$ROOT_DIR"
log "Configuring and building the sanitizer build"
cmake --preset asan
cmake --build --preset asan --parallel "$(nproc 2>/dev/null || echo 2)"

log "Running the tests under the sanitizers"
export QT_QPA_PLATFORM=offscreen
ctest --preset asan --timeout 900
