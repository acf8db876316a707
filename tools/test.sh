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

# Root may write into any folder, so there the test of a folder that allows only reading skips itself
# (as on the continuous integration): run it again as an unprivileged user, who must pass it, not skip
# it. It runs from a copy, for the build tree may lie where that user cannot reach (a clone in /root).
if [ "$(id -u)" -eq 0 ]; then
  user=ardeva-tests
  id "$user" >/dev/null 2>&1 || useradd --system --no-create-home --shell /usr/sbin/nologin "$user"
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  cp "$BUILD_DIR/bin/store_tests" tools/lsan.supp "$scratch"
  chown -R "$user:" "$scratch"
  test=DatabaseTest.ADirectoryThatAllowsOnlyReadingIsRead
  echo "As $user: $test"
  env -u XDG_RUNTIME_DIR TMPDIR="$scratch" HOME="$scratch" LSAN_OPTIONS="suppressions=$scratch/lsan.supp:print_suppressions=0" \
    setpriv --reuid="$user" --regid="$user" --clear-groups "$scratch/store_tests" --gtest_filter="$test" |
    tee "$scratch/output"
  grep -q '^\[  PASSED  \] 1 test' "$scratch/output" || { echo "$test did not run as $user" >&2; exit 1; }
fi
