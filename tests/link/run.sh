#!/usr/bin/env bash
# Proof cases of the linker: each folder holds one program written twice, as one absolute
# source (abs.asm) and as modules (m*.asm). The modules are assembled with /o and linked;
# the linked hex file must hold exactly the program memory and configuration words of the
# absolute build, compared with srecord. A file "format" names the hex format (default
# INHX8M); a file "link.flags" holds more linker options (a script, for instance).
set -uo pipefail
kesta=$(realpath "$1")
link=$(realpath "$2")
cases=$3
export SOURCE_DATE_EPOCH=946684800 TZ=UTC
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failed=()
for dir in "$cases"/*/; do
  name=$(basename "$dir")
  work="$scratch/$name"
  mkdir -p "$work"
  cp -r "$dir"/. "$work"/
  format=INHX8M
  [[ -f "$work/format" ]] && format=$(<"$work/format")
  flags=()
  [[ -f "$work/link.flags" ]] && read -r -a flags <"$work/link.flags"
  ok=1
  (cd "$work" && "$kesta" /q /a"$format" abs.asm >abs.screen 2>&1) || { echo "$name: absolute build failed"; cat "$work/abs.screen" "$work/abs.err" 2>/dev/null; ok=0; }
  modules=()
  for source in "$work"/m*.asm; do
    module=$(basename "$source" .asm)
    (cd "$work" && "$kesta" /o /q "$module.asm" >"$module.screen" 2>&1) || { echo "$name: $module failed"; cat "$work/$module.err" 2>/dev/null; ok=0; }
    modules+=("$module.o")
  done
  if ((ok)); then
    (cd "$work" && "$link" -a "$format" -o linked.hex -m linked.map "${flags[@]}" "${modules[@]}") || { echo "$name: link failed"; ok=0; }
  fi
  if ((ok)) && ! grep -q '^:..[0-9A-F]\{4\}00' "$work/abs.hex"; then
    echo "$name: the absolute build holds no program"
    ok=0
  fi
  if ((ok)); then
    if ! srec_cmp "$work/abs.hex" -Intel "$work/linked.hex" -Intel >"$work/cmp.out" 2>&1; then
      echo "$name: the linked program differs from the absolute build"
      head -20 "$work/cmp.out"
      ok=0
    fi
  fi
  ((ok)) || failed+=("$name")
done
if ((${#failed[@]})); then
  echo "failed: ${failed[*]}"
  exit 1
fi
echo "all link proof cases passed"
