/*
 * Checks how defined text, parameters and #v( ) values are replaced in a source line, and which
 * diagnostics malformed or runaway replacements report. Most tests define names with DefineText
 * and pass one line to SubstituteText through Full; the last three feed whole sources to
 * ExpansionRun, so that directives, macros and passes take part. Diagnostics pile up in the run,
 * so loops that check them per case clear them after each one.
 */
#include "source/substitution.hpp"

#include <gtest/gtest.h>

#include "expansion_harness.hpp"
#include "source/define_directives.hpp"

namespace kesta {
namespace {

using expansion_testing::ExpansionRun;
using expansion_testing::Statement;

std::string Full(Assembly& a, std::string_view text) {
  return SubstituteText(a, text, SubstitutionMode::Full, kMaxLineLength, true);
}

// Replacement text is scanned again, so TWICE becomes SIZE*2 and then 10*2. It goes in without
// parentheses, and names match by exact letter case, which leaves size alone.
TEST(Substitution, PlainDefinitionsReplaceWholeWordsOutsideQuotes) {
  ExpansionRun run;
  DefineText(run.a, "SIZE", {}, "10", true);
  DefineText(run.a, "TWICE", {}, "SIZE*2", true);
  const std::pair<std::string_view, std::string_view> cases[] = {
      {" movlw SIZE", " movlw 10"},
      {" movlw SIZEX+XSIZE", " movlw SIZEX+XSIZE"},
      {" dt \"SIZE\",'SIZE'", " dt \"SIZE\",'SIZE'"},
      {" movlw TWICE+1", " movlw 10*2+1"},
      {"  movlw   size", "  movlw   size"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Full(run.a, in), out) << in;
  EXPECT_TRUE(run.Numbers().empty());
}

TEST(Substitution, SelfReferenceStopsAtTheEighthLevel) {
  ExpansionRun run;
  DefineText(run.a, "X", {}, "X+1", true);
  // Each expansion leaves one +1 behind; when the limit is met, the X still waiting is replaced by
  // nothing, so the line ends up with no name in it.
  EXPECT_EQ(Full(run.a, " movlw X"), " movlw +1+1+1+1+1+1");
  EXPECT_EQ(run.Numbers(), std::vector<int>({106}));
}

// F multiplies its calls, G nests them in its own argument and W repeats a plain name. Only the
// length limit and the presence of a diagnostic are fixed, not the text that remains.
TEST(Substitution, RunawayDefinitionsEndWithTheirDiagnostics) {
  ExpansionRun run;
  DefineText(run.a, "F", "x", "F(x)F(x)F(x)F(x)F(x)F(x)F(x)F(x)", true);
  DefineText(run.a, "G", "x", "G(G(x))", true);
  DefineText(run.a, "W", {}, "W W W W W W W W W W W W W W W W W W W W", true);
  for (std::string_view line : {" emit F(1)", " emit G(1)", " emit W"}) {
    const std::string result = Full(run.a, line);
    EXPECT_LE(result.size(), kMaxLineLength) << line;
    EXPECT_FALSE(run.Numbers().empty()) << line;
    // Without this, the diagnostics of one line would satisfy the check for the next.
    run.diagnostics.clear();
  }
}

// A line that is already too complex reports that once, not an argument error per call left.
TEST(Substitution, TooComplexLineReportsOnlyOnce) {
  ExpansionRun run;
  DefineText(run.a, "G", "x", "G(G(x)) G(G(x))", true);
  const std::string result = Full(run.a, " emit G(1)");
  EXPECT_LE(result.size(), kMaxLineLength);
  EXPECT_EQ(run.Numbers(), std::vector<int>({106}));
}

// A blank argument counts as given, so PICK( ) yields xy++1, but PICK() has none and reports 128.
// With a wrong count the replacement text goes in with its parameter names unreplaced. An unclosed
// call loses only its parenthesis: ADD(1,2 becomes x+y followed by the leftover 1,2.
TEST(Substitution, DefinitionsWithParameters) {
  ExpansionRun run;
  DefineText(run.a, "ADD", "x, y", "x+y", true);
  DefineText(run.a, "PICK", "x", "xy+x+x#v(1)", true);
  struct Case {
    std::string_view in, out;
    std::vector<int> numbers;
  };
  const Case cases[] = {
      {" movlw ADD(1,2)", " movlw 1+2", {}},           {" movlw ADD 3, 4", " movlw 3+4", {}},
      {" movlw ADD (1, 2) + 1", " movlw 1+2 + 1", {}}, {" movlw PICK(7)", " movlw xy+7+71", {}},
      {" movlw PICK( )", " movlw xy++1", {}},          {" movlw PICK()", " movlw xy+x+x1", {128}},
      {" movlw ADD(1)", " movlw x+y", {128}},          {" movlw ADD(1,2,3)", " movlw x+y", {127}},
      {" movlw ADD(1,2", " movlw x+y1,2", {109, 128}},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Full(run.a, c.in), c.out) << c.in;
    EXPECT_EQ(run.Numbers(), c.numbers) << c.in;
    run.diagnostics.clear();
  }
}

TEST(Substitution, VSuffixBecomesTheValue) {
  ExpansionRun run;
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"lab#v(2+1) nop", "lab3 nop"},
      {"lab#V(0-1)", "lab-1"},
      {" dt 'a#v(1)'", " dt 'a#v(1)'"},
  };
  for (const auto& [in, out] : cases) EXPECT_EQ(Full(run.a, in), out) << in;
  // This mode leaves #v( ) as it stands and reports nothing.
  EXPECT_EQ(SubstituteText(run.a, "lab#v(1+1)", SubstitutionMode::ArgumentsOnly, 199, false), "lab#v(1+1)");
  // The empty expression counts as 0 and the 1 stays as text, hence lab01.
  EXPECT_EQ(Full(run.a, "lab#v(1"), "lab01");  // only the "(" is taken
  EXPECT_EQ(run.Numbers(), std::vector<int>({109}));
}

