/*
 * Encodes the operand forms peculiar to the 16-bit cores: long call, call and goto, peripheral
 * moves, table access and bank selection. Operands are evaluated through the shared helpers,
 * checked when their value is known, shifted into place and added to the opcode. The evaluator
 * keeps one relocation kind and handle, which the next evaluation overwrites. Forms with two
 * relocatable operands therefore depend on the order of evaluation and save the first handle.
 */
#include "codegen/encoders_16bit.hpp"

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/encoders.hpp"
#include "codegen/encoders_common.hpp"
#include "codegen/word_emission.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

// Tells a call from a goto in the encoder they share.
constexpr uint16_t kCall16 = 0xE000;
// Highest register number a peripheral move accepts for its peripheral operand.
constexpr int32_t kPeripheralLimit = 31;

int32_t LastProgramAddress(const CodegenContext& a) { return static_cast<int32_t>(a.processor.lastProgramAddress); }

// Peripheral register of the two peripheral moves.
Operand PeripheralOperand(CodegenContext& a, std::string_view text) {
  Operand p = EvaluateRelocatable(a, text, RelocationKind::PeripheralRegister);
  // A relocatable operand has no final number yet, so the limit is applied to known values alone.
  if (!p.relocatable) CheckRegisterRange(a.diag, p.value, 0, kPeripheralLimit);
  return p;
}

// The listing hides the digits of whichever operands relocate; both together are shown
// with the digits of a jump target.
void ListPeripheralMove(CodegenContext& a, const Operand& f, uint16_t fHandle, const Operand& p) {
  // Relies on p having been evaluated last, so the evaluator still holds p's kind and handle. When
  // p alone relocates, or neither does, nothing needs changing. When f alone relocates, its kind
  // and saved handle are put back.
  if (f.relocatable && p.relocatable) {
    a.eval.relocationKind = RelocationKind::Goto;
  } else if (f.relocatable) {
    a.eval.relocationKind = RelocationKind::FileRegister;
    a.eval.relocationHandle = fHandle;
  }
}

// Evaluates one of the single-bit operands of the table instructions; a value other than 0 or 1
// draws a warning.
int32_t TableFlag(CodegenContext& a, std::string_view text) {
  int32_t value = EvaluateAbsolute(a, text);
  CheckRangeWarn(a.diag, value, 0, 1);
  return value;
}

// Shared by the two bank instructions, which differ in relocation kind and in where they place the
// number.
Operand BankOperand(CodegenContext& a, std::string_view operands, RelocationKind kind) {
  Operand k = EvaluateRelocatable(a, WithoutHashPrefix(operands), kind);
  if (!k.relocatable) CheckRangeWarn(a.diag, k.value, 0, 15);
  return k;
}

}  // namespace

// Strips a leading "#" and otherwise behaves exactly like the plain file form.
void OperandFileHashAllowed(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  OperandFile(a, opcode, WithoutHashPrefix(operands));
}

// The whole address is checked against program memory although the word takes its low eight bits:
// 0x1234 is checked as such and encoded as 0x34.
void OperandLongCall16(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  Operand k = EvaluateRelocatable(a, TrimBlanks(operands), RelocationKind::Literal8);
  if (!k.relocatable) CheckRangeError(a.diag, a.eval.radix, k.value, 0, LastProgramAddress(a));
  EmitWord(a, opcode + (k.value & 0xFF));
}

void OperandCallGoto16(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const std::string_view text = TrimBlanks(operands);
  const RelocationKind kind = opcode == kCall16 ? RelocationKind::Call : RelocationKind::Goto;
  Operand k = EvaluateRelocatable(a, text, kind);
  if (!k.relocatable) {
    // The word holds 13 address bits; the upper three come from the location.
    if ((k.value & 0xE000) != (WordLocation(a) & 0xE000)) a.diag.Report(Diagnostic::ArgumentOutOfRange, text);
    // The comparison above must come first, since this mask drops the bits it looks at. At
    // location 0x2005 a target of 0x2010 matches and leaves 0x0010 for the word; a target of
    // 0x0010 does not match and is reported.
    k.value &= 0x1FFF;
    CheckRangeError(a.diag, a.eval.radix, k.value, 0, LastProgramAddress(a));
  }
  EmitWord(a, opcode + k.value);
}

void OperandMovfp(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  const Operand f = FileRegisterOperand(a, WithoutHashPrefix(split.first));
  // Must be saved before the peripheral operand is evaluated, which replaces the handle.
  const uint16_t fHandle = a.eval.relocationHandle;
  if (split.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  const Operand p = PeripheralOperand(a, split.rest);
  ListPeripheralMove(a, f, fHandle, p);
  // The peripheral number sits above the register byte: p = 0x12 and f = 0x20 add 0x1220.
  EmitWord(a, opcode + (p.value << 8) + (f.value & 0xFF));
}

// The text names the peripheral register first, but f is still evaluated first, because
// ListPeripheralMove expects the evaluator to be left with p's relocation. The fields are laid out
// as in the opposite move.
void OperandMovpf(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  if (split.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  const Operand f = FileRegisterOperand(a, split.rest);
  const uint16_t fHandle = a.eval.relocationHandle;
  const Operand p = PeripheralOperand(a, split.first);
  ListPeripheralMove(a, f, fHandle, p);
  EmitWord(a, opcode + (p.value << 8) + (f.value & 0xFF));
}

// Takes three operands, two flags and a file register, by splitting the rest a second time.
// "1,0,0x20" puts t in bit 9, i in bit 8 and the register in the low byte, adding 0x220.
void OperandTableRW(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit first = SplitOperands(operands);
  const OperandSplit rest = SplitOperands(first.rest);
  const int32_t t = TableFlag(a, first.first);
  if (rest.first.empty()) a.diag.Report(Diagnostic::MissingArguments);
  const int32_t i = TableFlag(a, rest.first);
  // A missing register is reported only if the second flag was present; otherwise one cut-off
  // operand list would draw the same report twice.
  if (!rest.first.empty() && rest.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  const Operand f = FileRegisterOperand(a, rest.rest);
  EmitWord(a, opcode + (t << 9) + (i << 8) + (f.value & 0xFF));
}

// Like the table form with three operands but without the second flag; t keeps its place in bit 9.
void OperandTableLatch(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  const int32_t t = TableFlag(a, split.first);
  if (split.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  const Operand f = FileRegisterOperand(a, split.rest);
  EmitWord(a, opcode + (t << 9) + (f.value & 0xFF));
}

// The bank number goes into the low four bits.
void OperandBank4(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const Operand k = BankOperand(a, operands, RelocationKind::MovlbBank);
  EmitWord(a, opcode + k.value);
}

void OperandMovlr(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const Operand k = BankOperand(a, operands, RelocationKind::MovlrBank);
  // The bank number goes into the upper half of the low byte: bank 3 adds 0x30.
  EmitWord(a, opcode + (k.value << 4));
}

}  // namespace kesta
