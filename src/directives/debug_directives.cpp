/*
 * Splits the operand at its first comma into a one-character command and a text for
 * AddDebugMessage, and reports a bad or missing part without adding a message.
 */
#include "directives/debug_directives.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "directives/quoted_operand.hpp"
#include "output/debug_file.hpp"
#include "output/output_context.hpp"

namespace kesta {

void BcdirectDirective(OutputContext& a, std::string_view, std::string_view operands) {
  const std::size_t comma = operands.find(',');
  const std::string_view command = TrimBlanks(operands.substr(0, comma));
  if (command.size() > 1) {
    a.diag.Report(Diagnostic::Expected, "single character rather than " + std::string(command));
    return;
  }
  if (command.empty()) {
    a.diag.Report(Diagnostic::Expected, "single character");
    return;
  }
  // Later commas stay part of the text. The emptiness test runs before the quotes come off, so a
  // text written as "" passes it.
  const std::string_view text =
      comma == std::string_view::npos ? std::string_view{} : TrimBlanks(operands.substr(comma + 1));
  if (text.empty()) {
    a.diag.Report(Diagnostic::Expected, "string");
    return;
  }
  AddDebugMessage(a, command.front(), WithoutSurroundingQuotes(text));
}

}  // namespace kesta
