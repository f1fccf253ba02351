// The source folders form one-way layers: a file includes headers of its own folder and of
// folders below it, never above. The order is the one ARCHITECTURE.md states, read from there
// so that the document and the code cannot drift apart.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// The test data folder sits directly under the project root. The macro must not end in a slash, or
// parent_path would only strip the slash.
const fs::path kRoot = fs::path(KESTA_TEST_DATA).parent_path();
constexpr std::string_view kOrderLine = "Layers, bottom to top: ";

// Returns the folder names from lowest to highest, so an index is a rank. The whole list has to
// stand on one line, and the first matching line wins. The result is empty if the file or the line
// is missing, which the callers assert against.
std::vector<std::string> StatedLayers() {
  std::ifstream in(kRoot / "ARCHITECTURE.md");
  std::string line;
  while (std::getline(in, line)) {
    if (!line.starts_with(kOrderLine)) continue;
    std::vector<std::string> layers;
    std::istringstream names(line.substr(kOrderLine.size()));
    for (std::string name; std::getline(names, name, ',');) {
      name.erase(0, name.find_first_not_of(' '));
      // Drops the full stop that closes the sentence, so that "base, output." gives "base" and
      // "output".
      name.erase(name.find_last_not_of(" .") + 1);
      layers.push_back(name);
    }
    return layers;
  }
  return {};
}

struct Include {
  std::string file;  // relative to src/
  std::string target;
};

// The pattern must capture the included name as its first group. Matching goes line by line
// without preprocessing, so includes inside inactive #if branches count too.
std::vector<Include> SourceIncludes(const std::regex& pattern) {
  std::vector<Include> found;
  for (const auto& entry : fs::recursive_directory_iterator(kRoot / "src")) {
    if (!entry.is_regular_file()) continue;
    const std::string extension = entry.path().extension().string();
    if (extension != ".cpp" && extension != ".hpp") continue;
    std::ifstream in(entry.path());
    // The generic form uses forward slashes on every platform, which FolderOf relies on.
    const std::string file = fs::relative(entry.path(), kRoot / "src").generic_string();
    for (std::string line; std::getline(in, line);) {
      std::smatch match;
      if (std::regex_search(line, match, pattern)) found.push_back({file, match[1]});
    }
  }
  // Directory iteration has no fixed order; sorting keeps the files in failure messages in a
  // steady order.
  std::sort(found.begin(), found.end(), [](const Include& x, const Include& y) { return x.file < y.file; });
  return found;
}

// A path without a slash comes back whole, so a file directly in src counts as a folder of its
// own.
std::string FolderOf(const std::string& path) { return path.substr(0, path.find('/')); }

TEST(Layers, EverySourceFolderHasItsPlaceInTheStatedOrder) {
  const std::vector<std::string> layers = StatedLayers();
  ASSERT_FALSE(layers.empty()) << "ARCHITECTURE.md has no line starting \"" << kOrderLine << "\"";
  for (const auto& entry : fs::directory_iterator(kRoot / "src")) {
    if (!entry.is_directory()) continue;
    const std::string folder = entry.path().filename().string();
    EXPECT_NE(std::find(layers.begin(), layers.end(), folder), layers.end())
        << "src/" << folder << " is missing from the layer order in ARCHITECTURE.md";
  }
}

TEST(Layers, NoIncludeRunsUpward) {
  const std::vector<std::string> layers = StatedLayers();
  ASSERT_FALSE(layers.empty());
  // An unlisted folder ranks as layers.size(), above every stated layer.
  const auto rank = [&](const std::string& folder) {
    return std::find(layers.begin(), layers.end(), folder) - layers.begin();
  };
  std::vector<std::string> upward;
  for (const Include& include : SourceIncludes(std::regex(R"(^\s*#\s*include\s+"([^"]+)\")"))) {
    const std::string from = FolderOf(include.file);
    const std::string to = FolderOf(include.target);
    // Two different listed folders differ in rank, so equality arises only when both are unlisted,
    // and that is reported as well.
    if (from != to && rank(to) >= rank(from))
      upward.push_back("src/" + include.file + " includes \"" + include.target + "\"");
  }
  // All offending includes are gathered first, so one failure shows the full list.
  std::ostringstream list;
  for (const std::string& line : upward) list << "\n  " << line;
  EXPECT_TRUE(upward.empty()) << "includes against the layer order:" << list.str();
}

TEST(Layers, OnlyTheUserInterfaceIncludesTheTerminalLibrary) {
  for (const Include& include : SourceIncludes(std::regex(R"(^\s*#\s*include\s+<(n?curses\.h)>)")))
    EXPECT_EQ(FolderOf(include.file), "ui") << "src/" << include.file << " includes <" << include.target << ">";
}

}  // namespace
