#!/usr/bin/env bash
# A long soak, not part of ./test.sh: the seeded bot of the soak test plays FRAMES frames (a
# million unless told) under AddressSanitizer and UndefinedBehaviorSanitizer, drawing into a
# 32 x 32 corner of the test window and checking the world's invariants after every frame. Prints
# the frames per second, the most rabbits and eagles out at once, what each hole went through and
# every sanitizer report; exits non-zero on a broken invariant or a report.
# Usage: scripts/soak.sh [FRAMES]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-1000000}

. scripts/xvfb.sh
start_private_xvfb

cmake --preset asan >/dev/null  # CMakePresets.json, as ./test.sh configures it
cmake --build build-asan -j"$(nproc)" --target test_game >/dev/null

log=build-asan/soak.log
status=0
# The suite's own environment: null sound backend, and the leak suppressions for Mesa, X and the
# sound library, whose leaks are not the game's.
TARROWBY_SOAK_FRAMES=$frames ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  ALSOFT_CONF="$PWD/tests/support/alsoft-null.conf" ALSOFT_LOGLEVEL=0 \
  LSAN_OPTIONS="suppressions=$PWD/tests/support/lsan.supp:print_suppressions=0" \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  build-asan/tests/test_game --gtest_filter='Soak.*' >"$log" 2>&1 || status=$?

grep -E 'frames|games|^holes:' "$log" | tail -n 4
reports=$(grep -cE 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true)
echo "sanitizer reports: $reports"
grep -E -A 12 'ERROR: (Address|Leak)Sanitizer|runtime error:' "$log" || true
grep -E 'Failure|FAILED' -A 3 "$log" || true
echo "soak exit status: $status (log in $log)"
[ "$status" -eq 0 ] && [ "$reports" -eq 0 ]
