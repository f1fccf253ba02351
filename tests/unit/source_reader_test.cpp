#include "source/source_reader.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "base/text_helpers.hpp"

namespace kesta {
namespace {

TEST(SourceText, CommentPosition) {
  struct Case {
    std::string_view text;
    std::size_t expected;
  };
  const Case cases[] = {
      {"  nop ; x", 6},
      {"  nop", 5},
      {"  dt \"a;b\" ; c", 11},
      {"  movlw ';' ; it's", 12},
      {"  dt \"a\\\";b\" ;", 13},  // escaped quote keeps the string open
      {"  dt \"a\\\\\";b", 10},    // doubled backslash does not escape
      {"  dt 'unterminated ; x", 22},
      {"; only", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CommentPosition(c.text), c.expected) << c.text;
}

TEST(SourceText, TabExpansion) {
  struct Case {
    std::string line;
    int tabSize;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {"\tnop", 8, "        nop"},
      {"ab\tc", 8, "ab      c"},
      {"a\tb\tc", 4, "a   b   c"},
      {"no tab", 8, "no tab"},
      {std::string(300, 'x'), 8, std::string(200, 'x')},
      {std::string(199, 'x') + "\tyy", 8, std::string(199, 'x') + ' '},
  };
  // One buffer for all cases, as the reader uses it: nothing of a longer earlier line stays.
  std::string out = std::string(250, '#');
  for (const Case& c : cases) {
    ExpandTabs(c.line, c.tabSize, out);
    EXPECT_EQ(out, c.expected) << c.line;
  }
}

}  // namespace
}  // namespace kesta

#include <filesystem>
#include <fstream>

#include "captured_diagnostics.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;

class IncludeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kesta_include_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }

  std::string Write(const std::string& name, const std::string& text) {
    const fs::path path = dir_ / name;
    std::ofstream(path, std::ios::binary) << text;
    return path.string();
  }

  // Reads every line of the main file through the include stack, running INCLUDE lines, in a
  // first pass that makes the file records and a second that reports; gives the second's lines.
  std::vector<std::string> ReadAll(const std::string& mainName) {
    EXPECT_TRUE(c_.a.source.OpenMain(mainName));
    std::vector<std::string> lines;
    for (const bool pass1 : {true, false}) {
      ResetPassFields(c_.a);
      c_.a.pass.pass1 = pass1;
      c_.a.source.RestartMain();
      c_.a.source.ResetLineCounters();
      lines.clear();
      numbers_.clear();
      while (true) {
        std::string line;
        c_.a.source.ReadFileLine(c_.a.pass, c_.a.position, c_.a.location.counter, c_.a.diag, false, false, line);
        if (c_.a.pass.mainFileEnded) break;
        if (line.starts_with(" include ")) {
          c_.a.source.OpenInclude(line.substr(9), c_.a.pass, c_.a.diag);
        } else {
          lines.push_back(line);
          numbers_.push_back(c_.a.position.lineNumber);
        }
      }
    }
    return lines;
  }

  fs::path dir_;
  std::vector<uint32_t> numbers_;  // line number of each line ReadAll gave
  testing::CapturingAssembly c_;
};

TEST_F(IncludeTest, OperandFormsAndExtension) {
  Write("regs.asm", "r1\nr2");  // no final line end
  Write("plain.", "p\n");
  const std::string main =
      Write("main.asm", " include \"" + (dir_ / "regs").string() + "\"\n include <" + (dir_ / "regs.asm").string() +
                            ">\n include " + (dir_ / "plain.").string() + "\nlast\n");
  EXPECT_EQ(ReadAll(main), (std::vector<std::string>{"r1", "r2", "r1", "r2", "p", "last"}));
  EXPECT_TRUE(c_.Take().empty());
  // The count is taken at the fetch that meets the end, before that fetch is counted.
  EXPECT_EQ(c_.a.source.Main().lineCount, 4);
  EXPECT_EQ(c_.a.source.Main().lineCounter, 5);
}

