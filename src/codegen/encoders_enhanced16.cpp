/*
 * Encodes the operand forms of the enhanced 16-bit core, with its access bit, relative branches
 * and two-word instructions. Program addresses are written as bytes and halved to words before
 * encoding. One text may need two relocations, for a second word or an omitted access bit, so it
 * is evaluated again with reports muted. Each word of a two-word form is emitted before the
 * evaluation for the next, because that evaluation replaces the relocation kind and handle.
 */
#include "codegen/encoders_enhanced16.hpp"

#include <array>
#include <string>

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/encoders_common.hpp"
#include "codegen/word_emission.hpp"
#include "expr/operand_helpers.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

// Base of the second word in the two-word forms; the operand bits are added below its top four
// bits.
constexpr int32_t kSecondWord = 0xF000;
// Largest value of a 12-bit field, used for move registers and for the value loaded by
// OperandLfsr.
constexpr int32_t kMoveLimit = 4095;
constexpr int32_t kLastMoveDestination = 0xFFC;
constexpr int32_t kLastIndirectRegister = 2;

// Table pointer modes in the order of their codes.
constexpr std::array<std::string_view, 4> kTablePointerModes = {"*", "*+", "*-", "+*"};

// A file register with its access bit, which stays 0 when the bit is left to a relocation.
struct AccessedFile {
  Operand f;
  int32_t access = 0;
};

// A second evaluation of an operand's text, for a relocation of its own; its reports would
// only repeat those of the first.
Operand EvaluateAgain(CodegenContext& a, std::string_view text, RelocationKind kind) {
  // Muting lasts until the function returns, so it covers the evaluation. The value is often
  // unused by the caller; the relocation state left in the evaluator is the purpose.
  const Diagnostics::Mute mute(a.diag);
  return EvaluateRelocatable(a, text, kind);
}

// f without RAM or bank check, then its access bit. In object mode an omitted access bit of
// a relocatable f is left to a relocation of its own; a known f follows the address rule
// there too, so the same source gives the same words in both modes.
AccessedFile FileWithAccess(CodegenContext& a, std::string_view fText, std::string_view accessText) {
  AccessedFile result;
  result.f = EvaluateRelocatable(a, fText, RelocationKind::FileRegister);
  // The test order keeps the second evaluation to object mode with the access operand omitted. A
  // written access bit, or a register that does not relocate, goes on to AccessOperand.
  if (accessText.empty() && a.settings.objectMode &&
      EvaluateAgain(a, fText, RelocationKind::OmittedAccessBit).relocatable)
    return result;
  result.access = AccessOperand(a, accessText, result.f.value);
  return result;
}

// A byte address in program memory, halved to a word address when known.
Operand ProgramByteAddress(CodegenContext& a, std::string_view text, RelocationKind kind) {
  Operand n = EvaluateRelocatable(a, text, kind);
  if (!n.relocatable) {
    // Range and alignment are checked on the byte address, before the shift: 0x1000 becomes word
    // 0x800, and 0x1001 is reported and gives 0x800 too.
    CheckRangeError(a.diag, a.eval.radix, n.value, 0, static_cast<int32_t>(a.processor.lastProgramAddress));
    if ((n.value & 1) != 0) a.diag.Report(Diagnostic::NotWordAligned);
    n.value >>= 1;
  }
  return n;
}

void Branch(CodegenContext& a, uint16_t opcode, std::string_view operands, RelocationKind kind, int32_t reach,
            int32_t fieldMask) {
  const Operand n = ProgramByteAddress(a, TrimBlanks(operands), kind);
  int32_t offset = 0;
  if (!n.relocatable) {
    // The distance counts from the word after the branch. At word 0x100, a target at word 0x0FE
    // gives 0xFE - 0x101 = -3. With a reach of 128, distances from -128 to 127 pass.
    offset = n.value - (WordLocation(a) + 1);
    CheckRangeError(a.diag, a.eval.radix, offset, -reach, reach - 1);
  }
  // Without the mask a negative distance would be subtracted from the opcode; masked with 0xFF, -3
  // becomes 0xFD. A relocatable target leaves the field zero.
  EmitWord(a, opcode + (offset & fieldMask));
}

// The second word of GOTO and CALL carries its own relocation, made by a second evaluation.
void EmitLongSecondWord(CodegenContext& a, std::string_view text, int32_t k) {
  // Comes before EmitWord so that the second word goes out under its own relocation kind. The
  // first word took the low eight bits of k, and this one takes the next twelve: for k = 0x12345
  // they are 0x45 and 0x123.
  EvaluateAgain(a, text, RelocationKind::LongSecondWord);
  EmitWord(a, kSecondWord + ((k >> 8) & 0xFFF));
}

// Differs from the ordinary file operand in its limit: the moves carry a full 12-bit register
// address, so the fixed 4095 replaces the processor's register limit.
Operand MoveRegister(CodegenContext& a, std::string_view text, RelocationKind kind) {
  Operand f = EvaluateRelocatable(a, text, kind);
  if (!f.relocatable) {
    a.ram.CheckRamAddress(static_cast<uint16_t>(f.value), a.ram.maximumRam, a.diag);
    CheckRegisterRange(a.diag, f.value, 0, kMoveLimit);
  }
  return f;
}

}  // namespace

