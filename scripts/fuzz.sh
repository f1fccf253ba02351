#!/usr/bin/env bash
# Runs KESTA's coverage-guided fuzzer (libFuzzer, with the address and undefined-behaviour
# sanitizers) for MINUTES minutes on WORKERS cores (default: half of them).
#   usage: scripts/fuzz.sh MINUTES [WORKERS]
# Builds into build-fuzz/ with clang, writes the dictionary from the assembler's own tables,
# seeds the corpus with the golden cases and the examples, and keeps the corpus in
# build-fuzz/corpus/ between runs. Inputs that crash, hang or break a sanitizer go to
# build-fuzz/findings/; once fixed, copy each into tests/fuzz/regressions/ (the unit tests
# replay that folder in every build).
set -euo pipefail
cd "$(dirname "$0")/.."

minutes=${1-}
workers=${2:-$(( $(nproc) / 2 > 0 ? $(nproc) / 2 : 1 ))}
case "$minutes" in ''|*[!0-9]*) echo "usage: $0 MINUTES [WORKERS]" >&2; exit 2 ;; esac

# libFuzzer comes with clang's runtime libraries.
runtime_ok() {
  command -v clang++ >/dev/null &&
    [ -f "$(clang++ -print-file-name=libclang_rt.fuzzer-x86_64.a 2>/dev/null)" ] ||
    echo 'int LLVMFuzzerTestOneInput(const char*, long) { return 0; }' |
      clang++ -x c++ -fsanitize=fuzzer -o /dev/null - 2>/dev/null
}
if ! runtime_ok; then
  packages=(clang libclang-rt-dev)
  if [ "$(id -u)" -eq 0 ]; then
    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}"
  elif command -v sudo >/dev/null && sudo -n true 2>/dev/null; then
    sudo apt-get update -qq && sudo DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${packages[@]}"
  fi
  runtime_ok || { echo "$0: the fuzzer needs clang and libFuzzer: install ${packages[*]}" >&2; exit 1; }
fi

generator=()
command -v ninja >/dev/null && generator=(-G Ninja)
cmake -S . -B build-fuzz "${generator[@]}" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DKESTA_FUZZ=ON -DKESTA_TESTS=OFF >/dev/null
cmake --build build-fuzz -j"$workers" --target kesta_fuzzer kesta_fuzz_dictionary

out=build-fuzz
mkdir -p "$out/seeds" "$out/corpus" "$out/findings" "$out/logs"
"$out/tests/fuzz/kesta_fuzz_dictionary" >"$out/kesta.dict"
# A seed is four option bytes (none set, no processor by option) and a source.
for source in tests/golden/*/in.asm examples/*.asm; do
  [ -f "$source" ] || continue
  name=$(echo "$source" | tr '/' '_')
  { printf '\000\000\377\000'; cat "$source"; } >"$out/seeds/$name"
done
cp tests/fuzz/regressions/* "$out/seeds/" 2>/dev/null || true
rm -f "$out/seeds/README.md"

# Fork mode: the workers go on after a finding, each saved in findings/; the master's log
# holds the merged figures.
(cd "$out/logs" && rm -f fuzz-*.log &&
  ../tests/fuzz/kesta_fuzzer -fork="$workers" -ignore_crashes=1 -ignore_timeouts=1 -ignore_ooms=1 \
    -max_total_time=$((minutes * 60)) -dict=../kesta.dict -timeout=60 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix=../findings/ ../corpus ../seeds >fuzz-master.log 2>&1
  # The processor time of the fuzzer and all its workers.
  times | tail -1 >cpu-times.txt) || true

# The figures of the run: executions, coverage, findings and processor time.
echo "workers: $workers, minutes: $minutes"
grep -E '^#[0-9]+' "$out/logs/fuzz-master.log" | tail -1
echo "processor time of the workers (user, system): $(cat "$out/logs/cpu-times.txt")"
echo "corpus: $(ls "$out/corpus" | wc -l) inputs"
# Slow units are noted by libFuzzer but are no fault: the budgets bound every run.
findings=$(find "$out/findings" -type f ! -name 'slow-unit-*' | wc -l)
echo "findings: $findings (in $out/findings)"
[ "$findings" -eq 0 ]
