/*
 * Feeds single statements to ParseStatement and checks the label, operation, operands, kind,
 * success flag and reports that come back. Hand-made lookup tables stand in for the assembler's
 * own: a find function turns a word into a row number, with 0 for no match, and a rule function
 * turns that row into an operand rule. The harness passes them on with a Diagnostics whose listing
 * hook collects report lines. Its Parse clears those lines first, so a test sees the reports of
 * its latest call only.
 */
#include "source/line_parser.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {
namespace {

// Small stand-in tables: NOP takes no operands, MOVLW needs them, SKPZ is a special mnemonic
// without operands, LIST has optional operands, and "mymac" is a macro.
OperationTables FakeTables() {
  OperationTables t;
  // Folds case before comparing, so "nop" and "NOP" reach the same row; 0 means the word is no
  // instruction.
  t.findInstruction = [](std::string_view word) -> uint16_t {
    const std::string name = UpperCase(word);
    return name == "NOP" ? 1 : name == "MOVLW" ? 2 : 0;
  };
  t.instructionRule = [](uint16_t row) { return row == 1 ? OperandRule::None : OperandRule::Required; };
  t.findSpecialMnemonic = [](std::string_view word) -> uint16_t { return UpperCase(word) == "SKPZ" ? 1 : 0; };
  t.specialMnemonicRule = [](uint16_t) { return OperandRule::None; };
  // NOP is a directive here as well as an instruction, so that the order of the lookups can be
  // tested.
  t.findDirective = [](std::string_view word) -> uint16_t {
    const std::string name = UpperCase(word);
    return name == "EQU" ? 1 : name == "LIST" ? 2 : name == "#DEFINE" ? 3 : name == "NOP" ? 4 : 0;
  };
  // Row 2 is LIST; the other directive rows demand operands.
  t.directiveRule = [](uint16_t row) { return row == 2 ? OperandRule::Optional : OperandRule::Required; };
  // Compares case exactly, unlike the lookups above. MOVLW in capitals is therefore both a macro
  // and an instruction.
  t.isMacroName = [](std::string_view name) { return name == "mymac" || name == "MOVLW"; };
  return t;
}

// Members are initialised in declaration order, so out must stay above screen, and pass, position,
// settings and screen above diag, which is built from them. The listing hook captures this, so a
// copied harness would still report into the original.
struct Harness {
  Harness() : screen(out, false), diag(pass, position, settings, screen) {
    pass.pass1 = false;
    diag.SetSite({.assemblyActive = {},
                  .describe = {},
                  .listDiagnostic = [this](std::string_view line) { reports.emplace_back(line); },
                  .listingToConsole = {}});
  }
  ParsedStatement Parse(std::string_view text, bool fixed = true, bool active = true) {
    reports.clear();
    return ParseStatement(text, ParseContext{tables, diag, fixed, active});
  }
  std::ostringstream out;
  Settings settings;
  PassState pass;
  LinePosition position;
  MacroNesting nesting;
  SectionPosition section;
  LocationCounter location;
  Screen screen;
  Diagnostics diag;
  OperationTables tables = FakeTables();
  std::vector<std::string> reports;
};

TEST(LineParser, SplitsStatements) {
  struct Case {
    std::string text;
    std::string label, operation, operands;
    StatementKind kind;
    bool ok;
    std::vector<std::string> reports;
  };
  // Eight characters over the limit of 32: the label is cut, while the warning quotes the full
  // name.
  const std::string label40(40, 'L');
  // A failed parse keeps what was read before the fault: "x +=" still gives its label and
  // operator, and "lab bogus 1" its label. Column warnings leave ok true. Text after ++ is dropped
  // without a report, but text after nop gives warning 211.
  const Case cases[] = {
      {"count = 5", "count", "=", "5", StatementKind::Assignment, true, {}},
      {"count=5", "count", "=", "5", StatementKind::Assignment, true, {}},
      {"count <<= 2", "count", "<<=", "2", StatementKind::Assignment, true, {}},
      {"i++ anything", "i", "++", "", StatementKind::Assignment, true, {}},
      {"i --", "i", "--", "", StatementKind::Assignment, true, {}},
      {"x +=", "x", "+=", "", StatementKind::Assignment, false, {"Error[128]  : Missing argument(s)"}},
      {"= 5", "", "", "", StatementKind::None, false, {"Error[111]  : Missing symbol"}},
      {"here:", "here", "", "", StatementKind::None, true, {}},
      {"here: nop", "here", "nop", "", StatementKind::Instruction, true, {}},
      {"NOP", "", "NOP", "", StatementKind::Instruction, true, {"Warning[203]: Found opcode in column 1. (NOP)"}},
      {"  nop extra",
       "",
       "nop",
       "",
       StatementKind::Instruction,
       true,
       {"Warning[211]: Extraneous arguments on the line."}},
      {"  movlw  3 , 4  ", "", "movlw", "3 , 4", StatementKind::Instruction, true, {}},
      {"  movlw", "", "movlw", "", StatementKind::Instruction, false, {"Error[128]  : Missing argument(s)"}},
      {"  skpz", "", "skpz", "", StatementKind::SpecialMnemonic, true, {}},
      {"#DEFINE X 1", "", "#DEFINE", "X 1", StatementKind::Directive, true, {}},
      {"LIST", "", "LIST", "", StatementKind::Directive, true, {"Warning[205]: Found directive in column 1. (LIST)"}},
      {"  mymac 1,2", "", "mymac", "1,2", StatementKind::MacroCall, true, {}},
      {"mymac",
       "",
       "mymac",
       "",
       StatementKind::MacroCall,
       true,
       {"Warning[206]: Found call to macro in column 1. (mymac)"}},
      {"  lab nop",
       "lab",
       "nop",
       "",
       StatementKind::Instruction,
       true,
       {"Warning[207]: Found label after column 1. (lab)"}},
      {label40 + " equ 1",
       label40.substr(0, 32),
       "equ",
       "1",
       StatementKind::Directive,
       true,
       {"Warning[208]: Label truncated at 32 characters. (" + label40 + ")"}},
      {"lab bogus 1", "lab", "", "", StatementKind::None, false, {"Error[122]  : Illegal opcode (bogus)"}},
      {"lab $", "lab", "", "", StatementKind::None, false, {"Error[108]  : Illegal character ($)"}},
      {"1abc", "", "", "", StatementKind::None, false, {"Error[108]  : Illegal character (1)"}},
      {"", "", "", "", StatementKind::None, true, {}},
      {"    ", "", "", "", StatementKind::None, true, {}},
  };
  for (const Case& c : cases) {
    Harness h;
    const ParsedStatement p = h.Parse(c.text);
    EXPECT_EQ(p.label, c.label) << c.text;
    EXPECT_EQ(p.operation, c.operation) << c.text;
    EXPECT_EQ(p.operands, c.operands) << c.text;
    EXPECT_EQ(p.kind, c.kind) << c.text;
    EXPECT_EQ(p.ok, c.ok) << c.text;
    // Compares the whole list, so an unexpected extra report fails the case as well as a missing
    // one.
    EXPECT_EQ(h.reports, c.reports) << c.text;
  }
}

// In the tables MOVLW is also a macro name and NOP also a directive, yet both must come back as
// instructions.
TEST(LineParser, InstructionWinsOverMacroAndDirective) {
  Harness h;
  EXPECT_EQ(h.Parse("  MOVLW 1").kind, StatementKind::Instruction);
  EXPECT_EQ(h.Parse("  NOP").kind, StatementKind::Instruction);
}

// With fixed format the same two lines give warnings 203 and 207.
TEST(LineParser, FreeFormatHasNoColumnWarnings) {
  Harness h;
  EXPECT_EQ(h.Parse("NOP", false).kind, StatementKind::Instruction);
  EXPECT_TRUE(h.reports.empty());
  EXPECT_EQ(h.Parse("  lab nop", false).label, "lab");
  EXPECT_TRUE(h.reports.empty());
}

// The same text in an active block gives error 108 and ok false. In a skipped block the label is
// still split off, but the rest is not judged.
TEST(LineParser, IllegalAfterLabelIsSilentWhenInactive) {
  Harness h;
  const ParsedStatement p = h.Parse("lab $", true, false);
  EXPECT_TRUE(p.ok);
  EXPECT_EQ(p.label, "lab");
  EXPECT_TRUE(h.reports.empty());
}

TEST(LineParser, AssignmentOperatorSet) {
  for (std::string_view op : {"=", "+=", "++", "-=", "--", "*=", "/=", "%=", "&=", "|=", "^=", "<<=", ">>="})
    EXPECT_TRUE(IsAssignmentOperator(op)) << op;
  // The whole string must be an operator: "= +" starts with one and is still refused.
  for (std::string_view op : {"==", "<<", "", "= +", "+", "!="}) EXPECT_FALSE(IsAssignmentOperator(op)) << op;
}

}  // namespace
}  // namespace kesta
