/*
 * Encodes the operand forms of the 12-bit and 14-bit cores, some of which the 16-bit cores share.
 * Each form splits or trims its text, evaluates the operands, checks the values that are already
 * known, and adds the fields to the row's opcode for EmitWord. A relocatable operand skips the
 * value checks because its address is not settled yet. Problems go to the diagnostics and do not
 * stop the word, so later addresses stay where they would be without the error.
 */
#include "codegen/encoders.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/encoders_common.hpp"
#include "codegen/word_emission.hpp"
#include "expr/operand_helpers.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

// Opcodes compared with the row's: the first draws a "not recommended" report on the 14-bit core,
// the second tells a call from a goto.
constexpr uint16_t kOption14 = 0x0062;
constexpr uint16_t kCall14 = 0x2000;

// Range error against program memory, then the page test of the form.
Operand JumpTarget(CodegenContext& a, std::string_view text, RelocationKind kind, int32_t pageBits) {
  Operand k = EvaluateRelocatable(a, text, kind);
  if (!k.relocatable) {
    CheckRangeError(a.diag, a.eval.radix, k.value, 0, static_cast<int32_t>(a.processor.lastProgramAddress));
    // Must run before the word is emitted, while the location is still that of the jump itself.
    // With page bits 0x600, a jump at 0x1FF to 0x250 compares 0x200 with 0 and is reported.
    if ((k.value & pageBits) != (WordLocation(a) & pageBits)) a.diag.Report(Diagnostic::CrossingPage);
  }
  return k;
}

}  // namespace

// Operand text is ignored here, not reported.
void OperandNone(CodegenContext& a, uint16_t opcode, std::string_view) {
  if (On14BitCore(a.processor) && opcode == kOption14) a.diag.Report(Diagnostic::NotRecommended);
  EmitWord(a, opcode);
}

void OperandLiteral8(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  Operand k = EvaluateRelocatable(a, WithoutHashPrefix(operands), RelocationKind::Literal8);
  // Negative values are accepted and stored in two's complement by the mask below: -1 becomes
  // 0xFF.
  if (!k.relocatable) CheckRangeWarn(a.diag, k.value, -255, 255);
  EmitWord(a, opcode + (k.value & 0xFF));
}

void OperandFile(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const Operand f = FileRegisterOperand(a, TrimBlanks(operands));
  EmitWord(a, opcode + (f.value & 0xFF));
}

// The destination is evaluated before the register, so its reports come first. The field shift
// depends on the core: on a 16-bit core, d = 1 and f = 0x20 add 0x100 + 0x20.
void OperandFileDest(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  std::string destination{split.rest};
  const int32_t d = DestinationOperand(a, destination);
  const Operand f = FileRegisterOperand(a, split.first);
  EmitWord(a, opcode + (d << FieldShift(a.processor)) + (f.value & 0xFF));
}

void OperandFileBit(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  const Operand f = FileRegisterOperand(a, split.first);
  // A missing bit number is reported, then evaluation goes on with the empty text so that a word
  // is still emitted.
  if (split.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  int32_t b = EvaluateAbsolute(a, split.rest);
  CheckRangeWarn(a.diag, b, 0, 7);
  EmitWord(a, opcode + (b << FieldShift(a.processor)) + (f.value & 0xFF));
}

// A known port must be 5 to 7 and is added to the opcode as it is, with no mask.
void OperandTris(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  if (On14BitCore(a.processor)) a.diag.Report(Diagnostic::NotRecommended);
  Operand port = EvaluateRelocatable(a, TrimBlanks(operands), RelocationKind::TrisPort);
  if (!port.relocatable) CheckRangeError(a.diag, a.eval.radix, port.value, 5, 7);
  EmitWord(a, opcode + port.value);
}

// The word holds nine address bits. Bits 9 and 10, the 0x600 mask, are not encoded and must match
// those of the current location, which makes pages of 512 words.
void OperandGoto12(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const Operand k = JumpTarget(a, TrimBlanks(operands), RelocationKind::Goto, 0x600);
  EmitWord(a, opcode + (k.value & 0x1FF));
}

void OperandCall12(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const Operand k = JumpTarget(a, TrimBlanks(operands), RelocationKind::Call, 0x600);
  // The call word has room for eight address bits, one fewer than the goto. A target of 0x130
  // would lose bit 8 and be encoded as 0x30, so it is reported.
  if (!k.relocatable && (k.value & 0x100) != 0)
    a.diag.Report(Diagnostic::CallNotAllowedHere, "must be in low half of page");
  EmitWord(a, opcode + (k.value & 0xFF));
}

// Serves both instructions; the opcode decides which relocation kind is recorded. Eleven address
// bits fit the word, and bits 11 and 12 select the page: from page 0, a target of 0x900 is
// reported and encoded as 0x100.
void OperandCallGoto14(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const RelocationKind kind = opcode == kCall14 ? RelocationKind::Call : RelocationKind::Goto;
  const Operand k = JumpTarget(a, TrimBlanks(operands), kind, 0x1800);
  EmitWord(a, opcode + (k.value & 0x7FF));
}

}  // namespace kesta
