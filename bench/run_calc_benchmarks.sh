#!/usr/bin/env bash
# raylith-calc's rows per second for a stored-energy sweep in csv, beside a
# plain loop that makes the same rows by calling the physics and
# FormatGeneral directly; the amplify command's rows per second for a pulse
# of four passes, beside rod's; a Gaussian pulse in time and a Gaussian beam
# through the same passes, on a thousandth of the rows, each row's time
# beside a flat-top row's; the qswitch command's beside amplify's of one
# pass; and its peak memory (GNU time's maximum
# resident set size) for 10 rows and for 10,000,000. Prints the figures for
# docs/performance.md.
#
#   bench/run_calc_benchmarks.sh [rows] [repetitions]   (defaults 2000000 and 5)
#   RAYLITH_CALC_BEFORE=path/to/raylith-calc bench/run_calc_benchmarks.sh ...
#                       also times an earlier build on the same rods
#   bench/run_calc_benchmarks.sh --small   a few thousand rows once, in the
#                       build every bench script's small run shares: that the
#                       script still works (CI runs it); its figures mean nothing
set -euo pipefail
cd "$(dirname "$0")/.."

small=0
if [[ ${1:-} == --small ]]; then
  small=1
  shift
fi
rows=${1:-2000000}
repetitions=${2:-5}
build=build/bench-calc
ui=OFF
large_rows=10000000
if ((small)); then
  rows=3000 repetitions=1 build=build/bench-small ui=ON large_rows=3000
fi

bench/install_packages.sh
# Warnings stay warnings here, also under CI: g++ 12 at -O3 reports
# -Wrestrict inside libstdc++'s std::string where there is no overlap (GCC
# bug 105329); the test builds, at -O2, hold every warning as an error.
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DRAYLITH_BUILD_BENCH=ON -DRAYLITH_WERROR=OFF \
  -DRAYLITH_BUILD_UI=$ui -DRAYLITH_BUILD_TESTS=OFF >/dev/null
cmake --build "$build" --target raylith-calc raylith_calc_loop

calc=("$build/cli/raylith-calc" rod 1 --diameter 0.5 --stored-energy "0.1:10:$rows" --format csv)
loop=("$build/bench/raylith_calc_loop" 0.1 10 "$rows")

# Both make the same bytes, or the comparison means nothing.
cmp <("${calc[@]}" | head -n 100000) <("${loop[@]}" | head -n 100000) ||
  { echo "raylith-calc and the loop write different rows" >&2; exit 1; }

# The same rows of rods, each sending a 1 mJ pulse through four passes.
amplify=("$build/cli/raylith-calc" amplify 1 --diameter 0.5 --stored-energy "0.1:10:$rows" --input-energy 0.001
  --passes 4 --transmission 0.9 --format csv)
# A pulse in time finds its output's peak and width, a Gaussian beam
# integrates over its radii: each row costs far more, so a thousandth of the
# rows.
shaped_rows=$((rows / 1000 > 10 ? rows / 1000 : 10))
shaped=("$build/cli/raylith-calc" amplify 1 --diameter 0.5 --stored-energy "0.1:10:$shaped_rows" --input-energy 0.001
  --passes 4 --transmission 0.9 --format csv)
gaussian_pulse=("${shaped[@]}" --pulse-shape gaussian --pulse-width 5)
gaussian_beam=("${shaped[@]}" --beam gaussian --beam-radius 0.2)
# The same rods in a Q-switched oscillator, beside a pulse of one pass:
# a qswitch row is to cost no more than two such amplify rows.
qswitch=("$build/cli/raylith-calc" qswitch 1 --diameter 0.5 --stored-energy "0.1:10:$rows" --loss 0.02
  --reflectivity 0.5 --cavity-length 30 --format csv)
amplify_one=("$build/cli/raylith-calc" amplify 1 --diameter 0.5 --stored-energy "0.1:10:$rows" --input-energy 0.001
  --format csv)
# Optionally an earlier build of raylith-calc on the same rods, to compare a
# change with what it replaces in one run.
before=()
[[ -n ${RAYLITH_CALC_BEFORE:-} ]] &&
  before=("$RAYLITH_CALC_BEFORE" rod 1 --diameter 0.5 --stored-energy "0.1:10:$rows" --format csv)

