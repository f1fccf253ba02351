/*
 * Carries out assignment statements. ExecuteAssignment evaluates the operand, combines it with the
 * symbol's current value unless the operator is a plain equals sign, stores the result and shows
 * it in the listing. The arithmetic is done on unsigned values, where overflow wraps instead of
 * being undefined.
 */
#include "expr/assignment.hpp"

#include "base/text_helpers.hpp"
#include "expr/evaluator.hpp"
#include "expr/expr_context.hpp"

namespace kesta {

namespace {

// Counts wrap at 32; a negative count shifts the other way. Right shifts fill with zeros.
uint32_t Shift(uint32_t value, int32_t count, bool left) {
  // Negating as unsigned also works for the most negative count, which has no positive int32_t. A
  // left shift of 0x80 by -3 becomes a right shift by 3 and gives 0x10; a count of 35 shifts by 3.
  const uint32_t magnitude = count < 0 ? 0u - static_cast<uint32_t>(count) : static_cast<uint32_t>(count);
  if (count < 0) left = !left;
  const uint32_t n = magnitude % 32u;
  return left ? value << n : value >> n;
}

}  // namespace

std::optional<int32_t> ApplyAssignmentOperator(std::string_view op, int32_t current, int32_t operand) {
  const auto cur = static_cast<uint32_t>(current);
  const auto opd = static_cast<uint32_t>(operand);
  if (op == "/=" || op == "%=") {
    if (operand == 0) return std::nullopt;
    // The one quotient that overflows wraps like every other result.
    if (operand == -1) return op == "/=" ? static_cast<int32_t>(0u - cur) : 0;
    // Division truncates toward zero: -7 and 2 give -3, with remainder -1.
    return op == "/=" ? current / operand : current % operand;
  }
  // An operator that matches no branch below yields the operand itself.
  uint32_t result = opd;
  if (op == "+=") {
    result = cur + opd;
  } else if (op == "-=") {
    result = cur - opd;
  } else if (op == "*=") {
    result = cur * opd;
  } else if (op == "<<=") {
    result = Shift(cur, operand, true);
  } else if (op == ">>=") {
    result = Shift(cur, operand, false);
  } else if (op == "&=") {
    result = cur & opd;
  } else if (op == "|=") {
    result = cur | opd;
  } else if (op == "^=") {
    result = cur ^ opd;
  } else if (op == "++") {
    result = cur + 1u;
  } else if (op == "--") {
    result = cur - 1u;
  }
  return static_cast<int32_t>(result);
}

std::string AssignmentCodeField(int32_t value) { return "  " + Hex8(static_cast<uint32_t>(value)); }

void ExecuteAssignment(ExprContext& a, std::string_view label, std::string_view op, std::string_view operands) {
  SymbolKind kind = a.symbols.SymbolKindOf(label);
  // A known symbol keeps its kind; only an unknown one becomes a variable.
  if (kind == SymbolKind::Unknown) kind = SymbolKind::Variable;
  const int32_t operand = Evaluate(a, operands);
  int32_t value = operand;
  if (op != "=") {
    const int32_t current = a.symbols.SymbolValue(label);
    const std::optional<int32_t> result = ApplyAssignmentOperator(op, current, operand);
    // After a division by zero the symbol is still defined, with 0 in place of its old value.
    if (!result) a.diag.Report(Diagnostic::DivideByZero);
    value = result.value_or(0);
  }
  a.symbols.DefineSymbol(label, kind, value);
  a.listing.SetCodeField(AssignmentCodeField(value));
}

}  // namespace kesta
