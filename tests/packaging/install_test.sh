#!/usr/bin/env bash
# Installs a build into a staging directory as the .deb would, checks the
# tree file by file, validates the desktop entry and the AppStream metainfo
# where they were installed, then builds the .deb and checks what it holds,
# the Qt libraries it depends on and what lintian says of it.
# With the Python module built, the same for python3-raylith, the second
# package of the same build, and the module imported from the staged tree.
#   install_test.sh <source dir> <build dir> <staging dir, this build's own> <project version> [python]
set -euo pipefail
source=$1
build=$2
staging=$3
version=$4
with_python=${5:-}
root=$staging/root
app_id=io.github.raylith.Raylith

failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

for tool in desktop-file-validate appstreamcli dpkg-shlibdeps dpkg-deb cpack lintian; do
  command -v "$tool" >/dev/null || { echo "FAIL: $tool is missing (scripts/bootstrap installs it)"; exit 1; }
done

rm -rf "$staging"
mkdir -p "$root"
DESTDIR=$root cmake --install "$build" --prefix /usr >"$staging/install.log"

# Every file the install puts down, and nothing else.
expected=(
  usr/bin/raylith
  usr/bin/raylith-calc
  usr/share/man/man1/raylith-calc.1.gz
  "usr/share/applications/$app_id.desktop"
  usr/share/icons/hicolor/128x128/apps/raylith.png
  usr/share/icons/hicolor/16x16/apps/raylith.png
  usr/share/icons/hicolor/256x256/apps/raylith.png
  usr/share/icons/hicolor/32x32/apps/raylith.png
  usr/share/icons/hicolor/48x48/apps/raylith.png
  usr/share/icons/hicolor/64x64/apps/raylith.png
  usr/share/icons/hicolor/scalable/apps/raylith.svg
  "usr/share/metainfo/$app_id.metainfo.xml"
  usr/share/doc/raylith/copyright
  usr/share/doc/raylith/changelog.gz
  usr/share/man/man1/raylith.1.gz
)
python_dir=usr/lib/python3/dist-packages/raylith
python_expected=()
[[ -n $with_python ]] && python_expected=(
  "$python_dir/__init__.py"
  "$python_dir/arguments.py"
  "$python_dir/errors.py"
  "$python_dir/_raylith.cpython-311-x86_64-linux-gnu.so"
  usr/share/doc/python3-raylith/copyright
  usr/share/doc/python3-raylith/changelog.gz
)
installed=$(cd "$root" && find . -type f -printf '%P\n' | sort)
want_all=$(printf '%s\n' "${expected[@]}" "${python_expected[@]}" | sort)
want=$(printf '%s\n' "${expected[@]}" | sort)
if [[ $installed != "$want_all" ]]; then
  fail "installed files differ from the expected tree:"
  diff <(echo "$want_all") <(echo "$installed") || true
fi

[[ -x $root/usr/bin/raylith ]] || fail "usr/bin/raylith is not executable"

# Each PNG is 32-bit RGBA of the size its directory names.
for png in "$root"/usr/share/icons/hicolor/*x*/apps/raylith.png; do
  dir=$(basename "$(dirname "$(dirname "$png")")")
  read -r width height depth colour < <(od -A n -t u1 -j 16 -N 10 "$png" |
    awk '{ print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8, $9, $10 }')
  [[ ${width}x$height == "$dir" ]] || fail "$dir icon is ${width}x$height"
  [[ $depth == 8 && $colour == 6 ]] || fail "$dir icon is not 8-bit RGBA (bit depth $depth, colour type $colour)"
done

desktop=$root/usr/share/applications/$app_id.desktop
desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $app_id.desktop"
# The metainfo, and that the desktop entry it launches is installed beside it.
appstreamcli validate-tree --no-net "$root" || fail "appstreamcli rejects the installed metainfo"

# The entry starts the installed program and names the installed icon.
exec_cmd=$(sed -n 's/^Exec=//p' "$desktop")
icon=$(sed -n 's/^Icon=//p' "$desktop")
[[ -x $root/usr/bin/${exec_cmd%% *} ]] || fail "Exec=$exec_cmd is not an installed program"
[[ -f $root/usr/share/icons/hicolor/48x48/apps/$icon.png ]] || fail "Icon=$icon is not an installed icon"

# Compressed without the file's name or time in the header, so that two
# builds of the same sources give the same package.
for gz in usr/share/doc/raylith/changelog.gz usr/share/man/man1/raylith.1.gz usr/share/man/man1/raylith-calc.1.gz; do
  [[ -f $root/$gz ]] || continue  # already reported as missing
  read -r flags mtime < <(od -A n -t u1 -j 3 -N 5 "$root/$gz" | awk '{ print $1, $2+$3+$4+$5 }')
  ((flags & 8)) && fail "$gz keeps the file name in its gzip header"
  ((mtime != 0)) && fail "$gz keeps a time stamp in its gzip header"
  gzip -t "$root/$gz" || fail "$gz is not a sound gzip file"
done
# The newest changelog entry is this version.
zcat -f "$root/usr/share/doc/raylith/changelog.gz" 2>/dev/null | head -1 | grep -q "^raylith ($version) " ||
  fail "the changelog's newest entry is not version $version"

# The licence in the copyright file is the repository's LICENSE word for word.
awk '/^License: MIT$/ { text = ""; next } { text = text $0 "\n" } END { printf "%s", text }' \
  "$root/usr/share/doc/raylith/copyright" | sed -e 's/^ //' -e 's/^\.$//' >"$staging/copyright-licence"