seconds_of() {
  local start end
  start=$(date +%s.%N)
  "$@" >/dev/null
  end=$(date +%s.%N)
  echo "$end - $start" | bc -l
}
# The best of the repetitions: other work on the machine only ever slows a
# run. The programs take turns, so that a change of load falls on all alike.
declare -A best_seconds
keep_best() {
  local name=$1 seconds=$2
  if [[ -z ${best_seconds[$name]:-} ]] || (($(echo "$seconds < ${best_seconds[$name]}" | bc -l))); then
    best_seconds[$name]=$seconds
  fi
}
for ((r = 0; r < repetitions; r++)); do
  keep_best calc "$(seconds_of "${calc[@]}")"
  keep_best loop "$(seconds_of "${loop[@]}")"
  keep_best amplify "$(seconds_of "${amplify[@]}")"
  keep_best gaussian_pulse "$(seconds_of "${gaussian_pulse[@]}")"
  keep_best gaussian_beam "$(seconds_of "${gaussian_beam[@]}")"
  keep_best qswitch "$(seconds_of "${qswitch[@]}")"
  keep_best amplify_one "$(seconds_of "${amplify_one[@]}")"
  ((${#before[@]} == 0)) || keep_best before "$(seconds_of "${before[@]}")"
done
calc_seconds=${best_seconds[calc]}
loop_seconds=${best_seconds[loop]}
amplify_seconds=${best_seconds[amplify]}
printf 'rows: %d, best of %d\n' "$rows" "$repetitions"
printf 'raylith-calc: %.3f s, %.0f rows/s\n' "$calc_seconds" "$(echo "$rows / $calc_seconds" | bc -l)"
printf 'plain loop:   %.3f s, %.0f rows/s\n' "$loop_seconds" "$(echo "$rows / $loop_seconds" | bc -l)"
printf 'ratio: %.2f\n' "$(echo "$calc_seconds / $loop_seconds" | bc -l)"
if ((${#before[@]} > 0)); then
  printf 'earlier raylith-calc: %.3f s, %.0f rows/s, ratio to the loop %.2f\n' "${best_seconds[before]}" \
    "$(echo "$rows / ${best_seconds[before]}" | bc -l)" "$(echo "${best_seconds[before]} / $loop_seconds" | bc -l)"
fi
printf 'raylith-calc amplify, 4 passes: %.3f s, %.0f rows/s (%.2f times rod'"'"'s time)\n' "$amplify_seconds" \
  "$(echo "$rows / $amplify_seconds" | bc -l)" "$(echo "$amplify_seconds / $calc_seconds" | bc -l)"
for kind in gaussian_pulse gaussian_beam; do
  printf 'raylith-calc amplify, 4 passes, %s: %d rows, %.3f s, %.0f rows/s (a row %.0f times a flat-top row'"'"'s time)\n' \
    "${kind//_/ }" "$shaped_rows" "${best_seconds[$kind]}" "$(echo "$shaped_rows / ${best_seconds[$kind]}" | bc -l)" \
    "$(echo "(${best_seconds[$kind]} / $shaped_rows) / ($amplify_seconds / $rows)" | bc -l)"
done
printf 'raylith-calc qswitch: %.3f s, %.0f rows/s; amplify, 1 pass: %.3f s, %.0f rows/s; qswitch/amplify %.2f (limit 2)\n' \
  "${best_seconds[qswitch]}" "$(echo "$rows / ${best_seconds[qswitch]}" | bc -l)" "${best_seconds[amplify_one]}" \
  "$(echo "$rows / ${best_seconds[amplify_one]}" | bc -l)" "$(echo "${best_seconds[qswitch]} / ${best_seconds[amplify_one]}" | bc -l)"

peak() { /usr/bin/time -f %M "$@" 2>&1 >/dev/null | tail -n1; }
ten=$(peak "$build/cli/raylith-calc" rod 1 --diameter 0.5 --stored-energy 0.1:10:10 --format csv)
large=$(peak "$build/cli/raylith-calc" rod 1 --diameter 0.5 --stored-energy "0.1:10:$large_rows" --format csv)
printf 'peak memory: %s KiB for 10 rows, %s KiB for %d rows, difference %d KiB\n' "$ten" "$large" "$large_rows" \
  $((large - ten))
printf 'machine: %s, %s cores, %s, load average %s\n' \
  "$(grep -m1 '^model name' /proc/cpuinfo | cut -d: -f2- | sed 's/^ *//')" "$(nproc)" "$(uname -sr)" \
  "$(cut -d' ' -f1-3 /proc/loadavg)"
((small == 0)) || echo "(--small: the script works; these figures mean nothing)"
