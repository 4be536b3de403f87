#!/usr/bin/env bash
# Installs what the benchmarks need (only what is missing), builds them in
# Release in build/bench, runs every case with repetitions and rewrites the
# conversions section of docs/performance.md from that one run.
#
#   bench/run_benchmarks.sh [repetitions]     (default 15)
set -euo pipefail
cd "$(dirname "$0")/.."

repetitions=${1:-15}
build=build/bench
results=$build/results.json

bench/install_packages.sh

# The window is not needed for these figures, nor are the tests.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAYLITH_BUILD_BENCH=ON \
  -DRAYLITH_BUILD_UI=OFF -DRAYLITH_BUILD_TESTS=OFF >/dev/null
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
  --benchmark_min_time=0.2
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
python3 bench/make_report.py "$results" docs/performance.md "$machine" "bench/run_benchmarks.sh $repetitions, which runs: ${command[*]}"
echo "Wrote docs/performance.md"
