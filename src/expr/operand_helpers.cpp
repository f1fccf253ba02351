/*
 * Resolves short instruction operands to numbers, choosing a default when the text is empty and
 * evaluating it as an expression otherwise. Evaluated flags share one check that keeps them to a
 * single bit.
 */
#include "expr/operand_helpers.hpp"

#include "base/limits.hpp"
#include "expr/evaluator.hpp"
#include "expr/expr_context.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

// An out-of-range value is warned about and cut to its lowest bit, so 2 becomes 0 and 3 becomes 1.
int32_t EvaluateFlag(ExprContext& a, std::string_view text) {
  int32_t value = Evaluate(a, text, kMaxLineLength, false);
  CheckRangeWarn(a.diag, value, 0, 1);
  return value;
}

}  // namespace

int32_t DestinationOperand(ExprContext& a, std::string& text) {
  int32_t result;
  if (text.empty()) {
    result = 1;
    if (a.processor.core != CoreKind::Enhanced16) a.diag.Report(Diagnostic::DefaultDestination);
  } else if (text.size() == 1 && (text[0] == 'F' || text[0] == 'f')) {
    result = 1;
  } else if (text.size() == 1 && (text[0] == 'W' || text[0] == 'w')) {
    result = 0;
  } else {
    result = EvaluateFlag(a, text);
  }
  text = std::to_string(result);
  return result;
}

int32_t AccessOperand(ExprContext& a, std::string_view text, int32_t registerAddress) {
  if (text.empty()) {
    const auto address = static_cast<int64_t>(registerAddress);
    // Both limits are inclusive; only addresses strictly between them give 1.
    const bool inAccessBank = address <= static_cast<int64_t>(a.processor.accessBankSplit) ||
                              address >= static_cast<int64_t>(a.processor.accessSfrStart);
    return inAccessBank ? 0 : 1;
  }
  return EvaluateFlag(a, text);
}

int32_t OptionalFlagOperand(ExprContext& a, std::string_view text) { return text.empty() ? 0 : EvaluateFlag(a, text); }

}  // namespace kesta
