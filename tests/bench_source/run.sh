#!/usr/bin/env bash
# Assembles the benchmark source at 20,000 lines (bench/gen_source.py) and compares its hex
# file, listing, cross-reference file and debug file byte for byte with the recorded ones
# (expected.*.gz), so work on the hot paths cannot change an output unnoticed.
#   usage: run.sh <kesta> <this folder> <generator>
set -u
kesta=$(realpath "$1")
here=$(realpath "$2")
generator=$(realpath "$3")
export SOURCE_DATE_EPOCH=1767225600 TZ=UTC
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 1
python3 "$generator" 20000 bench.asm || { echo "FAIL: the generator did not run"; exit 1; }
"$kesta" -q -aINHX32 -x bench.asm >screen.out 2>&1
status=$?
failed=0
if [ "$status" -ne 0 ] || [ -s screen.out ] || [ -s bench.err ]; then
  echo "FAIL: exit code $status, screen and error file must be empty:"
  head -n 20 screen.out bench.err 2>/dev/null
  failed=1
fi
for what in hex lst xrf cod; do
  gzip -dc "$here/expected.$what.gz" >"expected.$what"
  if ! cmp -s "expected.$what" "bench.$what"; then
    echo "FAIL: bench.$what differs from the recorded one"
    if [ "$what" = cod ]; then
      diff -u <(od -Ax -tx1z -v expected.cod) <(od -Ax -tx1z -v bench.cod)
    else
      diff -u "expected.$what" "bench.$what"
    fi | head -n 40
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "benchmark source at 20,000 lines: outputs unchanged"
exit "$failed"
