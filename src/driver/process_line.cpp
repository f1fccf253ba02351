/*
 * Takes one source line from text to effect and listing. ProcessLine, at the end, routes the line
 * to the macro being captured, to an open cblock or to ProcessStatement, which parses it and
 * dispatches on the kind of statement found. The parser recognises operations through the
 * callbacks that LookUpTables builds. State passes between the steps through the one Assembly.
 */
#include "base/edit_distance.hpp"
#include "codegen/instruction_set.hpp"
#include "codegen/line_address.hpp"
#include "directives/directive_table.hpp"
#include "directives/symbol_directives.hpp"
#include "driver/assembly.hpp"
#include "expr/assignment.hpp"
#include "source/conditionals.hpp"
#include "source/line_parser.hpp"
#include "source/macros.hpp"

namespace kesta {

namespace {

// The candidates are the selected core's instructions and special mnemonics, then the directives;
// macro names are not among them. Directive rows count from 1, so the loop includes
// kDirectiveCount itself.
std::vector<std::string> ClosestOperations(const Assembly& a, std::string_view word) {
  std::vector<std::string_view> names;
  for (const InstructionEntry& row : InstructionTable(a.processor.tableCore)) names.push_back(row.mnemonic);
  for (const SpecialMnemonicEntry& row : SpecialMnemonicTable(a.processor.tableCore)) names.push_back(row.mnemonic);
  for (uint16_t row = 1; row <= kDirectiveCount; ++row) names.push_back(DirectiveRow(row).name);
  return ClosestWords(word, names);
}

}  // namespace

// Most callbacks hold a reference to the assembly, so it must outlive the tables. They read its
// state at each call, not when the tables are made.
OperationTables LookUpTables(const Assembly& a) {
  return OperationTables{
      .findInstruction = [&a](std::string_view name) { return FindInstruction(a, name); },
      .instructionRule = [&a](uint16_t row) { return InstructionOperandRule(a, row); },
      .findSpecialMnemonic = [&a](std::string_view name) { return FindSpecialMnemonic(a, name); },
      .specialMnemonicRule = [&a](uint16_t row) { return SpecialMnemonicOperandRule(a, row); },
      .findDirective = [](std::string_view name) { return FindDirective(name); },
      .directiveRule = [](uint16_t row) { return DirectiveOperandRule(row); },
      .isMacroName = [&a](std::string_view word) { return IsMacroName(a.macros, word); },
      .closestOperations = [&a](std::string_view word) { return ClosestOperations(a, word); },
  };
}

namespace {

void ProcessStatement(Assembly& a, const std::string& statementText) {
  const bool active = AssemblyActive(a);
  const ParsedStatement s =
      ParseStatement(statementText, ParseContext{a.operations, a.diag, a.source.fixedFormat, active});
  // A refused line is listed too; it must not show the previous line's code.
  a.listing.ClearCodeField();
  if (!s.ok) return;
  a.nesting.macroCallLine = false;
  a.nesting.exitmOnThisLine = false;
  // In a skipped branch only conditional directives go on, and only inside an open level, so that
  // nesting is still followed and the branch can end.
  if (!active && !(a.ifLevels.depth > 0 && IsConditionalDirective(s.operation))) return;
  switch (s.kind) {
    // Assignments and directives are handed the label, as its meaning depends on the operation;
    // the other kinds define it here as a line label.
    case StatementKind::Assignment: ExecuteAssignment(a, s.label, s.operation, s.operands); break;
    case StatementKind::Directive: DispatchDirective(a, s.label, s.operation, s.index, s.operands); break;
    case StatementKind::MacroCall:
      DefineLineLabel(a.symbols, a.processor, s.label);
      BeginMacroExpansion(a, s.operation, s.operands);
      break;
    case StatementKind::Instruction:
      PutLocation(a.listing, a.processor);
      DefineLineLabel(a.symbols, a.processor, s.label);
      DispatchInstruction(a, s.index, s.operands);
      break;
    case StatementKind::SpecialMnemonic:
      PutLocation(a.listing, a.processor);
      DefineLineLabel(a.symbols, a.processor, s.label);
      DispatchSpecialMnemonic(a, s.index, s.operands);
      break;
    case StatementKind::None:
      if (!s.label.empty()) {
        PutLocation(a.listing, a.processor);
        DefineLineLabel(a.symbols, a.processor, s.label);
      }
      break;
  }
}

}  // namespace

// The capture flag is read again after CaptureMacroLine: if that call ends the capture, the same
// line still goes on as a statement. Listing comes last, once the statement has had its chance to
// fill the code field.
void ProcessLine(Assembly& a, const std::string& listingLine, const std::string& statementText) {
  if (a.macros.capture.active) CaptureMacroLine(a, listingLine);
  if (a.cblock.inside) {
    CblockLine(a, statementText);
  } else if (!a.macros.capture.active) {
    ProcessStatement(a, statementText);
  }
  a.listing.ListSourceLine(listingLine);
}

}  // namespace kesta
