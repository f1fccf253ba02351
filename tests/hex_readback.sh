#!/usr/bin/env bash
# Reads the examples' hex files back with srecord, which checks every record's checksum, and
# compares the memory they describe with the bytes each example is known to assemble to.
#   usage: hex_readback.sh <kesta> <examples directory>
set -u
kesta=$1
examples=$2
command -v srec_cmp >/dev/null || { echo "hex_readback: srec_cmp is not installed" >&2; exit 1; }

# Each example's memory as pieces "address=bytes" (printf escapes, hexadecimal or octal), the
# bytes low first as the words in the comments of its source give them; the options it is
# assembled with; the hex formats read back.
declare -A image=(
  [blink14]='0=\x86\x01\x01\x30\x86\x06\x05\x20\x01\x28\xFF\x30\xA0\x00\xA0\x0B\x07\x28\x08\x00'
  [count12]='0=\x00\x0C\x06\x00\x66\x00\xA6\x02\x80\x0C\x30\x00\xF0\x02\x06\x0A\x03\x0A'
  [count16]='0=\x20\xC0 0x10=\x05\x00
    0x40=\020\051\021\051\021\025\045\340\042\300\310\260\032\001\032\027\047\300\002\000'
  [lights18]='0=\x10\xEF\x00\xF0
    0x20=\x93\x6A\x01\x0E\x8A\x6E\x8A\x46\x01\xD8\xFD\xD7\x00\x68\x00\x2E\xFE\xD7\x12\x00
    0x300000=\xFF\x22\x1F\x0E 0x200000=\x05\xFF'
  [table8]='0=\x4B\x53\x01\x00 8=\x01\x02\x05\x0A\x11\x1A\x25\x32
    0x10=\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF\xFF'
)
declare -A options=([lights18]=-aINHX32)
declare -A formats=(
  [blink14]='INHX8M INHX32 S1 INHX16 INHX8S'
  [count12]='INHX8M INHX32 S1 INHX16 INHX8S'
  [count16]='INHX8M INHX32 S1 INHX16 INHX8S'
  [lights18]='INHX32'
  [table8]='INHX8M INHX32 S1'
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
  pieces=()
  index=0
  for piece in ${image[$name]}; do
    printf "${piece#*=}" >"$work/piece$index.bin"
    pieces+=("$work/piece$index.bin" -Binary -offset "${piece%%=*}")
    index=$((index + 1))
  done
  srec_cat "${pieces[@]}" -o "$work/expected.hex" -Intel
  (cd "$work" && "$kesta" -q ${options[$name]-} -l- -e- "$name.asm")
  check "$name as its guide shows it" srec_cmp "$work/$name.hex" -Intel "$work/expected.hex" -Intel
  for format in ${formats[$name]}; do
    rm -f "$work/$name".hex "$work/$name".hxl "$work/$name".hxh
    (cd "$work" && "$kesta" -q -a$format -l- -e- "$name.asm")
    case $format in
      INHX8M | INHX32) check "$name $format" srec_cmp "$work/$name.hex" -Intel "$work/expected.hex" -Intel ;;
      S1) check "$name $format" srec_cmp "$work/$name.hex" -Motorola "$work/expected.hex" -Intel ;;
      INHX16) check "$name $format" srec_cmp "$work/$name.hex" -Intel_HeXadecimal_16 "$work/expected.hex" -Intel ;;
      INHX8S)
        check "$name $format join" srec_cat "$work/$name.hxl" -Intel -unsplit 2 0 "$work/$name.hxh" -Intel -unsplit 2 1 \
          -o "$work/joined.hex" -Intel
        check "$name $format" srec_cmp "$work/joined.hex" -Intel "$work/expected.hex" -Intel
        ;;
    esac
  done
  rm -rf "$work"
done
echo "hex readback: $passed passed, $failed failed"
[ "$failed" -eq 0 ]
