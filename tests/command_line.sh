#!/usr/bin/env bash
# The command line as a shell user meets it: include files found from another working
# directory and through -I, the make dependency file, a source piped to standard input, and
# the installation with its manual page.
#   usage: command_line.sh <kesta> <cmake> <build directory> <fixtures directory>
set -u
kesta=$(realpath "$1")
cmake=$2
build=$(realpath "$3")
fixtures=$(realpath "$4")
export SOURCE_DATE_EPOCH=1767225600 TZ=UTC

scratch=$(realpath "$(mktemp -d)")
trap 'rm -rf "$scratch"' EXIT
cp -r "$fixtures/project" "$scratch/"

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@"; then
    passed=$((passed + 1))
  else
    echo "FAIL $what"
    failed=$((failed + 1))
  fi
}
same() { diff -u "$1" "$2"; }
absent() { ! grep -q -- "$1" "$2"; }

cd "$scratch"
"$kesta" -q --MD --MP project/src/main.asm >run.out 2>&1
status=$?
check "include relative to the including file: exit $status, $(cat run.out)" test "$status" = 0
check "hex file beside the source" test -s project/src/main.hex
check "dependency file" same "$fixtures/main.d" project/src/main.d
check "error file names the files as written" same "$fixtures/main.err" project/src/main.err
for output in project/src/main.err project/src/main.lst; do
  check "no absolute path in $output" absent "$scratch" "$output"
done

"$kesta" -q project/src/uses_lib.asm >/dev/null 2>&1
check "an include directory is needed" test $? = 1
"$kesta" -q -I project/lib project/src/uses_lib.asm >run.out 2>&1
status=$?
check "-I finds the include file: exit $status, $(cat run.out)" test "$status" = 0

printf '        processor 62e16\n        nop\n        end\n' | "$kesta" -q - >run.out 2>&1
status=$?
check "standard input: exit $status, $(cat run.out)" test "$status" = 0
check "hex file of standard input" test -s stdin.hex

"$cmake" --install "$build" --prefix "$scratch/prefix" >install.out 2>&1
status=$?
check "cmake --install: exit $status, $(cat install.out)" test "$status" = 0
check "program installed" test -x prefix/bin/kesta
check "manual page installed" cmp -s "$fixtures/../../man/kesta.1" prefix/share/man/man1/kesta.1

if [ "$failed" -gt 0 ]; then
  echo "command line: $passed passed, $failed failed"
  exit 1
fi
echo "command line: $passed passed"
