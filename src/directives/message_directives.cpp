/*
 * Controls which diagnostics appear and raises messages and errors written in the source.
 * ERRORLEVEL walks a comma-separated list in which a signed item switches one message number and
 * an unsigned item sets the warning level. MESSG and ERROR pass their text straight to the
 * diagnostics.
 */
#include "directives/message_directives.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "directives/quoted_operand.hpp"
#include "expr/evaluator.hpp"
#include "expr/expr_context.hpp"

namespace kesta {
namespace {

constexpr uint8_t kHighestLevel = 2;

void SetMessageLevel(ExprContext& a, std::string_view item) {
  if (a.settings.warningLevelFixed) {
    a.diag.Report(Diagnostic::WarningLevelFixedByCommandLine, std::to_string(a.diag.WarningLevel()));
    return;
  }
  const auto level = static_cast<uint8_t>(Evaluate(a, item));
  // A level above 2 is reported and then level 0 is set, so the previous level is lost.
  if (level > kHighestLevel) {
    a.diag.Report(Diagnostic::IllegalArgument, "expected 0, 1, 2, or +|-<message number>");
    a.diag.SetWarningLevel(0);
    return;
  }
  a.diag.SetWarningLevel(level);
}

void ErrorlevelItem(ExprContext& a, std::string_view item) {
  const auto Number = [&a](std::string_view text) { return static_cast<uint16_t>(Evaluate(a, text)); };
  // Reading front() relies on the caller having skipped empty items.
  if (item.front() == '-') {
    a.diag.DisableDiagnostic(Number(item.substr(1)));
  } else if (item.front() == '+') {
    a.diag.EnableDiagnostic(Number(item.substr(1)));
  } else {
    SetMessageLevel(a, item);
  }
}

}  // namespace

void ErrorlevelDirective(ExprContext& a, std::string_view, std::string_view operands) {
  const Radix saved = a.eval.radix;
  // Message numbers are decimal whatever RADIX says: under hexadecimal, "-302" would switch off
  // 770. The loop leaves only by break, so the saved radix is restored below.
  a.eval.radix = Radix::Decimal;
  std::string_view rest = operands;
  for (;;) {
    const std::size_t comma = rest.find(',');
    // An empty item (a doubled or final comma) sets nothing, least of all level 0.
    const std::string_view item = TrimBlanks(rest.substr(0, comma));
    if (!item.empty()) ErrorlevelItem(a, item);
    if (comma == std::string_view::npos) break;
    rest = rest.substr(comma + 1);
  }
  const std::string_view trimmed = TrimBlanks(operands);
  if (!trimmed.empty() && trimmed.back() == ',') a.diag.Report(Diagnostic::ExtraComma);
  a.eval.radix = saved;
}

void MessgDirective(ExprContext& a, std::string_view, std::string_view operands) {
  a.diag.Report(Diagnostic::GeneralMessage, TrimBlanks(operands));
}

// Drops a matching pair of quotes around the text, whereas MESSG keeps them.
void ErrorDirective(ExprContext& a, std::string_view, std::string_view operands) {
  a.diag.Report(Diagnostic::GeneralError, WithoutSurroundingQuotes(TrimBlanks(operands)));
}

}  // namespace kesta
