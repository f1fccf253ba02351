/*
 * Moves the location counter with ORG, marks the end of the source, sets the default radix and
 * opens include files. The handlers share no helpers; they communicate with later lines through
 * the directive context they write into. A rejected ORG returns before it touches the counter or
 * defines its label.
 */
#include "directives/location_directives.hpp"

#include "base/text_helpers.hpp"
#include "codegen/line_address.hpp"
#include "directives/directive_context.hpp"
#include "expr/evaluator.hpp"
#include "expr/number_words.hpp"
#include "source/diagnostic_context.hpp"

namespace kesta {

void OrgDirective(DirectiveContext& a, std::string_view label, std::string_view operands) {
  if (a.settings.objectMode) {
    a.diag.Report(Diagnostic::NotAllowedInObjectMode, "ORG");
    return;
  }
  if (TrimBlanks(operands).empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  const int32_t value = Evaluate(a, operands);
  if (a.processor.WordAddressed()) {
    // The counter holds bytes, so a word address is doubled: ORG 0x100 gives 0x200. Unsigned
    // arithmetic makes a huge operand wrap instead of overflowing a signed integer.
    a.location.counter = static_cast<int32_t>(static_cast<uint32_t>(value) * 2u);
  } else {
    a.location.counter = value;
    if (a.processor.core == CoreKind::Enhanced16 && (value & 1) != 0) a.diag.Report(Diagnostic::OrgAtOddAddress);
  }
  DefineLineLabel(a.symbols, a.processor, label);
  PutLocation(a.listing, a.processor);
}

void EndDirective(DirectiveContext& a, std::string_view, std::string_view) {
  // Set even when the checks below report an open block; an unclosed IF uses its own warning
  // diagnostic.
  a.pass.endSeen = true;
  if (a.cblock.inside) a.diag.Report(Diagnostic::Expected, "ENDC");
  if (a.loops.depth > 0 || a.loops.captureActive)
    a.diag.Report(Diagnostic::Expected, "ENDW", UnclosedBlockNotes(a, {.loops = true}));
  if (a.ifLevels.depth > 0) a.diag.Report(Diagnostic::ExpectedWarning, "ENDIF", UnclosedBlockNotes(a, {.ifs = true}));
}

void RadixDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  if (a.settings.radixFixed) {
    a.diag.Report(Diagnostic::RadixFixedByCommandLine);
    return;
  }
  const std::optional<Radix> radix = ParseRadixWord(UpperCase(TrimBlanks(operands)));
  if (!radix) a.diag.Report(Diagnostic::ExpectedRadix);
  // An unknown word is reported and then selects hexadecimal; the previous radix is not kept.
  a.eval.radix = radix.value_or(Radix::Hexadecimal);
}

void IncludeDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  a.source.OpenInclude(TrimBlanks(operands), a.pass, a.diag);
}

}  // namespace kesta
