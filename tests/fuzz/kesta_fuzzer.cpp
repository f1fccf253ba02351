// The coverage-guided fuzzer's entry: every input is one whole assembly. A run must end
// through its normal end or a program end with exit code 0 or 1; anything else is a finding.
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_input.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const kesta::fuzz::FuzzRun run = kesta::fuzz::AssembleFuzzInput({data, size});
  if (run.exitCode != 0 && run.exitCode != 1) {
    std::fprintf(stderr, "unexpected exit code %d\n", run.exitCode);
    std::abort();
  }
  return 0;
}
