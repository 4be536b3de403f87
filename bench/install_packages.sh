#!/usr/bin/env bash
# What the benchmarks need beyond the project's bootstrap: the libraries the
# conversions are compared with, and GNU time. Installs only what
# is missing.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/bootstrap
scripts/install-packages libbenchmark-dev libfmt-dev libdouble-conversion-dev libfast-float-dev python3 time
