// The inputs the coverage-guided fuzzer found faults with, kept in tests/fuzz/regressions/:
// each must now end as a run ends, with exit code 0 or 1.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "fuzz/fuzz_input.hpp"
#include "platform/file_system.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;

TEST(FuzzRegressions, EveryFoundInputEndsNormally) {
  std::vector<fs::path> inputs;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KESTA_TEST_DATA) / "fuzz" / "regressions")) {
    if (entry.path().filename() != "README.md") inputs.push_back(entry.path());
  }
  std::sort(inputs.begin(), inputs.end());
  ASSERT_FALSE(inputs.empty());
  for (const fs::path& input : inputs) {
    SCOPED_TRACE(input.filename().string());
    const std::string bytes = ReadWholeFile(input.string()).value_or("");
    const fuzz::FuzzRun run = fuzz::AssembleFuzzInput({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
    EXPECT_TRUE(run.exitCode == 0 || run.exitCode == 1) << "exit code " << run.exitCode;
  }
}

}  // namespace
}  // namespace kesta
