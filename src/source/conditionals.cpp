/*
 * Decides which lines are assembled by keeping, for each open IF level, its condition, whether
 * ELSE may still come, and the line that opened it. The IF forms also open levels inside skipped
 * text, so that an ENDIF there pairs with its own IF and not with an outer one. Each level is
 * mirrored on the context stack, where it sits among macro expansions and loops. DoEndif therefore
 * has to take a level off both.
 */
#include "source/conditionals.hpp"

#include <algorithm>
#include <array>
#include <string>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "expr/evaluator.hpp"
#include "source/diagnostic_context.hpp"
#include "source/source_context.hpp"

namespace kesta {
namespace {

constexpr std::array<std::string_view, 7> kConditionalWords = {"IF", "IFDEF", "IFNDEF", "ELSE", "ENDIF", "FI", "END"};

// IFDEF and IFNDEF refuse these as names, in any mix of upper and lower case.
constexpr std::array<std::string_view, 4> kOperatorWords = {"UPPER", "HIGH", "PAGE", "BANK"};

bool IsTestableName(std::string_view name) {
  if (name.empty() || !IsIdentifierStart(static_cast<unsigned char>(name.front()))) return false;
  if (!std::all_of(name.begin(), name.end(), [](char c) { return IsIdentifierChar(static_cast<unsigned char>(c)); }))
    return false;
  const std::string upper = UpperCase(name);
  return std::find(kOperatorWords.begin(), kOperatorWords.end(), upper) == kOperatorWords.end();
}

// Callers check the depth first: the increment may reach 16, the last slot of the level arrays.
// Slot 0 stays unused.
void OpenLevel(SourceContext& a, bool condition) {
  const uint16_t level = ++a.ifLevels.depth;
  a.contexts.PushContext(ContextKind::IfLevel);
  a.ifLevels.elseAllowed[level] = true;
  a.ifLevels.condition[level] = condition;
  a.ifLevels.opened[level] = CurrentOrigin(a);
}

void OpenDefinedLevel(SourceContext& a, std::string_view operands, bool wantDefined) {
  if (!IsTestableName(operands)) {
    a.diag.Report(Diagnostic::IllegalLabel, operands);
    return;
  }
  if (a.ifLevels.depth >= kMaxIfDepth) {
    a.diag.Report(Diagnostic::IfsNestedTooDeep);
    return;
  }
  // In skipped text the symbol is not looked up, and the condition is false for IFDEF and IFNDEF
  // alike.
  const bool condition = AssemblyActive(a) && a.symbols.SymbolDefined(operands) == wantDefined;
  OpenLevel(a, condition);
}

void RefuseOperands(SourceContext& a, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
}

}  // namespace

bool AssemblyActive(const SourceContext& a) {
  if (a.pass.endSeen) return true;
  // Testing the innermost level is not enough, because ELSE can make it true inside a false outer
  // level.
  for (uint16_t level = 1; level <= a.ifLevels.depth; ++level)
    if (!a.ifLevels.condition[level]) return false;
  return true;
}

bool IsConditionalDirective(std::string_view operation) {
  std::string word = UpperCase(Cut(operation, kMaxNameLength));
  if (!word.empty() && (word.front() == '#' || word.front() == '.')) word.erase(0, 1);
  return std::find(kConditionalWords.begin(), kConditionalWords.end(), word) != kConditionalWords.end();
}

void DoIf(SourceContext& a, std::string_view, std::string_view operands) {
  if (a.ifLevels.depth >= kMaxIfDepth) {
    a.diag.Report(Diagnostic::IfsNestedTooDeep);
    return;
  }
  // An operand in skipped text is not evaluated, so it cannot cause a report; the level opens as
  // false.
  const int32_t value = AssemblyActive(a) ? Evaluate(a, operands) : 0;
  OpenLevel(a, value != 0);
}

void DoIfdef(SourceContext& a, std::string_view, std::string_view operands) { OpenDefinedLevel(a, operands, true); }

void DoIfndef(SourceContext& a, std::string_view, std::string_view operands) { OpenDefinedLevel(a, operands, false); }

void DoElse(SourceContext& a, std::string_view, std::string_view operands) {
  RefuseOperands(a, operands);
  const uint16_t level = a.ifLevels.depth;
  // Each level takes one ELSE. A second one is reported and leaves the condition as it was.
  if (level > 0 && a.ifLevels.elseAllowed[level]) {
    a.ifLevels.elseAllowed[level] = false;
    a.ifLevels.condition[level] = !a.ifLevels.condition[level];
  } else {
    a.diag.Report(Diagnostic::IllegalCondition);
  }
}

void DoEndif(SourceContext& a, std::string_view, std::string_view operands) {
  RefuseOperands(a, operands);
  if (a.ifLevels.depth == 0) {
    a.diag.Report(Diagnostic::IllegalCondition, "ENDIF");
    return;
  }
  // Lowered here because neither PopContext nor an unwind that stops at this IF level changes the
  // IF depth.
  --a.ifLevels.depth;
  if (a.contexts.Top() != ContextKind::IfLevel) {
    // Expansions or loops opened after the IF are closed with it. With IF, WHILE on the stack, the
    // unwind drops the WHILE and lowers the loop depth, and the pop below then removes the IF.
    a.contexts.UnwindContext(ContextKind::IfLevel);
    a.diag.Report(Diagnostic::IllegalNesting, "ENDIF");
  }
  a.contexts.PopContext();
}

}  // namespace kesta
