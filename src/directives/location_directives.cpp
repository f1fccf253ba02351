#include "directives/location_directives.hpp"

#include "driver/assembly.hpp"
#include "codegen/line_address.hpp"
#include "expr/evaluator.hpp"
#include "expr/number_words.hpp"
#include "base/text_helpers.hpp"

namespace kesta {

void OrgDirective(Assembly& a, std::string_view label, std::string_view operands) {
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
    a.state.locationCounter = static_cast<int32_t>(static_cast<uint32_t>(value) * 2u);
  } else {
    a.state.locationCounter = value;
    if (a.processor.core == CoreKind::Enhanced16 && (value & 1) != 0) a.diag.Report(Diagnostic::OrgAtOddAddress);
  }
  DefineLineLabel(a, label);
  PutLocation(a);
}

void EndDirective(Assembly& a, std::string_view, std::string_view) {
  a.state.endSeen = true;
  if (a.state.insideCblock) a.diag.Report(Diagnostic::Expected, "ENDC");
  if (a.state.loopDepth > 0 || a.state.loopCaptureActive) a.diag.Report(Diagnostic::Expected, "ENDW");
  if (a.state.conditionalDepth > 0) a.diag.Report(Diagnostic::ExpectedWarning, "ENDIF");
}

void RadixDirective(Assembly& a, std::string_view, std::string_view operands) {
  if (a.settings.radixFixed) {
    a.diag.Report(Diagnostic::RadixFixedByCommandLine);
    return;
  }
  const std::optional<Radix> radix = ParseRadixWord(UpperCase(TrimBlanks(operands)));
  if (!radix) a.diag.Report(Diagnostic::ExpectedRadix);
  a.state.radix = radix.value_or(Radix::Hexadecimal);
}

void IncludeDirective(Assembly& a, std::string_view, std::string_view operands) {
  a.source.OpenInclude(TrimBlanks(operands), a.state, a.diag);
}

}  // namespace kesta
