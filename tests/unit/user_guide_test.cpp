// The user's guide in docs/ against the code: every directive of the directive table has its
// section, every diagnostic number its row, every link between the pages its page and heading,
// and every example the guide marks as a complete program assembles without errors or warnings.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "base/diagnostic_table.hpp"
#include "directives/directive_table.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;

const fs::path kDocs = fs::path(KESTA_TEST_DATA).parent_path() / "docs";

// A file that cannot be opened gives an empty vector and no error, which callers see as a page
// without lines. Blank lines are kept, so index + 1 is the line number.
std::vector<std::string> Lines(const fs::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The names in backquotes on the section headings ("### `IF`, `#IF`, `.IF`").
std::set<std::string> DocumentedDirectives() {
  std::set<std::string> names;
  const std::regex quoted("`([^`]+)`");
  for (const std::string& line : Lines(kDocs / "directives.md")) {
    if (!line.starts_with("### ")) continue;
    // One heading may name several directives: a heading that quotes IF and #IF adds both, group 1
    // being the text without its quotes. The iterator refers to line and quoted, so both have to
    // outlive it.
    for (std::sregex_iterator it(line.begin(), line.end(), quoted), end; it != end; ++it) names.insert((*it)[1]);
  }
  return names;
}

TEST(UserGuide, EveryDirectiveHasItsSectionAndEverySectionNamesADirective) {
  const std::set<std::string> documented = DocumentedDirectives();
  std::set<std::string> table;
  for (uint16_t row = 1; row <= kDirectiveCount; ++row) table.emplace(DirectiveRow(row).name);
  for (const std::string& name : table) EXPECT_TRUE(documented.contains(name)) << name << " has no section";
  for (const std::string& name : documented) EXPECT_TRUE(table.contains(name)) << name << " is no directive";
}

TEST(UserGuide, EveryDiagnosticNumberHasItsRow) {
  std::string page;
  // Each line gets its newline back because the search below starts with one: a row has to begin a
  // line. The bars around the number keep 12 from being found in the row of 125.
  for (const std::string& line : Lines(kDocs / "diagnostics.md")) page += line + "\n";
  for (const DiagnosticRow& row : kDiagnosticTable) {
    EXPECT_NE(page.find("\n| " + std::to_string(row.number) + " | "), std::string::npos) << row.number << " has no row";
  }
}

// The anchor a heading gets: lower case, letters, digits, blanks, "-" and "_" kept, blanks as "-".
std::string Anchor(std::string_view heading) {
  std::string anchor;
  for (const char c : heading) {
    // Case is folded for ASCII alone, whatever the locale; bytes of other characters match no
    // branch below and vanish. The heading text "IF, #IF" becomes "if-if".
    const char lower = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    if ((lower >= 'a' && lower <= 'z') || (lower >= '0' && lower <= '9') || lower == '-' || lower == '_') {
      anchor += lower;
    } else if (lower == ' ') {
      anchor += '-';
    }
  }
  return anchor;
}

std::set<std::string> Anchors(const fs::path& page) {
  std::set<std::string> anchors;
  bool inBlock = false;
  for (const std::string& line : Lines(page)) {
    // The fence is toggled before the test below, so a line starting with # inside a code block is
    // not taken for a heading.
    if (line.starts_with("```")) inBlock = !inBlock;
    if (inBlock || !line.starts_with("#")) continue;
    const std::size_t text = line.find_first_not_of('#');
    if (text != std::string::npos && line[text] == ' ') anchors.insert(Anchor(line.substr(text + 1)));
  }
  return anchors;
}

TEST(UserGuide, EveryLinkBetweenThePagesFindsItsPageAndHeading) {
  // Group 1 is the page, group 3 the heading without its #; either may be absent. Colons are
  // barred from the page name, so addresses with a scheme do not match, and neither do targets of
  // another file type.
  const std::regex link(R"(\]\(([^)#:]*\.md)?(#([^)]*))?\))");
  for (const auto& entry : fs::directory_iterator(kDocs)) {
    if (entry.path().extension() != ".md") continue;
    const std::vector<std::string> lines = Lines(entry.path());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      for (std::sregex_iterator it(lines[i].begin(), lines[i].end(), link), end; it != end; ++it) {
        const std::string where = entry.path().filename().string() + ":" + std::to_string(i + 1);
        // A link that has a heading but no page points into the page it stands on.
        const fs::path target = (*it)[1].length() > 0 ? kDocs / (*it)[1].str() : entry.path();
        if (!fs::exists(target)) {
          ADD_FAILURE() << where << ": no page " << target.filename();
          // Going on would read the missing page as empty and report its heading as a second
          // failure.
          continue;
        }
        if ((*it)[3].length() == 0) continue;
        EXPECT_TRUE(Anchors(target).contains((*it)[3])) << where << ": no heading #" << (*it)[3];
      }
    }
  }
}

struct MarkedProgram {
  std::string where;  // file and line of the marker
  std::vector<std::string> options;
  std::string source;
};

// A complete program is the fenced block right after a line "<!-- complete program -->" or
// "<!-- complete program: OPTIONS -->".
std::vector<MarkedProgram> MarkedPrograms() {
  // The whole line has to match, so a marker with a blank after it does not count. Group 2 holds
  // the options, which cannot contain ">".
  const std::regex marker(R"(^<!-- complete program(: ([^>]*))? -->$)");
  std::vector<MarkedProgram> programs;
  for (const auto& entry : fs::directory_iterator(kDocs)) {
    if (entry.path().extension() != ".md") continue;
    const std::vector<std::string> lines = Lines(entry.path());
    for (std::size_t i = 0; i < lines.size(); ++i) {
      std::smatch match;
      if (!std::regex_match(lines[i], match, marker)) continue;
      MarkedProgram program{entry.path().filename().string() + ":" + std::to_string(i + 1), {}, {}};
      std::istringstream options(match[2]);
      for (std::string option; options >> option;) program.options.push_back(option);
      std::size_t line = i + 1;
      // A fatal ASSERT cannot be used in a function that returns a value, so a marker without a
      // block is reported here and its program is still added.
      EXPECT_TRUE(line < lines.size() && lines[line].starts_with("```")) << program.where << ": no block follows";
      // The first ++line steps over the opening fence: with the marker at index 9, the source
      // starts at index 11 and runs to the closing fence or the end of the page.
      for (++line; line < lines.size() && !lines[line].starts_with("```"); ++line) program.source += lines[line] + "\n";
      programs.push_back(program);
    }
  }
  return programs;
}

TEST(UserGuide, CompleteProgramsAssembleWithoutErrorsOrWarnings) {
  const std::vector<MarkedProgram> programs = MarkedPrograms();
  // With no programs the loop below would pass without assembling one.
  ASSERT_FALSE(programs.empty()) << "no marked program found in " << kDocs;
  for (const MarkedProgram& program : programs) {
    testing::AssemblyHarness run;
    std::vector<std::string> options = program.options;
    options.push_back("/q");
    const testing::AssemblyOutputs& out = run.AssembleSource(program.source, options);
    EXPECT_EQ(out.exitCode, 0) << program.where << "\n" << out.message;
    const std::string errors = out.errors.value_or("");
    EXPECT_EQ(errors.find("Error["), std::string::npos) << program.where << "\n" << errors;
    EXPECT_EQ(errors.find("Warning["), std::string::npos) << program.where << "\n" << errors;
    EXPECT_TRUE(out.hex.has_value() || out.object.has_value()) << program.where << ": nothing was written";
  }
}

}  // namespace
}  // namespace kesta
