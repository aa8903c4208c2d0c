#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs what is missing, builds with warnings as errors (in build-test/)
# and runs the whole test suite headless, the Python package's pytest among
# it.
source "$(dirname "${BASH_SOURCE[0]}")/common.sh"

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${PYTHON_PACKAGES[@]}" \
    "${PYTHON_TEST_PACKAGES[@]}"
BUILD_DIR="$ROOT_DIR/build-test"
build_project -DVALIDADOR_DEVELOPER=ON -DBUILD_TESTING=ON -DVALIDADOR_PYTHON=ON

log "Running the tests"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir "$BUILD_DIR" --output-on-failure --timeout 600 --parallel "$(nproc 2>/dev/null || echo 2)"
