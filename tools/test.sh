#!/usr/bin/env bash
# Sets everything up, builds, and runs the whole test suite (headless).
#   --sanitize   runs it on the AddressSanitizer / UndefinedBehaviorSanitizer build
set -euo pipefail
ARDEVA_WERROR=1 source "$(dirname "${BASH_SOURCE[0]}")/setup.sh" "$@"
# A sanitizer report ends the test that caused it, with a failure.
export ASAN_OPTIONS="abort_on_error=1:detect_leaks=1"
export LSAN_OPTIONS="suppressions=$PWD/tools/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1"
ctest --test-dir "$BUILD_DIR" --output-on-failure -j "$(nproc)" --timeout 600
