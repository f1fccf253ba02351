/*
 * Encodes operand forms that need more than one plain field: jumps and calls that set the page
 * bits first, negation in two words, and file operations whose destination is fixed.
 * OperandLongJump picks a route by object mode: the absolute route computes the page words from
 * the final address, while the object route reserves zero words for a relocatable target and then
 * hands the same text to the ordinary call or goto encoder. Words must leave in execution order,
 * page bits before the jump.
 */
#include "codegen/encoders_special.hpp"

#include <string>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/encoders.hpp"
#include "codegen/encoders_common.hpp"
#include "codegen/selection_sequences.hpp"
#include "codegen/word_emission.hpp"
#include "expr/operand_helpers.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

constexpr uint16_t kCall12 = 0x900;

// Page-bit words of the long forms without an object file: bit-clear or bit-set of each
// page bit, chosen by the target's bits.
void EmitPageBits12(CodegenContext& a, int32_t k) {
  EmitWord(a, (k & 0x200) ? 0x5A3 : 0x4A3);
  EmitWord(a, (k & 0x400) ? 0x5C3 : 0x4C3);
}

void EmitPageBits14(CodegenContext& a, int32_t k) {
  EmitWord(a, (k & 0x800) ? 0x158A : 0x118A);
  EmitWord(a, (k & 0x1000) ? 0x160A : 0x120A);
}

void LongJumpAbsolute(CodegenContext& a, uint16_t opcode, std::string_view text) {
  int32_t k = EvaluateAbsolute(a, text);
  CheckRangeError(a.diag, a.eval.radix, k, 0, static_cast<int32_t>(a.processor.lastProgramAddress));
  a.diag.Report(Diagnostic::SettingPageBits);
  if (On14BitCore(a.processor)) {
    EmitPageBits14(a, k);
    EmitWord(a, opcode + (k & 0x7FF));
    return;
  }
  EmitPageBits12(a, k);
  // A 12-bit call has only eight address bits. Bit 8 must be cleared before the sum, because 0x900
  // + 0x100 would become 0xA00, the GOTO opcode. A call to 0x2A5 passes and gives 0x5A3, 0x4C3,
  // 0x9A5.
  if (opcode == kCall12 && (k & 0x100) != 0) {
    a.diag.Report(Diagnostic::CallNotAllowedHere, "must be in low half of page");
    k &= 0xFF;
  }
  EmitWord(a, opcode + (k & 0x1FF));
}

void LongJumpObject(CodegenContext& a, uint16_t opcode, std::string_view text) {
  const uint32_t pageSize = On14BitCore(a.processor) ? 2048 : 512;
  const uint32_t pages = (a.processor.lastProgramAddress + 1) / pageSize;
  if (pages > 1) {
    const Operand k = EvaluateRelocatable(a, text, RelocationKind::PageBits);
    if (k.relocatable) {
      // Zero words hold the place of the page-bit instructions. Their number follows the same
      // pages > 2 test as EmitPageSelect, so code size does not depend on whether the target is
      // relocatable.
      EmitWord(a, 0);
      if (pages > 2) EmitWord(a, 0);
    } else {
      EmitPageSelect(a, k.value, pages, false);
    }
  } else {
    a.diag.Report(Diagnostic::SelectionNotNeeded);
  }
  if (On14BitCore(a.processor))
    OperandCallGoto14(a, opcode, text);
  else if (opcode == kCall12)
    OperandCall12(a, opcode, text);
  else
    OperandGoto12(a, opcode, text);
}

}  // namespace

void OperandFileSelf(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const Operand f = FileRegisterOperand(a, TrimBlanks(operands));
  // The added bit is the destination field set to 1, so the result goes back to the file register.
  EmitWord(a, opcode + (1 << FieldShift(a.processor)) + (f.value & 0xFF));
}

// Complements the register in place, then increments it into the chosen destination: 0x05 becomes
// 0xFA, then 0xFB. The register is overwritten by the first word even when the destination is W.
void OperandNegate(CodegenContext& a, uint16_t, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  std::string destination{split.rest};
  const int32_t d = DestinationOperand(a, destination);
  Operand f = FileRegisterOperand(a, split.first);
  const bool core14 = On14BitCore(a.processor);
  EmitWord(a, (core14 ? 0x980 : 0x260) + (f.value & 0xFF));
  // The second word needs a relocation of its own.
  if (f.relocatable) f = EvaluateRelocatable(a, split.first, RelocationKind::FileRegister);
  EmitWord(a, (core14 ? 0xA00 : 0x280) + (d << FieldShift(a.processor)) + (f.value & 0xFF));
}

void OperandLongJump(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const std::string_view text = TrimBlanks(operands);
  if (a.settings.objectMode)
    LongJumpObject(a, opcode, text);
  else
    LongJumpAbsolute(a, opcode, text);
}

void OperandRetlwZero(CodegenContext& a, uint16_t opcode, std::string_view) {
  a.diag.Report(Diagnostic::SubstitutingRetlw);
  EmitWord(a, opcode);
}

void OperandLatch2(CodegenContext& a, uint16_t, std::string_view operands) {
  int32_t k = EvaluateAbsolute(a, TrimBlanks(operands));
  CheckRangeWarn(a.diag, k, 0, 3);
  EmitWord(a, 0x000C + k);
}

}  // namespace kesta
