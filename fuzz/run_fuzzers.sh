#!/usr/bin/env bash
# Installs clang and libFuzzer if missing, builds the fuzz targets with
# AddressSanitizer and UndefinedBehaviorSanitizer, and runs each one for a
# bounded time from its checked-in seed corpus. Any finding (a failed
# check, a sanitizer report, a crash, a time-out, running out of memory)
# makes the script exit non-zero; the input that caused it is kept under
# the build directory's findings/.
#
#   fuzz/run_fuzzers.sh [seconds per target]     (default 60)
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
build=${RAYLITH_FUZZ_BUILD_DIR:-build/fuzz}
targets=(parse_decimal format physics amplifier media_file calc)

scripts/install-packages cmake ninja-build clang pkg-config libtomlplusplus-dev libutf8proc-dev
# libFuzzer ships in the compiler runtime package of clang's own version.
fuzzer_library="$(clang -print-resource-dir)/lib/linux/libclang_rt.fuzzer-x86_64.a"
if [[ ! -f $fuzzer_library ]]; then
  scripts/install-packages "libclang-rt-$(clang -dumpversion | cut -d. -f1)-dev"
fi

cmake -S fuzz -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build"

passed=0
failed=0
for target in "${targets[@]}"; do
  corpus=$build/corpus/$target  # grows with what the runs find; the seeds stay as checked in
  findings=$build/findings/$target
  log=$build/$target.log
  mkdir -p "$corpus" "$findings"
  echo "== ${target}_fuzzer: ${seconds} s"
  if "$build/${target}_fuzzer" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2560 -print_final_stats=1 \
    -artifact_prefix="$findings/" "$corpus" "fuzz/corpus/$target" >"$log" 2>&1; then
    passed=$((passed + 1))
    grep -E '^stat::number_of_executed_units|^Done ' "$log" || true
  else
    failed=$((failed + 1))
    echo "FINDING in ${target}_fuzzer (full log: $log):"
    grep -m1 -A25 -E '==== raylith fuzz fault|ERROR: (AddressSanitizer|LeakSanitizer|libFuzzer)|runtime error' "$log" || true
    echo "..."
    tail -n 12 "$log"
    echo "Reproducer(s):"
    ls -1 "$findings"
  fi
done

echo "fuzzers: $passed passed, $failed failed"
((failed == 0))
