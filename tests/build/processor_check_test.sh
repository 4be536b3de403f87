#!/usr/bin/env bash
# Configures the project (numbers only, no window, no tests) as if for each
# processor below and checks that the configure step refuses every one but
# x86-64, in one sentence that names the processor.
#   processor_check_test.sh <source dir> <scratch dir, this test's own>
set -euo pipefail
source=$1
scratch=$2

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

configure() {
  rm -rf "$scratch"
  cmake -S "$source" -B "$scratch" -G Ninja -DCMAKE_SYSTEM_NAME=Linux -DCMAKE_SYSTEM_PROCESSOR="$1" \
    -DRAYLITH_BUILD_UI=OFF -DRAYLITH_BUILD_TESTS=OFF 2>&1
}

# i686 has the x87 unit but neither __int128 nor divq; AMD64 is what a
# MinGW-w64 cross-build may call x86-64.
for processor in aarch64 i686 i386 armv7l; do
  if output=$(configure "$processor"); then
    fail "$processor was accepted"
  else
    sentence=$(tr -s ' \n' '  ' <<<"$output" | grep -o "Raylith builds only for x86-64 processors[^.]*\.") || true
    [[ $sentence == *"not for $processor."* ]] || fail "$processor was refused without the sentence: $output"
  fi
done
for processor in x86_64 AMD64 amd64; do
  output=$(configure "$processor") || fail "$processor was refused: $output"
done

rm -rf "$scratch"
((failures == 0)) && echo "only x86-64 passes the configure step"
exit $((failures > 0))
