#!/usr/bin/env bash
# Formats the tracked C++ sources in place with the repository's .clang-format.
# With --check nothing is written: the files that would change are listed, with the
# differences, and the exit status is non-zero when there is any.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1-}" in
  "") ;;
  --check) check=true ;;
  *) echo "usage: $0 [--check]" >&2; exit 2 ;;
esac

command -v clang-format >/dev/null || { echo "$0: clang-format not found" >&2; exit 2; }

mapfile -t files < <(git ls-files -- '*.cpp' '*.hpp' '*.h' '*.cc')
[ "${#files[@]}" -gt 0 ] || exit 0

if ! $check; then
  clang-format -i --style=file "${files[@]}"
  exit 0
fi

status=0
for file in "${files[@]}"; do
  if ! clang-format --style=file "$file" | diff -u --label "$file" --label "$file (formatted)" "$file" -; then
    status=1
  fi
done
exit "$status"
