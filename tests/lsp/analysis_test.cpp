// One assembly of an editor's program, in-process, on buffers that are on no disk.
#include <gtest/gtest.h>

#include "lsp/document_analysis.hpp"

namespace kesta::lsp {
namespace {

// Runs AnalyseDocument on sources held in a BufferMap and checks the files, diagnostics, symbols
// and code words that come back. Each test builds its own buffers, normally with a main file under
// this path, and inspects the returned Analysis, so the tests share only this constant and the
// helper below. Expected places are a path and a 1-based line, so adding a line to a source string
// shifts the numbers checked after it.
const std::string kMain = "/nowhere/project/main.asm";

// Options passed by a caller replace the whole default list, so a test that adds one has to repeat
// the others it still wants.
Analysis Analyse(const BufferMap& buffers, std::vector<std::string> options = {"-q", "-l-", "-e-"},
                 uint32_t lineBudget = 0) {
  return AnalyseDocument(AnalysisRequest{.path = kMain, .options = std::move(options), .lineBudget = lineBudget},
                         buffers);
}

TEST(DocumentAnalysis, IncludeDirectoriesAreSearchedAfterTheProgramsOwn) {
  const BufferMap buffers{
      {kMain, "\tprocessor 62E23\n\tinclude \"regs.inc\"\n\tmovwf PORTB\n\tEND\n"},
      {"/nowhere/project/inc/regs.inc", "PORTB\tequ 6\n"},
  };
  // The relative directory resolves against the main file's: inc becomes /nowhere/project/inc.
  const Analysis found = Analyse(buffers, {"-q", "-l-", "-e-", "-Iinc"});
  EXPECT_TRUE(found.diagnostics.empty());
  EXPECT_EQ(found.files, (std::vector<std::string>{kMain, "/nowhere/project/inc/regs.inc"}));
  // The same buffers without the -I option must fail, which shows that the option finds the file
  // and not its mere presence in the map.
  EXPECT_FALSE(Analyse(buffers).diagnostics.empty());
}

TEST(DocumentAnalysis, ReadsIncludesFromTheBuffersWithTheirContext) {
  const BufferMap buffers{
      {kMain, "\tprocessor 62E23\n\tinclude \"sub/part.inc\"\n\tEND\n"},
      {"/nowhere/project/sub/part.inc", "\tinclude <deep.inc>\n"},
      // A name without a directory is looked for beside the main file.
      {"/nowhere/project/deep.inc", "twice\tmacro\n\tgoto nowhere\n\tendm\n\ttwice\n"},
  };
  const Analysis a = Analyse(buffers);
  EXPECT_EQ(a.files, (std::vector<std::string>{kMain, "/nowhere/project/sub/part.inc", "/nowhere/project/deep.inc"}));
  ASSERT_EQ(a.diagnostics.size(), 1u);
  const FoundDiagnostic& d = a.diagnostics[0];
  EXPECT_EQ(d.number, 113);
  // The diagnostic sits on the goto in the macro body; the notes then lead outwards, from the
  // macro call through each include line to the main file.
  EXPECT_EQ(d.place, (SourcePlace{"/nowhere/project/deep.inc", 2}));
  ASSERT_EQ(d.notes.size(), 3u);
  EXPECT_EQ(d.notes[0].place, (SourcePlace{"/nowhere/project/deep.inc", 4}));
  EXPECT_EQ(d.notes[0].text, "in expansion of macro twice");
  EXPECT_EQ(d.notes[1].place, (SourcePlace{"/nowhere/project/sub/part.inc", 1}));
  EXPECT_EQ(d.notes[1].text, "deep.inc included here");
  EXPECT_EQ(d.notes[2].place, (SourcePlace{kMain, 2}));
  // The call line holds the words of its expansion.
  const auto code = a.code.find(SourcePlace{"/nowhere/project/deep.inc", 4});
  ASSERT_NE(code, a.code.end());
  EXPECT_EQ(code->second.address, "0000");
  // A 14-bit goto is 0x2800 with the target in its low bits, and the undefined name leaves those
  // bits zero.
  EXPECT_EQ(code->second.words, std::vector<std::string>{"2800"});
}

TEST(DocumentAnalysis, KeepsSymbolsWithTheirDefiningAndUsingLines) {
  const Analysis a = Analyse({{kMain, "\tprocessor 62E23\n#define TWO 2\n\tgoto later\nlater\tmovlw TWO\n\tEND\n"}});
  EXPECT_TRUE(a.diagnostics.empty());
  EXPECT_EQ(a.core, CoreKind::Core14);
  const FoundSymbol& later = a.symbols.at("later");
  EXPECT_EQ(later.kind, SymbolKind::AddressLabel);
  EXPECT_EQ(later.value, 1);
  ASSERT_EQ(later.uses.size(), 2u);
  EXPECT_EQ(later.uses[0].place, (SourcePlace{kMain, 3}));
  EXPECT_FALSE(later.uses[0].definition);
  EXPECT_TRUE(later.uses[1].definition);
  EXPECT_EQ(a.symbols.at("TWO").replacement, "2");
  EXPECT_EQ(a.symbols.at("TWO").kind, SymbolKind::PlainDefine);
}

TEST(DocumentAnalysis, AMacroBodyLineIsOneUseHoweverOftenItIsExpanded) {
  const Analysis a = Analyse({{kMain,
                               "\tprocessor 62E23\nREG\tequ 0x20\nbump\tmacro\n\tincf REG, F\n\tendm\n"
                               "\tbump\n\tmovwf REG\n\tbump\n\tbump\n\tEND\n"}});
  EXPECT_TRUE(a.diagnostics.empty());
  const std::vector<SymbolUse>& uses = a.symbols.at("REG").uses;
  ASSERT_EQ(uses.size(), 3u);
  EXPECT_EQ(uses[0].place, (SourcePlace{kMain, 2}));
  EXPECT_TRUE(uses[0].definition);
  EXPECT_EQ(uses[1].place, (SourcePlace{kMain, 4}));
  EXPECT_FALSE(uses[1].definition);
  EXPECT_EQ(uses[2].place, (SourcePlace{kMain, 7}));
}

TEST(DocumentAnalysis, WorkWithoutEndIsStoppedAndReported) {
  // Nested loops of 255 turns: some sixteen million lines in each pass.
  const std::string loops =
      "\tprocessor 62E23\ni = 0\n\twhile i < 255\nj = 0\n\twhile j < 255\nk = 0\n\twhile k < 255\nk = k + 1\n"
      "\tendw\nj = j + 1\n\tendw\ni = i + 1\n\tendw\n\tEND\n";
  // The budget lies far below the 255 * 255 * 255 = 16,581,375 innermost turns, so the run stops
  // early.
  const Analysis a = Analyse({{kMain, loops}}, {"-q", "-l-", "-e-"}, 20'000);
  ASSERT_FALSE(a.diagnostics.empty());
  EXPECT_NE(a.diagnostics.back().text.find("more than 20000 lines"), std::string::npos);
}

TEST(DocumentAnalysis, ASetUpThatEndsTheRunIsReportedOnTheFirstLine) {
  const Analysis bad = Analyse({{kMain, "\tEND\n"}}, {"-q", "-pNOSUCH"});
  ASSERT_EQ(bad.diagnostics.size(), 1u);
  EXPECT_EQ(bad.diagnostics[0].number, 0);
  EXPECT_EQ(bad.diagnostics[0].place, (SourcePlace{kMain, 1}));
  EXPECT_EQ(bad.diagnostics[0].text, "Unknown processor \"NOSUCH\"; --list-processors shows them all.");
  // With an empty map even the main file is absent, and that too comes back as a diagnostic
  // instead of ending the caller.
  const Analysis missing = Analyse({});
  ASSERT_EQ(missing.diagnostics.size(), 1u);
  EXPECT_NE(missing.diagnostics[0].text.find("Couldn't open source file"), std::string::npos);
}

}  // namespace
}  // namespace kesta::lsp