sed -n '/^Permission is hereby granted/,$p' "$source/LICENSE" | diff - "$staging/copyright-licence" ||
  fail "the licence in usr/share/doc/raylith/copyright differs from LICENSE"
grep -qx '<project_license>MIT</project_license>' <(sed 's/^ *//' "$root/usr/share/metainfo/$app_id.metainfo.xml") ||
  fail "the metainfo does not declare the MIT licence"

# The installed program runs: without a display it says so and ends.
if output=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/raylith" 2>&1); then
  fail "raylith without a display exited 0"
fi
[[ $output == "raylith: no display"* ]] || fail "raylith without a display said: $output"

# raylith-calc runs without a display; its manual page is installed compressed.
if ! calc_version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$root/usr/bin/raylith-calc" --version 2>&1); then
  fail "raylith-calc --version failed: $calc_version"
fi
[[ $calc_version == "raylith-calc $version" ]] || fail "raylith-calc --version said: $calc_version"
manual=$root/usr/share/man/man1/raylith-calc.1.gz
gzip -t "$manual" 2>/dev/null || fail "raylith-calc.1.gz is not gzip"
zcat "$manual" | head -n1 | grep -q '^\.TH RAYLITH-CALC 1 ' || fail "raylith-calc.1.gz does not start with its .TH line"

# The package.
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$staging/package" >"$staging/cpack.log" 2>&1 ||
  { cat "$staging/cpack.log"; fail "cpack failed"; }
debs=("$staging"/package/raylith_*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
  fail "cpack made no raylith .deb"
else
  deb=${debs[0]}
  contents=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
  if [[ $contents != "$want" ]]; then
    fail "the .deb holds other files than the install:"
    diff <(echo "$want") <(echo "$contents") || true
  fi
  field() { dpkg-deb --field "$deb" "$1"; }
  [[ $(field Package) == raylith ]] || fail "Package: $(field Package)"
  [[ $(field Architecture) == amd64 ]] || fail "Architecture: $(field Architecture)"
  [[ $(field Section) == science ]] || fail "Section: $(field Section)"
  [[ -n $(field Maintainer) ]] || fail "no Maintainer"
  [[ -n $(field Description) ]] || fail "no Description"
  [[ $(field Version) == "$version" ]] || fail "Version: $(field Version), the project is $version"
  depends=$(field Depends)
  depended=$(tr ',|' '\n\n' <<<"$depends" | awk '{ print $1 }')
  for lib in libqt6widgets6 libqt6gui6 libqt6core6 libqt6charts6 libqt6svg6 libstdc++6 libc6; do
    grep -qxF "$lib" <<<"$depended" || fail "Depends lacks $lib: $depends"
  done
  [[ $(field Priority) == optional ]] || fail "Priority: $(field Priority)"
  # The Wayland plugin is loaded at run time: only this field brings it.
  [[ $(field Recommends) == qt6-wayland ]] || fail "Recommends: $(field Recommends), not qt6-wayland"

  # Debian policy as lintian checks it. A warning is a fault as much as an
  # error: fix it, or override it in the package with a comment that says
  # why. Lintian warns that it runs as root; that line is not about us.
  if ! lintian --fail-on error,warning "$deb" >"$staging/lintian.log" 2>&1; then
    cat "$staging/lintian.log"
    fail "lintian finds errors or warnings in the .deb"
  fi
fi

# The Python package: the module imports from the staged tree and gives the
# command line's digits, and python3-raylith holds it and passes lintian.
if [[ -n $with_python ]]; then
  digits=$(cd / && PYTHONPATH=$root/usr/lib/python3/dist-packages /usr/bin/python3 -c \
    'import raylith; r = raylith.amplify(1, diameter=0.6, stored_energy=2, input_energy=0.1); print(raylith.format_general(r.output_energy))' 2>&1) ||
    true
  [[ $digits == 2.08745679187358 ]] || fail "the staged module printed: $digits"
  python_debs=("$staging"/package/python3-raylith_*.deb)
  if [[ ${#python_debs[@]} -ne 1 || ! -f ${python_debs[0]} ]]; then
    fail "cpack made no python3-raylith .deb"
  else
    deb=${python_debs[0]}
    contents=$(dpkg-deb --contents "$deb" | awk '$1 !~ /^d/ { sub(/^\.\//, "", $6); print $6 }' | sort)
    python_want=$(printf '%s\n' "${python_expected[@]}" | sort)
    if [[ $contents != "$python_want" ]]; then
      fail "python3-raylith holds other files than the module's:"
      diff <(echo "$python_want") <(echo "$contents") || true
    fi
    field() { dpkg-deb --field "$deb" "$1"; }
    [[ $(field Package) == python3-raylith ]] || fail "Package: $(field Package)"
    [[ $(field Section) == python ]] || fail "python3-raylith Section: $(field Section)"
    [[ $(field Version) == "$version" ]] || fail "python3-raylith Version: $(field Version)"
    depended=$(tr ',|' '\n\n' <<<"$(field Depends)" | awk '{ print $1 }')
    for package in python3 python3-numpy libqt6core6 libstdc++6 libc6; do
      grep -qxF "$package" <<<"$depended" || fail "python3-raylith Depends lacks $package: $(field Depends)"
    done
    if ! lintian --fail-on error,warning "$deb" >"$staging/lintian-python.log" 2>&1; then
      cat "$staging/lintian-python.log"
      fail "lintian finds errors or warnings in python3-raylith"
    fi
  fi
fi

if ((failures == 0)); then
  echo "staged install, validators and .deb: all in place"
  rm -rf "$staging"
fi
exit $((failures > 0))
