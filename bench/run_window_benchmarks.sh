#!/usr/bin/env bash
# Measures the window's goals and rewrites their section of
# docs/performance.md: one whole action through a real click on the
# offscreen window, and the start-up time and peak memory of the real
# program against the smallest Qt Widgets program, both shown under Xvfb.
#
#   bench/run_window_benchmarks.sh [start-ups per program]     (default 30)
#   bench/run_window_benchmarks.sh --small   one start-up, two brief repetitions,
#                       in the build every bench script's small run shares, the
#                       report written to a copy of docs/performance.md there:
#                       that the script still works (CI runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

small=0
if [[ ${1:-} == --small ]]; then
  small=1
  shift
fi
runs=${1:-30}
build=build/bench-window
repetitions=15
min_time=0.5
report=docs/performance.md
if ((small)); then
  runs=1 build=build/bench-small repetitions=2 min_time=0.001 report=build/bench-small/performance.md
  mkdir -p "$build"
  cp docs/performance.md "$report"
fi
bench/install_packages.sh

# Warnings stay warnings here, also under CI: g++ 12 at -O3 reports
# -Wrestrict inside libstdc++'s std::string where there is no overlap (GCC
# bug 105329); the test builds, at -O2, hold every warning as an error.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAYLITH_BUILD_BENCH=ON -DRAYLITH_WERROR=OFF -DRAYLITH_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target raylith_window_bench raylith_startup_probe raylith_minimal_window

load=$(cut -d' ' -f1-3 /proc/loadavg)
"$build/bench/raylith_window_bench" "--benchmark_repetitions=$repetitions" --benchmark_report_aggregates_only=true \
  "--benchmark_min_time=$min_time" \
  --benchmark_out="$build/window.json" --benchmark_out_format=json

# Both programs quit as soon as their window is exposed; they take turns so
# that a slow spell of the machine falls on both.
samples=$build/startup.txt
: >"$samples"
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c '
  for i in $(seq 1 "$1"); do
    for program in raylith_startup_probe raylith_minimal_window; do
      start=$(date +%s%N)
      /usr/bin/time -f %M -o "$2.rss" env QT_QPA_PLATFORM=xcb "$3/bench/$program" >/dev/null 2>&1
      end=$(date +%s%N)
      echo "$program $(( (end - start) / 1000 )) $(cat "$2.rss")" >>"$2"
    done
  done' _ "$runs" "$samples" "$build"

cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
python3 bench/window_report.py "$build/window.json" "$samples" "$report" \
  "$cpu, $(nproc) cores, load average $load at the start" \
  "bench/run_window_benchmarks.sh $runs"
echo "$report: window section rewritten"