TEST(Substitution, OverflowIsCutWithError148) {
  ExpansionRun run;
  DefineText(run.a, "LONG", {}, std::string(150, 'a'), true);
  // Full replacement would need 6 + 150 + 1 + 150 = 307 characters, more than the limit.
  const std::string result = Full(run.a, " emit LONG,LONG");
  EXPECT_EQ(result.size(), kMaxLineLength);
  EXPECT_EQ(run.Numbers(), std::vector<int>({148}));
}

// An underscore belongs to a word and # ends one, so _x stays while the x before #V is replaced. A
// comma inside quotes does not split arguments, and a lone comma gives two empty ones.
TEST(Substitution, ReplaceParametersCountsWholeWords) {
  const std::vector<std::string> xy = {"x", "y"};
  EXPECT_EQ(ReplaceParameters("x+y*xy", "1, 2", xy), "1+2*xy");
  EXPECT_EQ(ReplaceParameters("x#V(3) _x x_", "A,B", xy), "A#V(3) _x x_");
  EXPECT_EQ(ReplaceParameters("x", "'a,b',c", xy), "'a,b'");
  EXPECT_EQ(ReplaceParameters("x x", ",", xy), " ");
}

TEST(Substitution, DirectivesThroughTheLineFetch) {
  ExpansionRun run;
  run.Run(
      "#define ONE 1\n"      // 1
      " movlw ONE\n"         // 2
      "#undefine ONE\n"      // 3
      "#define ONE 2\n"      // 4
      " movlw ONE\n"         // 5
      "#define ONE 3\n"      // 6  duplicate
      "#undefine NEVER\n"    // 7
      "#define P(a) \n"      // 8  no replacement
      "#define Q(a,b a+b\n"  // 9  unmatched parenthesis
      " movlw ONE\n");       // 10
  const std::vector<Statement> expected = {{2, "MOVLW", "1", false},
                                           {5, "MOVLW", "2", false},
                                           {10, "MOVLW", "2", false}};
  EXPECT_EQ(run.encoded, expected);
  EXPECT_EQ(run.Numbers(), std::vector<int>({115, 201, 128, 109, 128}));
  EXPECT_NE(run.diagnostics[0].find("(\"ONE\" or redefining symbol that cannot be redefined)"), std::string::npos);
  ASSERT_NE(run.a.symbols.FindSymbol("ONE"), nullptr);
  EXPECT_EQ(run.a.symbols.FindSymbol("ONE")->kind, SymbolKind::PlainDefine);
}

// The value is taken at each call, not when the macro is defined: n is 0 for the first label and 1
// for the second. Raising n after the label keeps the two names distinct.
TEST(Substitution, VInAMacroBodyMakesOneLabelPerCall) {
  ExpansionRun run;
  run.Run(
      "n set 0\n"
      "mk macro base\n"
      "base#v(n) nop\n"
      "n set n + 1\n"
      " endm\n"
      " mk tag\n"
      " mk tag\n");
  EXPECT_EQ(run.a.symbols.SymbolValue("tag0"), 0);
  EXPECT_EQ(run.a.symbols.SymbolValue("tag1"), 1);
  EXPECT_TRUE(run.Numbers().empty());
}

TEST(Substitution, CommandLineDefinitionsComeBackInPass2) {
  ExpansionRun run;
  // Entries are counted from 1, so the single definition sits in slot 1.
  run.a.commandLineDefines.count = 1;
  run.a.commandLineDefines.names[1] = "LEVEL";
  run.a.commandLineDefines.values[1] = "4";
  DefineText(run.a, "LEVEL", {}, "4", true);
  run.Run(
      " ifdef LEVEL\n"
      " movlw LEVEL\n"
      " endif\n");
  // Empty if LEVEL were undefined when the statements are encoded, since ifdef would skip the
  // line.
  const std::vector<Statement> expected = {{2, "MOVLW", "4", false}};
  EXPECT_EQ(run.encoded, expected);
}

}  // namespace
}  // namespace kesta
