/*
 * Checks the lookup of directive names, the rules stored in their rows, and the dispatch from a
 * row to its handler. FindDirective turns a name into a row number counted from 1, with 0 for no
 * match; the same number then selects the row in DirectiveRow, DirectiveOperandRule and
 * DispatchDirective.
 */
#include "directives/directive_table.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/text_helpers.hpp"
#include "captured_diagnostics.hpp"

namespace kesta {
namespace {

TEST(DirectiveTable, EveryRowIsFoundByItsNameInAnyCase) {
  for (uint16_t row = 1; row <= kDirectiveCount; ++row) {
    const std::string name(DirectiveRow(row).name);
    std::string lower = name;
    // Only A to Z change, whatever the locale, so marks such as # and . stay as they are.
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    EXPECT_EQ(FindDirective(name), row) << name;
    EXPECT_EQ(FindDirective(lower), row) << lower;
  }
}

TEST(DirectiveTable, NamesThatAreNoDirective) {
  // A match needs the whole name with its mark: FI fails though .FI exists, and trailing blanks
  // are not trimmed.
  const std::vector<std::string> names = {"#ORG", "FI", "ORGX", "", "#", "_BADRAM", "INCLUDE" + std::string(30, ' ')};
  for (const std::string& name : names) {
    EXPECT_EQ(FindDirective(name), 0) << name;
  }
  EXPECT_EQ(FindDirective("Org"), FindDirective("ORG"));
  EXPECT_EQ(DirectiveRow(FindDirective(".fi")).name, ".FI");
  EXPECT_EQ(DirectiveRow(FindDirective("#include")).name, "#INCLUDE");
  EXPECT_EQ(DirectiveRow(FindDirective("__maxrom")).name, "__MAXROM");
}

TEST(DirectiveTable, OperandRulesOfTheRows) {
  EXPECT_EQ(DirectiveOperandRule(FindDirective("END")), OperandRule::None);
  EXPECT_EQ(DirectiveOperandRule(FindDirective("CBLOCK")), OperandRule::Optional);
  EXPECT_EQ(DirectiveOperandRule(FindDirective("EQU")), OperandRule::Required);
  EXPECT_EQ(DirectiveOperandRule(FindDirective("ORG")), OperandRule::Optional);
  EXPECT_EQ(DirectiveRow(FindDirective("DW")).labelFlag, 1);
  EXPECT_EQ(DirectiveRow(FindDirective("CBLOCK")).labelFlag, 0);
}

TEST(DirectiveDispatch, LabelOnARowWithoutLabelsIsReportedAndTheHandlerStillRuns) {
  testing::CapturingAssembly t;
  // The row's label flag is 0, so the label is reported and no symbol is made, while the operand
  // still opens the block at 0x20.
  DispatchDirective(t.a, "lbl", "cblock", FindDirective("cblock"), "0x20");
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_NE(t.lines[0].find("[121]"), std::string::npos);
  EXPECT_NE(t.lines[0].find("(lbl)"), std::string::npos);
  EXPECT_TRUE(t.a.cblock.inside);
  EXPECT_EQ(t.a.cblock.counter, 0x20);
  EXPECT_EQ(t.a.symbols.FindSymbol("lbl"), nullptr);
}

TEST(DirectiveDispatch, LabelGoesToTheHandlerOfALabelRow) {
  testing::CapturingAssembly t;
  // Here the flag lets the label through, and EQU defines it.
  DispatchDirective(t.a, "five", "EQU", FindDirective("EQU"), "5");
  EXPECT_TRUE(t.Take().empty());
  ASSERT_NE(t.a.symbols.FindSymbol("five"), nullptr);
  EXPECT_EQ(t.a.symbols.FindSymbol("five")->value, 5);
}

TEST(DirectiveTable, EveryRowHasItsHandler) {
  for (uint16_t row = 1; row <= kDirectiveCount; ++row)
    EXPECT_NE(DirectiveRow(row).handler, nullptr) << DirectiveRow(row).name;
}

}  // namespace
}  // namespace kesta