TEST_F(IncludeTest, FileIncludedTwiceNumbersItsLinesFromOneEachTime) {
  const std::string regs = Write("regs.inc", "a\nb\n");
  const std::string main = Write("main.asm", " include " + regs + "\n include " + regs + "\nend\n");
  EXPECT_EQ(ReadAll(main), (std::vector<std::string>{"a", "b", "a", "b", "end"}));
  EXPECT_EQ(numbers_, (std::vector<uint32_t>{1, 2, 1, 2, 3}));
  EXPECT_EQ(c_.a.source.TotalLineCount(), 3u + 2u + 2u);
}

TEST_F(IncludeTest, SearchesTheMainFilesDirectoryAndAnyLetterCase) {
  Write("Regs.INC", "found\n");
  const std::string main = Write("main.asm", " include regs.inc\n include C:\\tools\\REGS.inc\n");
  EXPECT_EQ(ReadAll(main), (std::vector<std::string>{"found", "found"}));
  EXPECT_TRUE(c_.Take().empty());
}

TEST_F(IncludeTest, FiveLevelsDeepThenError138) {
  for (int level = 1; level <= 6; ++level)
    Write("l" + std::to_string(level) + ".asm",
          "in" + std::to_string(level) + "\n include " + (dir_ / ("l" + std::to_string(level + 1))).string() + "\n");
  const std::string main = Write("main.asm", " include " + (dir_ / "l1").string() + "\nback\n");
  EXPECT_EQ(ReadAll(main), (std::vector<std::string>{"in1", "in2", "in3", "in4", "in5", "back"}));
  EXPECT_EQ(c_.Take(), std::vector<int>{138});
}

TEST_F(IncludeTest, MissingFileIsError105WithItsName) {
  const std::string main = Write("main.asm", " include nothere\n");
  ReadAll(main);
  ASSERT_EQ(c_.lines.size(), 1u);
  EXPECT_EQ(c_.lines[0], "Error[105]  : Cannot open file (Include File \"nothere.ASM\" not found)");
}

TEST_F(IncludeTest, LongLinesAreCutAndBinaryBytesKept) {
  const std::string main = Write("main.asm", std::string(100000, 'x') + "\r\n\x01\xff\x80\n");
  const auto lines = ReadAll(main);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(200, 'x'));
  EXPECT_EQ(lines[1], "\x01\xff\x80");
}

// The file is read in pieces: lines, CR LF pairs and a last line without its end may be split
// anywhere between two of them.
TEST_F(IncludeTest, LinesSplitBetweenPiecesOfTheFileComeWhole) {
  std::string text;
  std::vector<std::string> expected;
  for (std::size_t i = 0; text.size() < 3 * kSourcePieceSize; ++i) {
    expected.push_back(std::to_string(i) + std::string(i % 150, static_cast<char>('a' + i % 26)));
    text += expected.back() + (i % 3 == 0 ? "\r\n" : "\n");
  }
  expected.emplace_back("last");
  text += "last";
  EXPECT_EQ(ReadAll(Write("main.asm", text)), expected);
  EXPECT_EQ(numbers_.back(), expected.size());
}

}  // namespace
}  // namespace kesta

#include "expansion_harness.hpp"

namespace kesta {
namespace {

// A #v( that opens before the semicolon and closes after it takes the comment's start with it;
// the listing line must survive that without reading outside the text.
TEST(SourceFetch, ListingLineWhoseValueCallSwallowsTheCommentStart) {
  expansion_testing::ExpansionRun run;
  run.Run("x#v( ;,AAAAAAAAAAAAAAAAAAAA )\n nop\n");
  const std::vector<std::string> lines = run.SourceListing();
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], std::string(22, ' ') + "00001 x0");
  EXPECT_EQ(lines[1], std::string(22, ' ') + "00002  nop");
}

}  // namespace
}  // namespace kesta
