#!/usr/bin/env bash
# What the benchmarks need beyond the project's bootstrap: the libraries the
# conversions are compared with, and GNU time. Installs only what
# is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap
packages=(libbenchmark-dev libfmt-dev libdouble-conversion-dev libfast-float-dev python3 time)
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
