#!/usr/bin/env bash
# The checked-in table of powers of ten is what its generator writes, byte
# for byte: a hand edit of the table, or a generator changed without the
# table written again, fails here.
#   powers_of_ten_table_test.sh <python> <generator> <checked-in table>
set -euo pipefail
python=$1
generator=$2
table=$3

written=$(mktemp)
trap 'rm -f "$written"' EXIT
"$python" "$generator" >"$written"
if ! cmp "$table" "$written"; then
  echo "FAIL: $table is not what $generator writes (the first lines that differ; + is the generator's):"
  diff -u "$table" "$written" | head -n 30 || true
  exit 1
fi
echo "ok: $table is what $generator writes ($(wc -l <"$written") lines)"
