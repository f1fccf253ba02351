#!/usr/bin/env bash
# Installs what the build needs (when it can), configures, builds, and assembles an example.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(g++ cmake make ninja-build libgtest-dev libgmock-dev libncurses-dev srecord python3 tmux)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}"
  else
    echo "KESTA needs these packages: ${missing[*]}" >&2
    echo "Install them (for example: sudo apt-get install ${missing[*]}) and run this again." >&2
    exit 1
  fi
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"

example=examples/blink14.asm
if [ -f "$example" ]; then
  ./build/kesta "$example"
  echo "Assembled $example; its outputs are beside it in examples/."
else
  echo "Built ./build/kesta."
fi
