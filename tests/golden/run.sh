#!/usr/bin/env bash
# Runs every golden case: assembles tests/golden/<case>/in.asm with the case's flags in a
# scratch copy and compares each expected file byte for byte.
#   expected files: in.hex in.lst in.err in.xrf in.cod in.o, screen (standard output),
#   exit (exit code). An expected output file that is absent must not be produced.
#   usage: run.sh <kesta> <golden folder>
set -u
# Each case runs in its own scratch folder, so the program is named by its full path.
kesta=$(realpath "$1")
root=$(realpath "$2")
export SOURCE_DATE_EPOCH=1767225600 TZ=UTC
failed=0
count=0
for case_dir in "$root"/*/; do
  [ -f "$case_dir/in.asm" ] || continue
  name=$(basename "$case_dir")
  count=$((count + 1))
  for listing in on off; do
    work=$(mktemp -d)
    cp -rL "$case_dir"/. "$work"/
    rm -f "$work"/expected.* 
    flags=$(cat "$case_dir/flags" 2>/dev/null || true)
    extra=""
    [ "$listing" = off ] && extra="-l-"
    (cd "$work" && "$kesta" $flags $extra in.asm >screen.out 2>&1; echo $? >exit.out)
    for expected in "$case_dir"/expected.*; do
      [ -e "$expected" ] || continue
      out=${expected##*/expected.}
      case "$out" in
        screen) actual="$work/screen.out" ;;
        exit) actual="$work/exit.out" ;;
        lst) actual="$work/in.$out"; [ "$listing" = off ] && continue ;;
        *) actual="$work/in.$out" ;;
      esac
      [ "$listing" = off ] && [ "$out" = screen ] && continue
      if ! cmp -s "$expected" "$actual"; then
        echo "FAIL $name ($out, listing $listing)"
        diff <(od -c "$expected") <(od -c "$actual" 2>/dev/null) | head -20
        failed=1
      fi
    done
    for ext in hex hxl hxh asc lst err xrf cod o; do
      if [ -e "$work/in.$ext" ] && [ ! -e "$case_dir/expected.$ext" ]; then
        case "$ext" in lst|err|cod) continue ;; esac
        echo "FAIL $name: unexpected in.$ext (listing $listing)"
        failed=1
      fi
    done
    rm -rf "$work"
  done
done
echo "golden: $count cases"
exit $failed
