#!/usr/bin/env bash
# Builds the libFuzzer targets (build-fuzz/) and runs each for SECONDS, with the -max_len, the seeds
# from the built data and the options tests/fuzz/targets.txt gives it, printing its runs and runs
# per second; a crash, leak or timeout prints the log's end and fails. Logs and any crashing input
# go to build-fuzz/logs/ (or LOGS), with the seeds made from the data; new inputs to
# build-fuzz/corpus/<name>/.
# Usage: scripts/fuzz.sh SECONDS [NAME...]   (NAME: a target without "fuzz_"; all of them by default;
# build/data must be built)
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)
seconds=${1:?usage: scripts/fuzz.sh SECONDS [NAME...]}
shift
logs=${LOGS:-build-fuzz/logs}
cmake --preset fuzz >/dev/null
cmake --build build-fuzz -j"$(nproc)"
# Each target's -max_len and the built data files that seed it: tests/fuzz/targets.txt.
mkdir -p "$logs"
seeds_from_data=$logs/seeds
rm -rf "$seeds_from_data"
python3 tests/fuzz/make_data_seeds.py build/data "$seeds_from_data"
if [ "$#" -gt 0 ]; then
  names=("$@")
else
  names=()
  for source in tests/fuzz/fuzz_*.cpp; do
    name=${source##*/fuzz_}
    names+=("${name%.cpp}")
  done
fi
for name in "${names[@]}"; do
  target=build-fuzz/tests/fuzz/fuzz_$name
  [ -x "$target" ] || { echo "no fuzz target fuzz_$name"; exit 1; }
  read -r max_len patterns options < <(awk -v n="$name" '$1 == n { $1 = ""; print; exit }' tests/fuzz/targets.txt) || true
  [ -n "${max_len:-}" ] || { echo "fuzz_$name has no line in tests/fuzz/targets.txt"; exit 1; }
  work="build-fuzz/corpus/$name"
  mkdir -p "$work" "$seeds_from_data/$name"
  if [ "$patterns" != "-" ]; then
    for pattern in ${patterns//,/ }; do
      # shellcheck disable=SC2086  # the pattern is a file pattern of the data folder
      cp -- build/data/$pattern "$seeds_from_data/$name/"
    done
  fi
  echo "-- fuzz_$name (-max_len=$max_len${options:+ $options})"
  corpora=("$work" "$seeds_from_data/$name")
  if [ -d "tests/fuzz/corpus/$name" ]; then corpora+=("tests/fuzz/corpus/$name"); fi
  # shellcheck disable=SC2086  # the options are words
  LSAN_OPTIONS="suppressions=$root/tests/support/lsan.supp" \
    "$target" -max_len="$max_len" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$logs/fuzz_$name-" ${options:-} "${corpora[@]}" 2>"$logs/fuzz_$name.log" \
    || { tail -n 60 "$logs/fuzz_$name.log"; echo "fuzz_$name failed"; exit 1; }
  # libFuzzer's final stats: the runs and the runs per second of this run.
  sed -n -e 's/^stat::number_of_executed_units:[[:space:]]*/   runs: /p' \
    -e 's/^stat::average_exec_per_sec:[[:space:]]*/   runs per second: /p' "$logs/fuzz_$name.log"
done

