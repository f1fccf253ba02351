/*
 * Provides the operand splitting, evaluation and register checks that the encoders build on. The
 * state they share is the evaluator's: the relocation kind is set before an evaluation, and the
 * handle afterwards shows whether the result relocates.
 */
#include "codegen/encoders_common.hpp"

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "expr/evaluator.hpp"
#include "expr/range_checks.hpp"

namespace kesta {

// Cuts at the first comma only, so "1, 2, 3" gives "1" and "2, 3", and a form with three operands
// splits the rest again. Quotes and parentheses are not considered. The views point into the
// caller's text.
OperandSplit SplitOperands(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return {TrimBlanks(text), {}};
  return {TrimBlanks(text.substr(0, comma)), TrimBlanks(text.substr(comma + 1))};
}

std::string_view WithoutHashPrefix(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '#') text.remove_prefix(1);
  return text;
}

Operand EvaluateRelocatable(CodegenContext& a, std::string_view text, RelocationKind kind) {
  // The kind has to be in place before Evaluate runs, and it stays set afterwards for the word
  // that follows.
  a.eval.relocationKind = kind;
  const bool allow = a.settings.objectMode;
  Operand operand;
  operand.value = Evaluate(a, text, kMaxLineLength, allow);
  operand.relocatable = allow && a.eval.relocationHandle != 0;
  return operand;
}

// Passes no permission to relocate, even in object mode, for fields such as bit numbers and flags.
int32_t EvaluateAbsolute(CodegenContext& a, std::string_view text) { return Evaluate(a, text, kMaxLineLength, false); }

Operand FileRegisterOperand(CodegenContext& a, std::string_view text) {
  Operand f = EvaluateRelocatable(a, text, RelocationKind::FileRegister);
  if (!f.relocatable) {
    // The RAM map is asked with the value cut to 16 bits, while the range check below sees it
    // whole.
    a.ram.CheckRamAddress(static_cast<uint16_t>(f.value), a.ram.maximumRam, a.diag);
    CheckRegisterRange(a.diag, f.value, 0, static_cast<int32_t>(a.processor.registerLimit));
  }
  return f;
}

int FieldShift(const ProcessorSettings& processor) {
  switch (processor.core) {
    case CoreKind::Core14: return 7;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: return 8;
    default: return 5;
  }
}

bool On14BitCore(const ProcessorSettings& processor) { return processor.core == CoreKind::Core14; }

// The location counter counts bytes, two to a word: 0x20E is word 0x107.
int32_t WordLocation(const CodegenContext& a) { return a.location.counter / 2; }

}  // namespace kesta
