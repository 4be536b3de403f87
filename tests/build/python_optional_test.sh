#!/usr/bin/env bash
# A machine without pybind11 still configures everything else, and CMake
# says that the Python module is left out.
#   python_optional_test.sh <source dir> <scratch dir, this test's own>
set -euo pipefail
source=$1
scratch=$2
rm -rf "$scratch"
output=$(cmake -S "$source" -B "$scratch" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_pybind11=ON 2>&1) ||
  { echo "FAIL: the build does not configure without pybind11:"; echo "$output" | tail -n 20; exit 1; }
failures=0
grep -q "pybind11 not found: the Python module raylith is left out" <<<"$output" ||
  { echo "FAIL: CMake does not say that the module is left out"; failures=$((failures + 1)); }
targets=$(cmake --build "$scratch" --target help)
for target in raylith raylith-calc raylith_screen; do
  grep -q "^$target:" <<<"$targets" || { echo "FAIL: no target $target without pybind11"; failures=$((failures + 1)); }
done
grep -q "^raylith_python:" <<<"$targets" && { echo "FAIL: the module is a target without pybind11"; failures=$((failures + 1)); }
rm -rf "$scratch"
echo "python optional: $((failures == 0 ? 1 : 0)) passed, $failures failed"
((failures == 0))
