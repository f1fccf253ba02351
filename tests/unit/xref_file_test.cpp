/*
 * Checks the cross-reference listing at two levels. The lower-level tests build symbols and a
 * layout by hand, feed them to XrefText through AddSymbol, and compare the text Finish returns,
 * either whole or cut into symbol lines or pages. The fixture tests go through a real Assembly
 * instead: naming the output with SetXrefName, defining and using symbols, then calling
 * WriteXrefFile and reading the result from a scratch folder. Expected text is spelled out column
 * by column, so a change in field widths, header or legend has to be matched here.
 */
#include "output/xref_file.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "base/program_end.hpp"
#include "diag/listing_header.hpp"
#include "driver/assembly.hpp"

namespace kesta {
namespace {

constexpr char kDef = '*';
constexpr char kRef = '.';

// The file number is an index into the layout's file list, 0 being the main source. The entry is
// filled in the order file, mark, line, which differs from the parameter order.
CrossRefEntry Ref(uint16_t file, uint32_t line, char mark) {
  return CrossRefEntry{file, static_cast<ReferenceMark>(mark), line};
}

// A symbol with the references a table would hand over; it holds the text of its name.
struct TestSymbol {
  std::string name;
  SymbolKind kind;
  // Kept in the order recorded, which need not be sorted by file or line; the tests rely on that
  // to check how the output arranges them.
  std::vector<CrossRefEntry> refs;
};

TestSymbol Symbol(std::string name, SymbolKind kind, std::vector<CrossRefEntry> refs = {}) {
  return {std::move(name), kind, std::move(refs)};
}

// Callers often pass a temporary symbol, which is gone once the statement ends and thus before
// Finish runs. These tests therefore need AddSymbol to be done with the name and references when
// it returns.
void Add(XrefText& text, const TestSymbol& symbol) {
  SymbolEntry entry;
  entry.name = symbol.name;
  entry.kind = symbol.kind;
  text.AddSymbol(entry, symbol.refs);
}

// The time is fixed so that header lines can be compared exactly; tm_mon counts from 0, so 2 is
// March. A pageLength of 0 means no page breaks.
XrefLayout Layout(uint8_t pageLength, uint16_t columns, std::vector<std::string> files) {
  XrefLayout layout;
  // Must come before the list is moved into fileNames below, which would leave nothing to take the
  // front of.
  layout.mainSourceName = files.empty() ? "T.ASM" : files.front();
  layout.time.tm_year = 126;
  layout.time.tm_mon = 2;
  layout.time.tm_mday = 7;
  layout.time.tm_hour = 9;
  layout.time.tm_min = 5;
  layout.time.tm_sec = 3;
  layout.pageLength = pageLength;
  layout.columns = columns;
  layout.fileNames = std::move(files);
  return layout;
}

// Blank lines inside the text count as entries, but the newline that ends the last line adds none,
// so sizes can be compared with printed line counts.
std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The symbol lines of a one-page file: after the seven header lines, before the legend.
std::vector<std::string> SymbolLines(const XrefLayout& layout, const std::vector<TestSymbol>& symbols) {
  XrefText text(layout);
  for (const TestSymbol& symbol : symbols) Add(text, symbol);
  std::vector<std::string> lines = Lines(text.Finish());
  // The 12 lines cut from the end are two blank lines, the legend's title and underline, and eight
  // letters. The text must hold at least 19 lines, and only one page, or the range would be
  // invalid or contain another header.
  return {lines.begin() + 7, lines.end() - 12};
}

// Column where the file name starts: 32 for the symbol name, two blanks, the type letter and three
// blanks make 38.
const std::string k38(38, ' ');
// Column where the references start: the 38 above plus a file name field of 13.
const std::string k51(51, ' ');

TEST(XrefFileLetters, EachKindHasItsLetterAndAnyOtherCodeIsX) {
  // 0x3D lies just below the run of M codes and 0x8F just after 0x8E, so a range test that is off
  // by one at either place shows up.
  const std::vector<std::pair<uint8_t, char>> cases{
      {0x2E, 'A'}, {0x2F, 'C'}, {0x3E, 'M'}, {0x3F, 'M'}, {0x40, 'M'}, {0x89, 'L'}, {0x8A, 'U'},
      {0x8B, 'V'}, {0x8C, 'E'}, {0x8D, 'G'}, {0x8E, 'S'}, {0x00, 'X'}, {0x3D, 'X'}, {0x8F, 'X'},
  };
  for (const auto& [code, letter] : cases) {
    // The braces turn the code into an int, since a uint8_t would be streamed as a character.
    EXPECT_EQ(TypeLetter(static_cast<SymbolKind>(code)), letter) << "kind " << int{code};
  }
}

TEST(XrefFileLayout, FirstPageHeaderSymbolLineAndLegend) {
  XrefText text(Layout(0, 132, {"T.ASM"}));
  Add(text, Symbol("START", SymbolKind::AddressLabel, {Ref(0, 5, kDef), Ref(0, 9, kRef), Ref(0, 12, kRef)}));
  const std::string expected = PageHeaderLine1("T.ASM", Layout(0, 132, {}).time, 1) +
                               "\n\n"
                               "                          KESTA Cross Reference File\n"
                               "\n"
                               "LABEL                            TYPE FILE NAME    SOURCE FILE REFERENCES\n"
                               "-----                            ---- ---------    ----------------------\n"
                               "\n"
                               "START                             A   T.ASM            5*    9.   12.\n"
                               "\n"
                               "\n"
                               "LABEL TYPES\n"
                               "-----------\n"
                               "A  Address \n"
                               "C  Constant\n"
                               "E  External\n"
                               "M  Macro   \n"
                               "S  Segment \n"
                               "U  Unknown \n"
                               "V  Variable\n"
                               "X  Other   \n";
  EXPECT_EQ(text.Finish(), expected);
}

TEST(XrefFileLayout, SymbolLines) {
  const std::string name32(32, 'N');
  struct Case {
    const char* what;
    TestSymbol symbol;
    std::vector<std::string> lines;
  };
  const std::vector<Case> cases{
      {"no references", Symbol("UNUSED", SymbolKind::Constant), {"UNUSED                            C   "}},
      {"32-character name keeps one blank",
       Symbol(name32, SymbolKind::Variable, {Ref(0, 1, kDef)}),
       {name32 + "  V   main.asm         1*"}},
      {"second file starts a line of 38 blanks",
       Symbol("COUNT", SymbolKind::Variable, {Ref(1, 3, kDef), Ref(0, 7, kRef), Ref(1, 4, kRef)}),
       {"COUNT                             V   main.asm         7.", k38 + "defs.inc         3*    4."}},
      {"only a later file",
       Symbol("PORT", SymbolKind::Constant, {Ref(2, 65535, kRef)}),
       {"PORT                              C   deep.inc     65535."}},
      {"a line recorded again later is listed once, with its first mark, where it first came",
       Symbol("R", SymbolKind::Variable,
              {Ref(0, 26, kDef), Ref(0, 40, kRef), Ref(1, 26, kRef), Ref(0, 26, kRef), Ref(0, 9, kRef),
               Ref(0, 40, kRef), Ref(1, 26, kRef)}),
       {"R                                 V   main.asm        26*   40.    9.", k38 + "defs.inc        26."}},
      {"directory left out, long name gets one blank",
       Symbol("X1", SymbolKind::External, {Ref(3, 2, kRef)}),
       {"X1                                E   registers.inc     2."}},
  };
  const XrefLayout layout = Layout(0, 132, {"main.asm", "/src/inc/defs.inc", "deep.inc", "lib/registers.inc"});
  for (const Case& c : cases) {
    EXPECT_EQ(SymbolLines(layout, {c.symbol}), c.lines) << c.what;
  }
}

TEST(XrefFileLayout, ReferencesWrapAtTheWidthIndentedBy51) {
  std::vector<CrossRefEntry> refs;
  for (uint16_t line = 1; line <= 14; ++line) refs.push_back(Ref(0, line, kRef));
  const TestSymbol symbol = Symbol("L", SymbolKind::AddressLabel, refs);
  const std::string head = "L                                 A   T.ASM        ";
  // Builds the expected references from one line number to another, each right-aligned in six
  // columns.
  const auto run = [](uint16_t from, uint16_t to) {
    std::string text;
    for (uint16_t line = from; line <= to; ++line) {
      const std::string ref = std::to_string(line) + ".";
      text += std::string(6 - ref.size(), ' ') + ref;
    }
    return text;
  };
  // Thirteen references end at column 51 + 13 * 6 = 129; a fourteenth would reach 135, past 132.
  EXPECT_EQ(SymbolLines(Layout(0, 132, {"T.ASM"}), {symbol}),
            (std::vector<std::string>{head + run(1, 13), k51 + run(14, 14)}));
  // At width 80 four references end at column 75 and a fifth would reach 81.
  const std::vector<std::string> narrow{head + run(1, 4), k51 + run(5, 8), k51 + run(9, 12), k51 + run(13, 14)};
  EXPECT_EQ(SymbolLines(Layout(0, 80, {"T.ASM"}), {symbol}), narrow);
  EXPECT_EQ(SymbolLines(Layout(0, 60, {"T.ASM"}), {symbol}), narrow) << "width below 80 is raised to 80";
}

TEST(XrefFileLayout, ReferencesOfFilesOutsideTheRangeAreLeftOut) {
  // The layout below names one file, so file number 1 has no name to print and its reference must
  // vanish without leaving an empty continuation line.
  const TestSymbol symbol = Symbol("A", SymbolKind::AddressLabel, {Ref(0, 1, kDef), Ref(1, 2, kRef)});
  EXPECT_EQ(SymbolLines(Layout(0, 132, {"T.ASM"}), {symbol}),
            std::vector<std::string>{"A                                 A   T.ASM            1*"});
}

// One reference in each of many files: every file gets its continuation line, in file order,
// whatever the order the references were recorded in (how fast this is, is bench/'s concern).
TEST(XrefFileLayout, ManyFilesEachGetTheirLineInFileOrder) {
  constexpr uint16_t kFiles = 30000;
  std::vector<std::string> files(kFiles, "I.INC");
  files.front() = "T.ASM";
  std::vector<CrossRefEntry> refs;
  // Recorded from the highest file number down, with the main file's definition last, so the
  // output order cannot simply follow the recording order.
  for (uint16_t file = kFiles - 1; file >= 1; --file) refs.push_back(Ref(file, 1, kRef));
  refs.push_back(Ref(0, 2, kDef));
  const TestSymbol symbol = Symbol("X", SymbolKind::Constant, refs);
  const std::vector<std::string> lines = SymbolLines(Layout(0, 132, files), {symbol});
  ASSERT_EQ(lines.size(), kFiles);
  EXPECT_EQ(lines.front(), "X                                 C   T.ASM            2*");
  EXPECT_EQ(lines[1], k38 + "I.INC            1.");
}

// The search resumes one character after each hit, so overlapping matches count too.
std::size_t Count(const std::string& text, std::string_view what) {
  std::size_t count = 0;
  for (auto at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
  return count;
}

TEST(XrefFilePaging, PageLengthZeroGivesOneHeader) {
  XrefText text(Layout(0, 132, {"T.ASM"}));
  for (int i = 0; i < 200; ++i) Add(text, Symbol("S" + std::to_string(i), SymbolKind::Variable));
  const std::string file = text.Finish();
  EXPECT_EQ(Count(file, "KESTA Cross Reference File"), 1U);
  EXPECT_EQ(file.find('\f'), std::string::npos);
  EXPECT_EQ(Lines(file).size(), 7U + 200U + 12U);
}

TEST(XrefFilePaging, PagesBreakWhenFullAndTheLegendKeepsTogether) {
  // 20 lines a page: 7 header lines and 13 symbol lines fill the first page.
  XrefText text(Layout(20, 132, {"T.ASM"}));
  // Numbering from 10 gives S10 to S23, so three characters identify each symbol in the checks
  // below.
  for (int i = 0; i < 14; ++i) Add(text, Symbol("S" + std::to_string(i + 10), SymbolKind::Variable));
  const std::string file = text.Finish();
  // Splits at the form feeds and drops them, so each piece should start directly with its header
  // line. The text after the last feed is a page too: two feeds give three pages.
  const auto pages = [&] {
    std::vector<std::string> split;
    std::size_t start = 0;
    for (auto at = file.find('\f'); at != std::string::npos; at = file.find('\f', start)) {
      split.push_back(file.substr(start, at - start));
      start = at + 1;
    }
    split.push_back(file.substr(start));
    return split;
  }();
  ASSERT_EQ(pages.size(), 3U);
  const std::tm time = Layout(0, 0, {}).time;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    EXPECT_EQ(Lines(pages[page]).front(), PageHeaderLine1("T.ASM", time, static_cast<uint16_t>(page + 1)));
  }
  EXPECT_EQ(Lines(pages[0]).size(), 20U);
  EXPECT_EQ(Lines(pages[0]).back().substr(0, 3), "S22");
  // The 14th symbol alone leaves 12 lines, fewer than the legend asks for.
  EXPECT_EQ(Lines(pages[1]).size(), 8U);
  EXPECT_EQ(Lines(pages[1]).back().substr(0, 3), "S23");
  EXPECT_EQ(Lines(pages[2]).size(), 7U + 12U);
  EXPECT_EQ(Lines(pages[2]).back(), "X  Other   ");
}

// An assembly in its second pass with the symbol table reachable, run in a scratch folder.
class XrefFileRun : public ::testing::Test {
 protected:
  XrefFileRun() : a(screen) {
    // The process id keeps test programs running side by side apart. Tests within one process
    // share the folder name, so the destructor has to empty it for the next one.
    dir = std::filesystem::temp_directory_path() / ("kesta_xref_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string source = (dir / "T.ASM").string();
    if (FILE* f = std::fopen(source.c_str(), "wb")) std::fclose(f);
    a.files.source = source;
    a.source.OpenMain(source);
    a.pass.pass1 = false;
  }
  ~XrefFileRun() override { std::filesystem::remove_all(dir); }

  std::string Read(const std::filesystem::path& path) {
    std::string text;
    if (FILE* f = std::fopen(path.c_str(), "rb")) {
      // c is an int so that a byte of 0xFF is not mistaken for EOF.
      for (int c; (c = std::fgetc(f)) != EOF;) text += static_cast<char>(c);
      std::fclose(f);
    }
    return text;
  }

  // Must be declared before a, whose constructor is given it: members are built in declaration
  // order and destroyed in reverse.
  std::ostringstream screen;
  Assembly a;
  std::filesystem::path dir;
};

TEST_F(XrefFileRun, WithoutANameNothingIsRecordedOrWritten) {
  SetXrefName(a.xref, a.symbols, "");
  a.symbols.DefineSymbol("START", SymbolKind::AddressLabel, 0);
  a.symbols.SymbolValue("START");
  EXPECT_TRUE(a.symbols.References(*a.symbols.FindSymbol("START")).empty());
  EXPECT_TRUE(WriteXrefFile(a));
  // The folder holds the source from the fixture's constructor, so a count of one shows that no
  // listing was added.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir), {}), 1) << "only the source";
}

TEST_F(XrefFileRun, WithANameReferencesAreRecordedAndTheFileWritten) {
  const std::string name = (dir / "T.XRF").string();
  // Set before the symbol is defined, since the name is what turns recording on. The line number
  // is likewise set before each call, because the reference takes it from there: 5 for the
  // definition, 9 for the use.
  SetXrefName(a.xref, a.symbols, name);
  a.position.lineNumber = 5;
  a.symbols.DefineSymbol("START", SymbolKind::AddressLabel, 0);
  a.position.lineNumber = 9;
  a.symbols.SymbolValue("START");
  ASSERT_TRUE(WriteXrefFile(a));
  const std::vector<std::string> lines = Lines(Read(name));
  ASSERT_EQ(lines.size(), 7U + 1U + 12U);
  EXPECT_EQ(lines[7], "START                             A   T.ASM            5*    9.");
}

TEST_F(XrefFileRun, LongNameIsKeptWhole) {
  SetXrefName(a.xref, a.symbols, std::string(300, 'x'));
  EXPECT_EQ(a.xref.Name(), std::string(300, 'x'));
}

TEST_F(XrefFileRun, FileThatCannotBeCreatedEndsTheProgram) {
  // The folder "missing" is never created, so opening the file fails with the system's "No such
  // file or directory", which the message must carry.
  const std::string name = (dir / "missing" / "T.XRF").string();
  SetXrefName(a.xref, a.symbols, name);
  try {
    WriteXrefFile(a);
    // Reached only if WriteXrefFile returns normally, which would otherwise let the test pass
    // without checking anything.
    FAIL() << "no ProgramEnd";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitOpen);
    EXPECT_EQ(end.Message(), "Couldn't open cross reference file \"" + name + "\": No such file or directory");
  }
}

}  // namespace
}  // namespace kesta
