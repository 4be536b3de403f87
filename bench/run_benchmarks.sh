#!/usr/bin/env bash
# Installs what the benchmarks need (only what is missing), builds them in
# Release in build/bench, runs every case with repetitions and rewrites the
# conversions section of docs/performance.md from that one run.
#
#   bench/run_benchmarks.sh [repetitions]     (default 15)
#   bench/run_benchmarks.sh --small   every case twice (the report takes
#                       medians), briefly, in the build
#                       every bench script's small run shares, the report
#                       written to a copy of docs/performance.md in that build:
#                       that the script still works (CI runs it)
set -euo pipefail
cd "$(dirname "$0")/.."

small=0
if [[ ${1:-} == --small ]]; then
  small=1
  shift
fi
repetitions=${1:-15}
build=build/bench
ui=OFF
min_time=0.2
report=docs/performance.md
if ((small)); then
  repetitions=2 build=build/bench-small ui=ON min_time=0.001 report=build/bench-small/performance.md
  mkdir -p "$build"
  cp docs/performance.md "$report"
fi
results=$build/results.json

bench/install_packages.sh

# The window is not needed for these figures, nor are the tests.
# Warnings stay warnings here, also under CI: g++ 12 at -O3 reports
# -Wrestrict inside libstdc++'s std::string where there is no overlap (GCC
# bug 105329); the test builds, at -O2, hold every warning as an error.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAYLITH_BUILD_BENCH=ON -DRAYLITH_WERROR=OFF \
  -DRAYLITH_BUILD_UI=$ui -DRAYLITH_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target raylith_bench

# Other work on the machine shows in the figures; the report says how busy
# it was when the run began.
load=$(cut -d' ' -f1-3 /proc/loadavg)

# Interleaving the repetitions of all cases at random spreads any slow
# spell of the machine over every case instead of one.
command=("$build/bench/raylith_bench"
  "--benchmark_repetitions=$repetitions"
  --benchmark_enable_random_interleaving=true
  --benchmark_report_aggregates_only=true
  "--benchmark_min_time=$min_time"
  "--benchmark_out=$results"
  --benchmark_out_format=json)
"${command[@]}"

cpu=$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')
versions() {
  for p in "$@"; do
    printf '%s %s; ' "$p" "$(dpkg-query -W -f='${Version}' "$p" 2>/dev/null || echo '?')"
  done
}
machine="$cpu, $(nproc) cores, $(uname -sr), load average $load before the run; $(g++ --version | head -n1); $(versions libbenchmark-dev libfmt-dev libdouble-conversion-dev libfast-float-dev libc6 | sed 's/; $//')"
python3 bench/make_report.py "$results" "$report" "$machine" "bench/run_benchmarks.sh $repetitions, which runs: ${command[*]}"
echo "Wrote $report"
