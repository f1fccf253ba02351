/*
 * Drives macro definition and expansion from source text: each test feeds a few lines to an
 * ExpansionRun and then compares the statements in encoded, the diagnostic numbers from Numbers()
 * and the symbol, macro and nesting state in run.a. A Statement pairs a source line number and an
 * upper-case mnemonic with the operand text after substitution, and its flag is true when the
 * statement came from a macro body. Two tests set counters or nesting state by hand to reach
 * values that a short source would not.
 */
#include <gtest/gtest.h>

#include "expansion_harness.hpp"
#include "source/macros.hpp"

namespace kesta {
namespace {

using expansion_testing::Statement;
using expansion_testing::ExpansionRun;

TEST(Macro, ParametersAreReplacedByTheArguments) {
  ExpansionRun run;
  run.Run(
      "add macro a, b\n"    // 1
      " movlw a+b ; sum\n"  // 2
      " emit ab,a\n"        // 3
      " endm\n"             // 4
      " add 1, 2\n"         // 5
      " add 7\n");          // 6
  const std::vector<Statement> expected = {
      {2, "MOVLW", "1+2", true}, {3, "EMIT", "ab,1", true}, {2, "MOVLW", "a+b", true}, {3, "EMIT", "ab,a", true}};
  EXPECT_EQ(run.encoded, expected);
  EXPECT_EQ(run.Numbers(), std::vector<int>({128}));
}

TEST(Macro, QuotedCommaStaysInsideOneArgument) {
  ExpansionRun run;
  run.Run(
      "one macro x\n"
      " emit x\n"
      " endm\n"
      " one 'a,b'\n"
      " one \"c\\\",d\"\n");
  // The quotes stay part of the argument text. In the second call the escaped quote does not end
  // the string, so the comma after it does not split the argument either.
  ASSERT_EQ(run.encoded.size(), 2u);
  EXPECT_EQ(run.encoded[0].operands, "'a,b'");
  EXPECT_EQ(run.encoded[1].operands, "\"c\\\",d\"");
  EXPECT_TRUE(run.Numbers().empty());
}

TEST(Macro, ExitmInsideIfClosesTheLevelAndTheExpansion) {
  ExpansionRun run;
  run.Run(
      "m macro\n"
      " if 1\n"
      " nop\n"
      " exitm\n"
      " endif\n"
      " movlw 1\n"
      " endm\n"
      " m\n"
      " movlw 2\n");
  const std::vector<Statement> expected = {{3, "NOP", "", true}, {9, "MOVLW", "2", false}};
  EXPECT_EQ(run.encoded, expected);
  EXPECT_TRUE(run.Numbers().empty());
  EXPECT_EQ(run.a.ifLevels.depth, 0);
  EXPECT_EQ(run.a.contexts.Depth(), 0);
}

TEST(Macro, RecursionStopsAtSixteenLevels) {
  ExpansionRun run;
  run.Run(
      "depth set 0\n"
      "rec macro\n"
      "depth set depth + 1\n"
      " if depth < 20\n"
      " rec\n"
      " endif\n"
      " nop\n"
      " endm\n"
      " rec\n");
  // The condition would allow 20 levels, so it is the nesting limit that stops the recursion. The
  // sixteenth body sees depth 16, its call is refused with 137, and all sixteen bodies then go on
  // to their nop.
  EXPECT_EQ(run.encoded.size(), 16u);
  EXPECT_EQ(run.Numbers(), std::vector<int>({137}));
  EXPECT_EQ(run.a.symbols.SymbolValue("depth"), 16);
}

TEST(Macro, EachExpansionKeepsItsOwnArgumentsAfterAnInnerCall) {
  ExpansionRun run;
  run.Run(
      "down macro n\n"
      " if n > 0\n"
      " down n - 1\n"
      " endif\n"
      " emit n\n"
      " endm\n"
      " down 2\n");
  // Arguments are passed on as text, not as values, so n grows from "2" to "2 - 1" to "2 - 1 - 1".
  // The last one evaluates to 0 and ends the recursion, and the innermost emit comes first.
  std::vector<std::string> operands;
  for (const Statement& e : run.encoded) operands.push_back(e.operands);
  EXPECT_EQ(operands, std::vector<std::string>({"2 - 1 - 1", "2 - 1", "2"}));
}

TEST(Macro, CallLabelIsDefinedBeforeTheExpansion) {
  ExpansionRun run;
  run.Run(
      " nop\n"
      "m macro\n"
      " nop\n"
      " nop\n"
      " endm\n"
      "here m\n"
      "after nop\n");
  // The first nop takes address 0, the expansion 1 and 2, so the label on the call is 1 and the
  // next line is 3.
  EXPECT_EQ(run.a.symbols.SymbolValue("here"), 1);
  EXPECT_EQ(run.a.symbols.SymbolValue("after"), 3);
  EXPECT_TRUE(run.Numbers().empty());
}

TEST(Macro, LocalLabelsAreDistinctPerExpansion) {
  ExpansionRun run;
  run.Run(
      "m macro\n"
      " local spot\n"
      "spot nop\n"
      " movlw spot\n"
      " endm\n"
      " m\n"
      " m\n");
  // The call number goes into the stored name, and the plain name never enters the table. Each
  // expansion is two words long, hence 0 and 2.
  ASSERT_NE(run.a.symbols.FindSymbol("_1spot"), nullptr);
  ASSERT_NE(run.a.symbols.FindSymbol("_2spot"), nullptr);
  EXPECT_EQ(run.a.symbols.FindSymbol("_1spot")->value, 0);
  EXPECT_EQ(run.a.symbols.FindSymbol("_2spot")->value, 2);
  EXPECT_EQ(run.a.symbols.FindSymbol("spot"), nullptr);
  EXPECT_TRUE(run.Numbers().empty());
}

// Calls 65,535 to 65,538: a 16-bit counter would give the last two the scopes 0 and 1 again.
TEST(Macro, LocalLabelsStayDistinctPast65535Calls) {
  ExpansionRun run;
  // The first call takes the number after this one.
  run.firstMacroCallCount = 65534;
  run.Run(
      "m macro\n"
      " local spot\n"
      "spot nop\n"
      " endm\n"
      " m\n m\n m\n m\n");
  for (const uint32_t call : {65535u, 65536u, 65537u, 65538u}) {
    const SymbolEntry* spot = run.a.symbols.FindSymbol("_" + std::to_string(call) + "spot");
    ASSERT_NE(spot, nullptr) << call;
    EXPECT_EQ(spot->value, static_cast<int32_t>(call - 65535)) << call;
  }
  EXPECT_TRUE(run.Numbers().empty());
}

TEST(Macro, ScopedLocalNameUsesTheCurrentLevel) {
  ExpansionRun run;
  // Scope ids are kept per nesting level: level 2 holds 7, while level 0 still has 0.
  run.a.nesting.macroDepth = 2;
  run.a.symbols.SetLocalScopeId(2, 7);
  EXPECT_EQ(ScopedLocalName(run.a, "T"), "_7T");
  run.a.nesting.macroDepth = 0;
  EXPECT_EQ(ScopedLocalName(run.a, "T"), "_0T");
  // "_0" and 40 characters make 42, which are cut to 32.
  EXPECT_EQ(ScopedLocalName(run.a, std::string(40, 'x')).size(), 32u);
}

TEST(Macro, BodyLinesKeepTheirDefinitionLineNumbersAndAreMarkedInTheListing) {
  ExpansionRun run;
  run.Run(
      "m macro v\n"           // 1
      " movlw v    ; load\n"  // 2
      " endm\n"               // 3
      " m 5\n");              // 4
  const std::vector<Statement> expected = {{2, "MOVLW", "5", true}};
  EXPECT_EQ(run.encoded, expected);
  const std::vector<std::string> lines = run.SourceListing();
  // Four source lines and one expanded line; the endm that ends the expansion adds none.
  ASSERT_EQ(lines.size(), 5u);
  EXPECT_EQ(lines[3], std::string(22, ' ') + "00004  m 5");
  // The argument is shorter than the parameter name: the comment keeps its column.
  EXPECT_EQ(lines[4], std::string(22, ' ') + "    M  movlw 5    ; load");
}

TEST(Macro, DirectiveErrors) {
  struct Case {
    const char* source;
    std::vector<int> numbers;
  };
  // A rejected definition captures nothing, so its endm is met as a stray one and adds 145 after
  // 135 or 136.
  const Case cases[] = {
      {" macro\n nop\n endm\n", {135, 145}},
      {"m macro\n endm\nm macro\n nop\n endm\n", {136, 145}},
      {" endm\n", {145}},
      {" exitm\n", {146}},
      {"m macro\n endm x\n", {211}},
      {"m macro\n if 1\n endm\n m\n", {143}},
      {"m macro a\n endm\n m 1,2\n", {127}},
  };
  for (const Case& c : cases) {
    ExpansionRun run;
    run.Run(c.source);
    EXPECT_EQ(run.Numbers(), c.numbers) << c.source;
  }
}

TEST(Macro, EndmEndsTheCaptureOnlyAsTheFirstWord) {
  ExpansionRun run;
  run.Run(
      "m macro\n"
      "lbl endm\n"
      " endmx\n"
      " nop\n"
      " endm\n"
      " m\n");
  ASSERT_EQ(run.a.macros.table.Size(), 1u);
  // The labelled endm and endmx are stored as ordinary body lines, together with the nop.
  EXPECT_EQ(run.a.macros.table.At(0).body.size(), 3u);
  EXPECT_EQ(run.encoded.size(), 1u);
}

}  // namespace
}  // namespace kesta
