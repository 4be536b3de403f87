#!/usr/bin/env bash
# The layers' rules on the sources: the arithmetic, the physics, the screen
# model and the media file reader include nothing of Qt; nothing outside app/
# includes a file of app/, nothing outside ui/ and app/ one of ui/;
# raylith-calc and the Qt Core layer they share with the window (qt_platform/)
# include nothing of Qt's GUI; the Python module (python/) includes nothing
# of Qt, of cli/, ui/ or app/. Then the screen model is built in a scratch
# tree where Qt cannot be found at all.
#   layers_test.sh <source dir> <scratch dir, this test's own>
set -euo pipefail
source=$1
scratch=$2
cd "$source"

failures=0
# Lists the #include lines of the C++ files under the given folders that
# match the pattern; any line found is a failure.
forbid() {
  local what=$1 pattern=$2
  shift 2
  local found
  found=$(grep -rnE --include='*.h' --include='*.cpp' --include='*.inc' "^[[:space:]]*#[[:space:]]*include[[:space:]]*[<\"]($pattern)" "$@" || true)
  if [[ -n $found ]]; then
    echo "FAIL: $what:"
    echo "$found"
    failures=$((failures + 1))
  fi
}

forbid "Qt in a library that builds without it" 'Q|qt' numeric physics screen media_file
forbid "Qt in the Python module, which takes the platform's from qt_platform/" 'Q|qt' python
forbid "a file of app/ outside app/" 'raylith/app/' numeric physics screen media_file qt_platform ui cli python
forbid "a file of ui/ outside the window" 'raylith/ui/' numeric physics screen media_file qt_platform cli python
forbid "a file of cli/ outside raylith-calc" 'raylith/cli/' numeric physics screen media_file qt_platform ui app python
forbid "Qt's GUI in raylith-calc or the platform layer" 'Qt(Gui|Widgets)|QApplication|QGuiApplication|QWidget|QWindow|QScreen|QFont|QPixmap|QIcon' cli qt_platform

rm -rf "$scratch"
if ! output=$(cmake -S "$source" -B "$scratch" -G Ninja -DCMAKE_DISABLE_FIND_PACKAGE_Qt6=ON \
  -DRAYLITH_BUILD_UI=OFF -DRAYLITH_BUILD_CLI=OFF -DRAYLITH_BUILD_TESTS=OFF 2>&1 &&
  cmake --build "$scratch" --target raylith_screen 2>&1); then
  echo "FAIL: the screen model does not build where Qt cannot be found:"
  echo "$output" | tail -n 20
  failures=$((failures + 1))
fi
rm -rf "$scratch"

echo "layers: $((failures == 0 ? 1 : 0)) passed, $failures failed"
((failures == 0))
