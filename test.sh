#!/usr/bin/env bash
# Builds everything and runs every test headless: the suite, the browser build in headless
# Chromium, the suite again under AddressSanitizer and UndefinedBehaviorSanitizer, each fuzz target
# for a bounded time, each benchmark once and ./bench.sh in its short smoke form.
# Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)
jobs=$(nproc)
fuzz_seconds=${TARROWBY_FUZZ_SECONDS:-15}

bash scripts/install-deps.sh
. scripts/xvfb.sh
start_private_xvfb

echo "== build"
# The configure lines of every build are presets in CMakePresets.json.
cmake --preset default >/dev/null
cmake --build build -j"$jobs"

echo "== tests"
rm -rf build/scratch
ctest --preset unit -j"$jobs"

# The end-to-end tests drive the real game in real windows under a window manager, with the
# system's key repeat and the window manager's focus in the loop; they run apart from the busy
# unit tests, and a test that fails is run once more, so that a loaded machine's hitch doesn't
# sink a run. A test that fails twice fails the run; ctest prints both attempts.
echo "== end-to-end tests"
ctest --preset e2e -j"$jobs"

echo "== the browser build, played in headless Chromium"
./web.sh >/dev/null
node --experimental-websocket --test-reporter=tap tests/web/browser_test.mjs

echo "== tests under AddressSanitizer and UndefinedBehaviorSanitizer"
cmake --preset asan >/dev/null
cmake --build build-asan -j"$jobs"
rm -rf build-asan/scratch
TARROWBY_DATA_DIR="$root/build/data" ASAN_OPTIONS=detect_leaks=1:abort_on_error=0 \
  ctest --preset asan -j"$jobs"

echo "== fuzz targets (${fuzz_seconds} s each)"
scripts/fuzz.sh "$fuzz_seconds"

echo "== benchmarks (each once, as a smoke check)"
for bench in build/bench/bench_*; do
  [ -x "$bench" ] || continue
  ALSOFT_CONF="$root/tests/support/alsoft-null.conf" ALSOFT_LOGLEVEL=0 \
    "$bench" --benchmark_min_time=0.001 --benchmark_repetitions=1 >/dev/null \
    || { echo "$bench failed"; exit 1; }
done

echo "== ./bench.sh once, short, as a smoke check (nothing is timed against a limit)"
./bench.sh --smoke build >build/bench-smoke.log 2>&1 || { tail -n 40 build/bench-smoke.log; echo "bench.sh failed"; exit 1; }
tail -n 8 build/bench-smoke.log

echo "== all tests passed"
