#include <gtest/gtest.h>

#include "expansion_harness.hpp"
#include "source/conditionals.hpp"

namespace kesta {
namespace {

using expansion_testing::ExpansionRun;
using expansion_testing::Statement;

// Keeps the order of encoding and the duplicates: a statement in a loop body appears once per
// iteration, which is how the loop tests count iterations.
std::vector<uint16_t> Lines(const ExpansionRun& run) {
  std::vector<uint16_t> lines;
  for (const Statement& s : run.encoded) lines.push_back(s.line);
  return lines;
}

// Case is ignored and one leading '#' or '.' is accepted, so "..IF" fails on its second dot. WHILE
// and ENDW are not in this group, while END is, and an empty word gives false.
TEST(Conditional, ConditionalDirectiveNames) {
  for (std::string_view word : {"IF", "ifdef", "#IFNDEF", ".else", "ENDIF", ".FI", "FI", "end", "#END"})
    EXPECT_TRUE(IsConditionalDirective(word)) << word;
  for (std::string_view word : {"WHILE", "ENDW", "#define", "..IF", "IFF", "MACRO", ""})
    EXPECT_FALSE(IsConditionalDirective(word)) << word;
}

TEST(Conditional, OnlyTheTakenBranchIsAssembled) {
  ExpansionRun run;
  run.Run(
      " if 0\n"       // 1
      " movlw 1\n"    // 2
      " if 1\n"       // 3  inside a false level: stays false
      " movlw 2\n"    // 4
      " else\n"       // 5  activates nothing
      " movlw 3\n"    // 6
      " endif\n"      // 7
      " else\n"       // 8
      " movlw 4\n"    // 9
      " endif\n"      // 10
      " movlw 5\n");  // 11
  EXPECT_EQ(Lines(run), std::vector<uint16_t>({9, 11}));
  EXPECT_TRUE(run.Numbers().empty());
}

TEST(Conditional, IfdefSeesDefinitionsInOrderAndLabelsOfPass1) {
  ExpansionRun run;
  run.Run(
      " ifdef LATER\n"   // 1
      " movlw 1\n"       // 2
      " endif\n"         // 3
      " ifdef spot\n"    // 4  defined in pass 1 already
      " movlw 2\n"       // 5
      " endif\n"         // 6
      " ifndef LATER\n"  // 7
      " movlw 3\n"       // 8
      " endif\n"         // 9
      "#define LATER\n"  // 10
      "spot nop\n");     // 11
  EXPECT_EQ(Lines(run), std::vector<uint16_t>({5, 8, 11}));
}

TEST(Conditional, EndInsideAFalseLevelEndsTheSource) {
  ExpansionRun run;
  run.Run(
      " if 0\n"
      " end\n"
      " endif\n"
      " movlw 1\n");
  // END is obeyed even where ordinary statements are skipped. If it were ignored, the ENDIF would
  // close the level and the MOVLW would be encoded.
  EXPECT_TRUE(run.a.pass.endSeen);
  EXPECT_TRUE(run.encoded.empty());
}

TEST(Conditional, Errors) {
  struct Case {
    std::string source;
    std::vector<int> numbers;
  };
  // Seventeen IFs against sixteen ENDIFs: the last IF exceeds the limit of 16 levels and opens
  // none, so the ENDIFs balance and 142 stays the sole report.
  std::string seventeen;
  for (int i = 0; i < 17; ++i) seventeen += " if 0\n";
  for (int i = 0; i < 16; ++i) seventeen += " endif\n";
  const Case cases[] = {
      {" else\n", {125}},        {" if 0\n else\n else\n endif\n", {125}},
      {" endif\n", {125}},       {" ifdef 1abc\n", {121}},
      {" ifndef HIGH\n", {121}}, {seventeen, {142}},  // reported although the levels are false
      {" endw\n", {125}},        {" while 1\n nop\n", {129}},
  };
  for (const Case& c : cases) {
    ExpansionRun run;
    run.Run(c.source);
    EXPECT_EQ(run.Numbers(), c.numbers) << c.source;
  }
}

TEST(Conditional, EndifAcrossAMacroLevelUnwindsIt) {
  ExpansionRun run;
  run.Run(
      "m macro\n"
      " endif\n"
      " movlw 1\n"
      " endm\n"
      " if 1\n"
      " m\n"
      " movlw 2\n");
  EXPECT_EQ(run.Numbers(), std::vector<int>({143}));
  EXPECT_EQ(Lines(run), std::vector<uint16_t>({7}));
  EXPECT_EQ(run.a.contexts.Depth(), 0);
}

TEST(WhileLoop, CountingLoopRunsFourTimesWithTheBodyLineNumbers) {
  ExpansionRun run;
  run.Run(
      "i set 0\n"       // 1
      " while i < 4\n"  // 2
      " movlw i\n"      // 3
      "i set i + 1\n"   // 4
      " endw\n"         // 5
      " nop\n");        // 6
  EXPECT_EQ(Lines(run), std::vector<uint16_t>({3, 3, 3, 3, 6}));
  // 4 is the first value that fails the condition, so the SET in the body ran once per iteration.
  EXPECT_EQ(run.a.symbols.SymbolValue("i"), 4);
  EXPECT_TRUE(run.Numbers().empty());
  const std::vector<std::string> lines = run.SourceListing();
  // One line for the SET, one for the WHILE, four iterations of two body lines, one ENDW and one
  // NOP make 12. The body starts at index 2 and the ENDW is at 2 + 8 = 10. The line number begins
  // at column 22.
  ASSERT_EQ(lines.size(), 1u + 1u + 4u * 2u + 1u + 1u);
  EXPECT_EQ(lines[2].substr(22, 6), "00003 ");
  EXPECT_EQ(lines[3].substr(22, 6), "00004 ");
  EXPECT_EQ(lines[10].substr(22), "00005  endw");
}

TEST(WhileLoop, LoopThatNeverRunsListsItsBodyUnassembled) {
  ExpansionRun run;
  run.Run(
      " while 0\n"  // 1
      " movlw 1\n"  // 2
      " movlw 2\n"  // 3
      " endw\n"     // 4
      " nop\n");    // 5
  EXPECT_EQ(Lines(run), std::vector<uint16_t>({5}));
  // The 22 columns before the line number stay empty, since neither the skipped body nor the
  // stubbed NOP puts code there.
  const std::string blank(22, ' ');
  const std::vector<std::string> expected = {blank + "00001  while 0", blank + "00002  movlw 1",
                                             blank + "00003  movlw 2", blank + "00004  endw", blank + "00005  nop"};
  EXPECT_EQ(run.SourceListing(), expected);
}

std::string LoopOfBodyLines(int count) {
  std::string source = " while 0\n";
  for (int i = 0; i < count; ++i) source += " nop\n";
  return source + " endw\n movlw 9\n";
}

TEST(WhileLoop, BodyLimitIsOneHundredLines) {
  ExpansionRun hundred;
  hundred.Run(LoopOfBodyLines(100));
  EXPECT_TRUE(hundred.Numbers().empty());
  EXPECT_EQ(Lines(hundred), std::vector<uint16_t>({103}));

  ExpansionRun more;
  more.Run(LoopOfBodyLines(120));
  // Twenty lines are over the limit, yet 139 comes once, and the line after the ENDW is still
  // assembled.
  EXPECT_EQ(more.Numbers(), std::vector<int>({139}));
  EXPECT_EQ(Lines(more), std::vector<uint16_t>({123}));
}

TEST(WhileLoop, EndlessLoopsEndWithTheirDiagnostics) {
  struct Case {
    const char* source;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {" while 1\n nop\n endw\n", {140}},
      {" while 1\n endw\n", {140}},
      // The ENDW line is captured into a macro body and never processed.
      {" while 1\nm macro\n endw\n", {140, 143}},
  };
  for (const Case& c : cases) {
    ExpansionRun run;
    run.Run(c.source);
    EXPECT_EQ(run.Numbers(), c.numbers) << c.source;
    EXPECT_EQ(run.a.loops.depth, 0) << c.source;
  }
  // The ENDW line falls into a false level opened in the body: the IF levels fill up (142,
  // reported though inactive), 140 is silenced, and the loop closes once the ENDW is passed.
  ExpansionRun falseLevel;
  falseLevel.Run(" while 1\n if 0\n endw\n");
  // Must stop the test on failure, because back() and front() on an empty vector are undefined.
  ASSERT_FALSE(falseLevel.Numbers().empty());
  EXPECT_EQ(falseLevel.Numbers().back(), 143);
  EXPECT_EQ(falseLevel.Numbers().front(), 142);
  EXPECT_EQ(falseLevel.a.loops.depth, 0);
  EXPECT_EQ(falseLevel.a.ifLevels.depth, 0);
  ExpansionRun run;
  run.Run(" while 1\n nop\n endw\n");
  // One NOP per iteration, so this count is the number of iterations made before 140 ends the
  // loop.
  EXPECT_EQ(run.encoded.size(), 256u);
}

TEST(WhileLoop, NestingLimitAndInnerLoops) {
  ExpansionRun nested;
  nested.Run(
      "i set 0\n"
      " while i < 2\n"
      "j set 0\n"
      " while j < 3\n"
      " emit i, j\n"
      "j set j + 1\n"
      " endw\n"
      "i set i + 1\n"
      " endw\n");
  // j is reset inside the outer loop, so the inner one runs in full both times: 2 * 3 = 6
  // statements.
  EXPECT_EQ(nested.encoded.size(), 6u);
  EXPECT_TRUE(nested.Numbers().empty());

  // Nine loops that run once each: the ninth WHILE is refused and its ENDW closes the eighth
  // loop, whose own ENDW was taken when its body was recorded.
  std::string nine;
  // Each loop sets its own variable to 1 in its body, which makes the condition fail after one
  // iteration.
  for (int i = 0; i < 9; ++i) {
    const std::string v = "v" + std::to_string(i);
    nine += v + " set 0\n while " + v + " < 1\n" + v + " set 1\n";
  }
  for (int i = 0; i < 9; ++i) nine += " endw\n";
  ExpansionRun deep;
  deep.Run(nine);
  EXPECT_EQ(deep.Numbers(), std::vector<int>({141}));
  EXPECT_EQ(deep.a.loops.depth, 0);
}

TEST(WhileLoop, LoopInsideAMacroSeesTheArguments) {
  ExpansionRun run;
  run.Run(
      "rep macro times, what\n"
      "k set 0\n"
      " while k < times\n"
      " emit what\n"
      "k set k + 1\n"
      " endw\n"
      " endm\n"
      " rep 2, 7\n");
  // times becomes 2 and gives the iteration count; what becomes 7 and must arrive as operand text.
  // The size is asserted first because the next line indexes the vector.
  ASSERT_EQ(run.encoded.size(), 2u);
  EXPECT_EQ(run.encoded[0].operands, "7");
  EXPECT_TRUE(run.Numbers().empty());
}

}  // namespace
}  // namespace kesta
