#!/usr/bin/env bash
# Measures the real game against a floor, side by side on this machine, and prints one line per figure.
#
# Usage: ./bench.sh                 Release build in build-release/, BENCH_ROUNDS rounds (default 5)
#        ./bench.sh --smoke [DIR]   one short round with an existing build (default build/): a check
#                                   that every piece runs and the lines come out, not a measurement
#
# Both run under one private Xvfb with a 1280 x 720 screen, with the same driver settings (Mesa's
# llvmpipe with two threads, no vsync) and OpenAL Soft's null backend. The game and the floor
# (bench/floors/floor_window.cpp: a bare GLUT window that uploads the pack's texels from a mapping
# and draws one full-screen textured blended quad per frame) are timed by the same preloaded probe
# (bench/probe/frame_probe.cpp): from glutInit to the first swapped frame, then the CPU time of
# each frame. The stress figures come from bench_stress (the recorded stress replay through the
# real frame loop), the event figures from bench_events. The stress frame is set against the floor
# twice: its one quad a frame, and (stress fill) the floor blending as many fragments a frame as the
# stress frame draws. Each figure is the median of the rounds; bench/report.py prints them.
set -euo pipefail
cd "$(dirname "$0")"
root=$(pwd)

smoke=0
build=$root/build-release
rounds=${BENCH_ROUNDS:-5}
startups=5  # short start-ups of each per round: start-up is brief and the machine's noise is not
warmup=30
frames=300
if [ "${1:-}" = "--smoke" ]; then
  smoke=1
  build=$(cd "${2:-$root/build}" && pwd)
  rounds=1
  startups=1
  warmup=2
  frames=5
fi

if [ "$smoke" -eq 0 ]; then
  bash scripts/install-deps.sh
  echo "== Release build in $build"
  cmake --preset release -B "$build" >/dev/null  # CMakePresets.json
  cmake --build "$build" -j"$(nproc)" >/dev/null
fi
for f in tarrowby bench/floor_window bench/libtarrowby_frame_probe.so bench/bench_stress bench/bench_events data/textures_pack.db; do
  [ -e "$build/$f" ] || { echo "bench.sh: $build/$f is missing (build with benchmarks and data)" >&2; exit 1; }
done

# One display for the whole run, the same for the game and the floor.
unset DISPLAY
. scripts/xvfb.sh
start_private_xvfb 1280x720x24
export LIBGL_ALWAYS_SOFTWARE=1 GALLIUM_DRIVER=llvmpipe LP_NUM_THREADS=2 vblank_mode=0
export ALSOFT_CONF=$root/tests/support/alsoft-null.conf ALSOFT_LOGLEVEL=0
export TARROWBY_DATA_DIR=$build/data

out=$(mktemp -d)
trap 'rm -rf "$out"; kill "${TARROWBY_XVFB_PID:-0}" 2>/dev/null || true' EXIT

# A fresh folder of links to the data for each run of the game: its record file starts afresh.
links() {
  local dir
  dir=$(mktemp -d -p "$out")
  for f in "$build"/data/*; do
    [ "$(basename "$f")" = dat.bin ] || ln -s "$f" "$dir/"
  done
  echo "$dir"
}

# probe NAME ROUND DIR PROGRAM...: one probed run in DIR, its figures in $out/NAME.ROUND. With
# START_ONLY=1 the run ends just after its first frames: a start-up only.
probe() {
  local name=$1 round=$2 dir=$3 w=$warmup n=$frames
  shift 3
  if [ -n "${START_ONLY:-}" ]; then
    w=1
    n=1
  fi
  (cd "$dir" && LD_PRELOAD="$build/bench/libtarrowby_frame_probe.so" TARROWBY_PROBE_OUT="$out/$name.$round" \
    TARROWBY_PROBE_WARMUP=$w TARROWBY_PROBE_FRAMES=$n timeout 300 "$@" >/dev/null 2>&1) \
    || { echo "bench.sh: $name did not finish its frames" >&2; exit 1; }
}

for round in $(seq 1 "$rounds"); do
  echo "== round $round of $rounds"
  # Alternate which goes first, so neither always meets a warm or a cold cache.
  if [ $((round % 2)) -eq 1 ]; then
    probe game "$round" "$(links)" "$build/tarrowby"
    probe floor "$round" "$build/data" "$build/bench/floor_window" textures_pack
  else
    probe floor "$round" "$build/data" "$build/bench/floor_window" textures_pack
    probe game "$round" "$(links)" "$build/tarrowby"
  fi
  for k in $(seq 1 "$startups"); do
    START_ONLY=1 probe game_start "$round.$k" "$(links)" "$build/tarrowby"
    START_ONLY=1 probe floor_start "$round.$k" "$build/data" "$build/bench/floor_window" textures_pack
  done
  "$build/bench/bench_stress" --benchmark_format=json >"$out/stress.$round" 2>/dev/null
  "$build/bench/bench_events" --benchmark_format=json >"$out/events.$round" 2>/dev/null
  # The fill floor: a frame of as many screens of blended full-screen quads as this round's stress
  # frame draws fragments, so that the stress frame's blending is not set against one screen only.
  screens=$(python3 bench/report.py screens "$out/stress.$round" "$out/floor.$round")
  probe floor_fill "$round" "$build/data" "$build/bench/floor_window" textures_pack "$screens"
done

python3 bench/report.py "$out" "$rounds" "$smoke" "$startups"