// Operands are the register, the destination and the access bit, the last two found by a second
// split. With f = 0x20, d = 1 and access 0, the fields add 0x220.
void OperandFileDestAccess(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit first = SplitOperands(operands);
  const OperandSplit rest = SplitOperands(first.rest);
  const AccessedFile file = FileWithAccess(a, first.first, rest.rest);
  std::string destination{rest.first};
  const int32_t d = DestinationOperand(a, destination);
  EmitWord(a, opcode + (d << 9) + (file.access << 8) + (file.f.value & 0xFF));
}

// Form without a destination; the text after the comma is the access operand and may be empty.
void OperandFileAccess(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  const AccessedFile file = FileWithAccess(a, split.first, split.rest);
  EmitWord(a, opcode + (file.access << 8) + (file.f.value & 0xFF));
}

// The bit number takes bits 9 to 11, above the access bit, so bit 7 adds 0xE00. A missing number
// is reported and the word still follows.
void OperandFileBitAccess(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit first = SplitOperands(operands);
  const OperandSplit rest = SplitOperands(first.rest);
  if (rest.first.empty()) a.diag.Report(Diagnostic::MissingArguments);
  int32_t b = EvaluateAbsolute(a, rest.first);
  CheckRangeWarn(a.diag, b, 0, 7);
  const AccessedFile file = FileWithAccess(a, first.first, rest.rest);
  EmitWord(a, opcode + (b << 9) + (file.access << 8) + (file.f.value & 0xFF));
}

// Eight-bit distance, from 128 words back to 127 forward.
void OperandBranch8(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  Branch(a, opcode, operands, RelocationKind::ConditionalBranch, 128, 0xFF);
}

// Eleven-bit distance, from 1024 words back to 1023 forward.
void OperandBranch11(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  Branch(a, opcode, operands, RelocationKind::RelativeBranch, 1024, 0x7FF);
}

void OperandGoto20(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const std::string_view text = TrimBlanks(operands);
  const Operand k = ProgramByteAddress(a, text, RelocationKind::Goto);
  // Emitted before the second evaluation, which would otherwise replace the goto's relocation kind
  // before this word went out.
  EmitWord(a, opcode + (k.value & 0xFF));
  EmitLongSecondWord(a, text, k.value);
}

void OperandCall20(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  const Operand k = ProgramByteAddress(a, split.first, RelocationKind::Call);
  const int32_t s = OptionalFlagOperand(a, split.rest);
  // The mask confines the flag to bit 8, so an unexpected value cannot spill into the rest of the
  // opcode.
  EmitWord(a, opcode + (k.value & 0xFF) + ((s << 8) & 0x100));
  EmitLongSecondWord(a, split.first, k.value);
}

void OperandMovff(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const OperandSplit split = SplitOperands(operands);
  const Operand source = MoveRegister(a, split.first, RelocationKind::MoveSource);
  // The source word goes out before the destination is looked at, so it is emitted even if the
  // destination is missing or refused.
  EmitWord(a, opcode + source.value);
  if (split.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  const Operand destination = MoveRegister(a, split.rest, RelocationKind::MoveDestination);
  // Only the first word goes out: the top registers are no valid destination.
  if (destination.value > kLastMoveDestination) {
    // The report quotes the second word that would have been emitted: destination 0xFFD shows as
    // FFFD. The early return leaves the instruction one word long, so what follows sits one word
    // lower.
    a.diag.Report(Diagnostic::IllegalOpcode, Hex4(static_cast<unsigned>(kSecondWord + destination.value)));
    return;
  }
  EmitWord(a, kSecondWord + destination.value);
}

void OperandTablePtr(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  const std::string_view text = TrimBlanks(operands);
  for (std::size_t mode = 0; mode < kTablePointerModes.size(); ++mode) {
    // The whole trimmed text must match, and the position in the table is added to the opcode:
    // "*-" adds 2.
    if (text == kTablePointerModes[mode]) {
      EmitWord(a, opcode + static_cast<int32_t>(mode));
      return;
    }
  }
  a.diag.Report(Diagnostic::IllegalArgument, text);
  // An unknown mode is reported and encoded like "*", which keeps the instruction's length.
  EmitWord(a, opcode);
}

// The flag is added to the opcode unshifted, so it lands in bit 0.
void OperandFast(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  EmitWord(a, opcode + OptionalFlagOperand(a, TrimBlanks(operands)));
}

// Both notices are given at each use, whatever the operands. The 12-bit value is split over two
// words: f = 1 and k = 0x3A5 add 0x13 to the opcode, then give 0xF0A5.
void OperandLfsr(CodegenContext& a, uint16_t opcode, std::string_view operands) {
  a.diag.Report(Diagnostic::LfsrNotSupported);
  a.diag.Report(Diagnostic::LfsrReferDocument);
  const OperandSplit split = SplitOperands(operands);
  int32_t f = EvaluateAbsolute(a, split.first);
  CheckRangeError(a.diag, a.eval.radix, f, 0, kLastIndirectRegister);
  if (split.first.empty() || split.rest.empty()) a.diag.Report(Diagnostic::MissingArguments);
  Operand k = EvaluateRelocatable(a, split.rest, RelocationKind::LfsrHigh);
  if (!k.relocatable) CheckRangeError(a.diag, a.eval.radix, k.value, 0, kMoveLimit);
  EmitWord(a, opcode + (f << 4) + ((k.value & 0xF00) >> 8));
  // Sets up the relocation for the low byte once the word with the high four bits is out; the
  // value itself is still the one from the first evaluation.
  EvaluateAgain(a, split.rest, RelocationKind::LfsrLow);
  EmitWord(a, kSecondWord + (k.value & 0xFF));
}

}  // namespace kesta
