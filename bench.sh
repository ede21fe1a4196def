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
# real frame loop), the event figures from bench_events. Each figure is the median of the rounds.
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
  cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release -DTARROWBY_TESTS=OFF -DTARROWBY_BENCH=ON \
    -DTARROWBY_DATA=ON -DTARROWBY_SANITIZE=OFF -DTARROWBY_FUZZ=OFF >/dev/null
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
done

python3 - "$out" "$rounds" "$smoke" "$startups" <<'EOF'
import json, os, statistics, sys

out, rounds, smoke, startups = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", int(sys.argv[4])

def probe(name, r):
    d = {}
    with open(os.path.join(out, "%s.%s" % (name, r))) as f:
        for line in f:
            k, *v = line.split()
            d[k] = v if len(v) > 1 else float(v[0])
    return d

def bench(name, r):
    with open(os.path.join(out, "%s.%d" % (name, r))) as f:
        return {b["name"].split("/")[0]: b for b in json.load(f)["benchmarks"]}

game = [probe("game", r) for r in range(1, rounds + 1)]
floor = [probe("floor", r) for r in range(1, rounds + 1)]
stress = [bench("stress", r)["BM_StressReplay"] for r in range(1, rounds + 1)]
events = [bench("events", r) for r in range(1, rounds + 1)]
med = lambda xs: statistics.median(xs)

if game[0]["window"] != floor[0]["window"]:
    sys.exit("bench.sh: the game's window %s is not the floor's %s" % (game[0]["window"], floor[0]["window"]))
for s in stress:
    if "error_message" in s:
        sys.exit("bench.sh: bench_stress: " + s["error_message"])

def ratio(figure, g, f, unit, digits=2):
    print("%s: %.*f %s vs floor %.*f %s: x%.2f" % (figure, digits, g, unit, digits, f, unit, g / f if f else 0.0))

starts = lambda name: [probe(name, "%d.%d" % (r, k))["startup_ms"]
                       for r in range(1, rounds + 1) for k in range(1, startups + 1)]
g_start, f_start = med(starts("game_start")), med(starts("floor_start"))
g_menu, f_menu = med([d["frame_cpu_median_ms"] for d in game]), med([d["frame_cpu_median_ms"] for d in floor])
s_median = med([s["cpu_median_ms"] for s in stress])
s_p99 = med([s["p99_over_median"] for s in stress])
g_rss, f_rss = med([d["peak_rss_kb"] for d in game]) / 1024, med([d["peak_rss_kb"] for d in floor]) / 1024

s0 = stress[len(stress) // 2]
w, h = int(game[0]["window"][0]), int(game[0]["window"][1])
print("-- window %dx%d, %d round(s)%s; stress stretch: %d frames (%d at full stress), up to %d effects and %d bursts at once, bursts in %d frames"
      % (w, h, rounds, ", smoke run: not a measurement" if smoke else "",
         s0["frames"], s0["busy_frames"], s0["max_effects"], s0["max_bursts"], s0["burst_frames"]))
if "fragments_per_frame" in s0:
    print("-- a stress frame draws %.0f fragments, %.2f x the floor's one per window pixel"
          % (s0["fragments_per_frame"], s0["fragments_per_frame"] / (w * h)))
phase = lambda name, key: med([probe(name, "%d.%d" % (r, k))[key]
                               for r in range(1, rounds + 1) for k in range(1, startups + 1)])
print("-- start-up: window up at %.1f ms, loading done at %.1f ms (floor: %.1f ms, %.1f ms)"
      % (phase("game_start", "window_ms"), phase("game_start", "loaded_ms"),
         phase("floor_start", "window_ms"), phase("floor_start", "loaded_ms")))
for name in ("BM_SoundPlay", "BM_EagleCry", "BM_Breeding", "BM_CarrotBurst", "BM_RecordWrite"):
    print("-- event %s: median %.3f ms, p99 %.3f ms, max %.3f ms" % (
        name[3:], med([e[name]["median_ms"] for e in events]), med([e[name]["p99_ms"] for e in events]),
        med([e[name]["max_ms"] for e in events])))
ratio("start-up", g_start, f_start, "ms", 1)
ratio("menu frame", g_menu, f_menu, "ms", 3)
ratio("stress frame", s_median, f_menu, "ms", 3)
print("stress p99: %.2f x median vs floor 1.00 x median: x%.2f" % (s_p99, s_p99))
print("sound play: %.3f ms median, %.3f ms p99" % (med([e["BM_SoundPlay"]["median_ms"] for e in events]),
                                                 med([e["BM_SoundPlay"]["p99_ms"] for e in events])))
print("record write: %.3f ms median, %.3f ms p99" % (med([e["BM_RecordWrite"]["median_ms"] for e in events]),
                                                   med([e["BM_RecordWrite"]["p99_ms"] for e in events])))
ratio("peak memory", g_rss, f_rss, "MB", 1)
EOF
