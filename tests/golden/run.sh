#!/usr/bin/env bash
# Runs every golden case: assembles tests/golden/<case>/in.asm with the case's flags in a
# scratch copy, twice (listing on, then with -l-), and compares the outputs with the case's
# expected files byte for byte.
#   expected files: in.hex in.hxl in.hxh in.asc in.o in.xrf in.err in.lst in.cod, screen
#   (standard output), stderr (standard error), exit (exit code).
#   Absent means "must not be there": a missing expected.hex, .hxl, .hxh, .asc, .o or .xrf
#   means the file must not be produced; a missing expected.err means in.err must be absent or
#   empty; a missing expected.screen or expected.stderr means nothing is printed there. Only expected.lst,
#   expected.cod and expected.exit are compared just when present.
#   The listing and the screen are checked in the first run only; everything else in both.
#   Failures are shown as diff -u of expected against actual (binary files as a diff of their
#   od dumps), cut to a few dozen lines.
#   usage: run.sh <kesta> <golden folder>
set -u
# Each case runs in its own scratch folder, so the program is named by its full path.
kesta=$(realpath "$1")
root=$(realpath "$2")
export SOURCE_DATE_EPOCH=1767225600 TZ=UTC
max_lines=40
failed_cases=()
count=0

# show_diff <label of expected> <expected file> <label of actual> <actual file> <binary?>
# An absent file is shown as empty.
show_diff() {
  local left=$2 right=$4
  [ -e "$left" ] || left=/dev/null
  [ -e "$right" ] || right=/dev/null
  if [ "$5" = binary ]; then
    diff -u --label "$1" --label "$3" <(od -Ax -tx1z -v "$left") <(od -Ax -tx1z -v "$right")
  else
    diff -u --label "$1" --label "$3" "$left" "$right"
  fi | head -n "$max_lines"
}

for case_dir in "$root"/*/; do
  [ -f "$case_dir/in.asm" ] || continue
  case_dir=${case_dir%/}
  name=$(basename "$case_dir")
  count=$((count + 1))
  case_failed=0
  # An expected file the runner does not know would silently go unchecked.
  for expected in "$case_dir"/expected.*; do
    [ -e "$expected" ] || continue
    case "${expected##*/expected.}" in
      exit|screen|stderr|err|lst|cod|hex|hxl|hxh|asc|o|xrf) ;;
      *) echo "FAIL $name: unknown expected file ${expected##*/}"; case_failed=1 ;;
    esac
  done
  for listing in on off; do
    work=$(realpath "$(mktemp -d)")
    cp -rL "$case_dir"/. "$work"/
    rm -f "$work"/expected.*
    flags=$(cat "$case_dir/flags" 2>/dev/null || true)
    extra=""
    [ "$listing" = off ] && extra="-l-"
    (cd "$work" && "$kesta" $flags $extra in.asm >screen.out 2>stderr.out; echo $? >exit.out)
    # Include files are named with the directory they were found in, here the scratch folder,
    # whose name changes from run to run: the text outputs show it as "<scratch>".
    scratch_pattern=$(printf '%s' "$work" | sed 's/[][\\.*^$/]/\\&/g')
    for text in screen.out stderr.out in.err in.lst in.xrf; do
      [ -f "$work/$text" ] && sed -i "s/$scratch_pattern/<scratch>/g" "$work/$text"
    done
    for out in exit screen stderr err lst cod hex hxl hxh asc o xrf; do
      expected="$case_dir/expected.$out"
      case "$out" in
        screen) actual="$work/screen.out"; shown="screen" ;;
        stderr) actual="$work/stderr.out"; shown="standard error" ;;
        exit) actual="$work/exit.out"; shown="exit code" ;;
        *) actual="$work/in.$out"; shown="in.$out" ;;
      esac
      kind=text
      case "$out" in cod|o) kind=binary ;; esac
      # The listing and the screen are checked in the first run only.
      case "$out" in lst|screen) [ "$listing" = off ] && continue ;; esac
      if [ -e "$expected" ]; then
        [ -e "$actual" ] && cmp -s "$expected" "$actual" && continue
        if [ -e "$actual" ]; then
          echo "FAIL $name: $shown differs (listing $listing)"
        else
          echo "FAIL $name: $shown not produced (listing $listing)"
        fi
        show_diff "$name/expected.$out" "$expected" "$name/$shown (listing $listing)" \
          "$actual" "$kind"
      else
        case "$out" in
          lst|cod|exit) continue ;;              # compared only when an expected file exists
          err|screen|stderr) [ -s "$actual" ] || continue ;;  # absent means: absent or empty
          *) [ -e "$actual" ] || continue ;;     # absent means: not produced
        esac
        echo "FAIL $name: unexpected $shown (listing $listing; no expected.$out)"
        show_diff "$name/expected.$out (absent)" /dev/null \
          "$name/$shown (listing $listing)" "$actual" "$kind"
      fi
      case_failed=1
    done
    rm -rf "$work"
  done
  [ "$case_failed" = 1 ] && failed_cases+=("$name")
done
if [ "${#failed_cases[@]}" -gt 0 ]; then
  echo "golden: $count cases, ${#failed_cases[@]} failed: ${failed_cases[*]}"
  exit 1
fi
echo "golden: $count cases, all passed"
exit 0
