#!/usr/bin/env bash
# Reads the examples' hex files back with srecord, which checks every record's checksum, and
# compares the memory they describe with the words each example is known to assemble to.
#   usage: hex_readback.sh <kesta> <examples directory>
set -u
kesta=$1
examples=$2
command -v srec_cmp >/dev/null || { echo "hex_readback: srec_cmp is not installed" >&2; exit 1; }

# Each example and its program memory from address 0, low byte first, as the listing comments
# in its source give the words.
declare -A image=(
  [blink14]='\x86\x01\x01\x30\x86\x06\x05\x20\x01\x28\xFF\x30\xA0\x00\xA0\x0B\x07\x28\x08\x00'
  [count12]='\x00\x0C\x06\x00\x66\x00\xA6\x02\x80\x0C\x30\x00\xF0\x02\x06\x0A\x03\x0A'
)

passed=0
failed=0
check() {
  local what=$1
  shift
  if "$@" >/dev/null 2>&1; then
    passed=$((passed + 1))
  else
    echo "FAIL $what"
    failed=$((failed + 1))
  fi
}

for name in "${!image[@]}"; do
  work=$(mktemp -d)
  cp "$examples/$name.asm" "$work/"
  printf "${image[$name]}" >"$work/expected.bin"
  for format in INHX8M INHX32 S1 INHX16 INHX8S; do
    rm -f "$work/$name".hex "$work/$name".hxl "$work/$name".hxh
    (cd "$work" && "$kesta" -q -a$format -l- -e- "$name.asm")
    case $format in
      INHX8M | INHX32) check "$name $format" srec_cmp "$work/$name.hex" -Intel "$work/expected.bin" -Binary ;;
      S1) check "$name $format" srec_cmp "$work/$name.hex" -Motorola "$work/expected.bin" -Binary ;;
      INHX16) check "$name $format" srec_cmp "$work/$name.hex" -Intel_HeXadecimal_16 "$work/expected.bin" -Binary ;;
      INHX8S)
        check "$name $format join" srec_cat "$work/$name.hxl" -Intel -unsplit 2 0 "$work/$name.hxh" -Intel -unsplit 2 1 \
          -o "$work/joined.hex" -Intel
        check "$name $format" srec_cmp "$work/joined.hex" -Intel "$work/expected.bin" -Binary
        ;;
    esac
  done
  rm -rf "$work"
done
echo "hex readback: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
