#!/usr/bin/env python3
"""The report of ./bench.sh: the figures of its rounds, the game against the floor, one line each.

Usage: bench/report.py OUT ROUNDS SMOKE STARTUPS
         the report from the files the rounds left in OUT: the probe's figures of each probed run
         (game.R, floor.R, floor_fill.R, game_start.R.K, floor_start.R.K) and the JSON of
         bench_stress and bench_events (stress.R, events.R); SMOKE is 1 for a smoke run
       bench/report.py screens STRESS_JSON PROBE_FILE
         how many screens of fragments a stress frame draws: bench_stress's fragments per frame over
         the pixels of the window in a probed run's figures (1 when the stress run counted none)
"""
import json, os, statistics, sys


def probe_file(path):
    d = {}
    with open(path) as f:
        for line in f:
            k, *v = line.split()
            d[k] = v if len(v) > 1 else float(v[0])
    return d


def benchmarks(path):
    with open(path) as f:
        return {b["name"].split("/")[0]: b for b in json.load(f)["benchmarks"]}


def screens(stress_json, probe_path):
    fragments = benchmarks(stress_json)["BM_StressReplay"].get("fragments_per_frame", 0.0)
    w, h = (int(x) for x in probe_file(probe_path)["window"])
    return fragments / (w * h) if fragments > 0 and w > 0 and h > 0 else 1.0


if len(sys.argv) == 4 and sys.argv[1] == "screens":
    print("%.4f" % screens(sys.argv[2], sys.argv[3]))
    sys.exit(0)
if len(sys.argv) != 5:
    sys.exit(__doc__)

out, rounds, smoke, startups = sys.argv[1], int(sys.argv[2]), sys.argv[3] == "1", int(sys.argv[4])

path = lambda name, r: os.path.join(out, "%s.%s" % (name, r))
probe = lambda name, r: probe_file(path(name, r))
bench = lambda name, r: benchmarks(path(name, r))

game = [probe("game", r) for r in range(1, rounds + 1)]
floor = [probe("floor", r) for r in range(1, rounds + 1)]
fill = [probe("floor_fill", r) for r in range(1, rounds + 1)]
stress = [bench("stress", r)["BM_StressReplay"] for r in range(1, rounds + 1)]
events = [bench("events", r) for r in range(1, rounds + 1)]
med = lambda xs: statistics.median(xs)

for other in (floor, fill):
    if game[0]["window"] != other[0]["window"]:
        sys.exit("bench.sh: the game's window %s is not the floor's %s" % (game[0]["window"], other[0]["window"]))
for s in stress:
    if "error_message" in s:
        sys.exit("bench.sh: bench_stress: " + s["error_message"])

def ratio(figure, g, f, unit, digits=2):
    print("%s: %.*f %s vs floor %.*f %s: x%.2f" % (figure, digits, g, unit, digits, f, unit, g / f if f else 0.0))

starts = lambda name: [probe(name, "%d.%d" % (r, k))["startup_ms"]
                       for r in range(1, rounds + 1) for k in range(1, startups + 1)]
g_start, f_start = med(starts("game_start")), med(starts("floor_start"))
g_menu, f_menu = med([d["frame_cpu_median_ms"] for d in game]), med([d["frame_cpu_median_ms"] for d in floor])
f_fill = med([d["frame_cpu_median_ms"] for d in fill])
s_median = med([s["cpu_median_ms"] for s in stress])
s_p99 = med([s["p99_over_median"] for s in stress])
g_rss, f_rss = med([d["peak_rss_kb"] for d in game]) / 1024, med([d["peak_rss_kb"] for d in floor]) / 1024

s0 = stress[len(stress) // 2]
w, h = int(game[0]["window"][0]), int(game[0]["window"][1])
print("-- window %dx%d, %d round(s)%s; stress stretch: %d frames (%d at full stress), up to %d effects and %d bursts at once, bursts in %d frames"
      % (w, h, rounds, ", smoke run: not a measurement" if smoke else "",
         s0["frames"], s0["busy_frames"], s0["max_effects"], s0["max_bursts"], s0["burst_frames"]))
if "fragments_per_frame" in s0:
    print("-- a stress frame draws %.0f fragments, %.2f x the floor's one per window pixel; the fill floor"
          " blends %.2f screens" % (s0["fragments_per_frame"], s0["fragments_per_frame"] / (w * h),
                                    med([screens(path("stress", r), path("floor", r)) for r in range(1, rounds + 1)])))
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
ratio("stress fill", s_median, f_fill, "ms", 3)
print("stress p99: %.2f x median vs floor 1.00 x median: x%.2f" % (s_p99, s_p99))
print("sound play: %.3f ms median, %.3f ms p99" % (med([e["BM_SoundPlay"]["median_ms"] for e in events]),
                                                 med([e["BM_SoundPlay"]["p99_ms"] for e in events])))
print("record write: %.3f ms median, %.3f ms p99" % (med([e["BM_RecordWrite"]["median_ms"] for e in events]),
                                                   med([e["BM_RecordWrite"]["p99_ms"] for e in events])))
print("game save: %.3f ms median, %.3f ms p99, %.3f ms at most (%d bytes, the stress game)"
      % (med([s["save_median_ms"] for s in stress]), med([s["save_p99_ms"] for s in stress]),
         med([s["save_max_ms"] for s in stress]), med([s["save_bytes"] for s in stress])))
ratio("peak memory", g_rss, f_rss, "MB", 1)
