// Every standard-error line a golden case expects is in a form editors parse, and names a line
// that exists in the case's files.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>

namespace kesta {
namespace {

namespace fs = std::filesystem;

std::size_t LineCount(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::size_t lines = 0;
  for (std::string line; std::getline(in, line);) ++lines;
  return lines;
}

TEST(GoldenStderr, EveryLineIsADiagnosticOrAnIncludeStepAtARealLine) {
  const std::regex diagnostic(R"(^([^:]+):([0-9]+): (error|warning|message|note)(\[[0-9]+\])?: .*$)");
  const std::regex include(R"(^(?:In file included from |                 from )([^:]+):([0-9]+)[,:]$)");
  std::size_t checked = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(fs::path(KESTA_TEST_DATA) / "golden")) {
    const fs::path expected = entry.path() / "expected.stderr";
    if (!fs::exists(expected)) continue;
    std::ifstream in(expected, std::ios::binary);
    std::size_t number = 0;
    for (std::string line; std::getline(in, line);) {
      ++number;
      const std::string where = expected.string() + ":" + std::to_string(number) + ": " + line;
      std::smatch parts;
      if (!std::regex_match(line, parts, diagnostic) && !std::regex_match(line, parts, include)) {
        ADD_FAILURE() << "not a diagnostic line: " << where;
        continue;
      }
      std::string file = parts[1];
      if (file.starts_with("<scratch>/")) file.erase(0, 10);
      const fs::path source = entry.path() / file;
      const std::size_t lineNumber = std::stoul(parts[2]);
      if (!fs::exists(source)) {
        ADD_FAILURE() << "no such file: " << where;
      } else {
        // The end of the source is reported on the line after the last one.
        const bool atEnd = line.find("EOF encountered") != std::string::npos;
        EXPECT_TRUE(lineNumber >= 1 && lineNumber <= LineCount(source) + (atEnd ? 1 : 0)) << "no such line: " << where;
      }
      ++checked;
    }
  }
  EXPECT_GT(checked, 0u);
}

}  // namespace
}  // namespace kesta
