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

# The compilers, CMake and Google Benchmark come with the project's
# bootstrap; the libraries we compare against are needed only here.
if [[ -x scripts/bootstrap ]]; then
  scripts/bootstrap
fi
packages=(cmake ninja-build g++ libbenchmark-dev libfmt-dev libdouble-conversion-dev libfast-float-dev python3)
missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
if ((${#missing[@]} > 0)); then
  echo "Installing: ${missing[*]}"
  sudo_cmd=()
  if [[ $(id -u) -ne 0 ]]; then
    sudo_cmd=(sudo)
  fi
  "${sudo_cmd[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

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
