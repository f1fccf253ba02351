#include "codegen/selection_sequences.hpp"

#include "codegen/codegen_context.hpp"
#include "codegen/word_emission.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

constexpr int32_t Bit(int32_t address, int n) { return (address >> n) & 1; }
constexpr int32_t Bits8To11(int32_t address) { return (address >> 8) & 0xF; }
constexpr int32_t Bits8To15(int32_t address) { return (address >> 8) & 0xFF; }

// The 16-bit cores' bank literal; the multiplier core selects its upper register banks
// through the other bank register.
int32_t Bank16Word(CoreKind core, int32_t address) {
  if (core == CoreKind::Core16Multiplier && (address & 0xF0) > 0x10) return 0xBA00 + Bits8To11(address) * 16;
  return 0xB800 + Bits8To11(address);
}

void CheckRam(CodegenContext& a, int32_t address) {
  a.ram.CheckRamAddress(static_cast<uint16_t>(address), a.ram.maximumRam, a.diag);
}

}  // namespace

void EmitBankIndirect(CodegenContext& a, int32_t address) {
  CheckRam(a, address);
  switch (a.processor.core) {
    case CoreKind::Core14: EmitWord(a, Bit(address, 8) == 0 ? 0x1383 : 0x1783); break;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: EmitWord(a, Bank16Word(a.processor.core, address)); break;
    default: break;
  }
}

void EmitBankSelect(CodegenContext& a, int32_t address, uint32_t banks) {
  CheckRam(a, address);
  switch (a.processor.core) {
    case CoreKind::Core12:
      EmitWord(a, 0x04A4 + 0x100 * Bit(address, 5));
      EmitWord(a, 0x04C4 + 0x100 * Bit(address, 6));
      break;
    case CoreKind::Core14:
      EmitWord(a, 0x1283 + 0x400 * Bit(address, 7));
      if (banks > 2) EmitWord(a, 0x1303 + 0x400 * Bit(address, 8));
      break;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: EmitWord(a, Bank16Word(a.processor.core, address)); break;
    case CoreKind::Enhanced16: EmitWord(a, 0x0100 + Bits8To11(address)); break;
    default: break;
  }
}

void EmitPageSelect(CodegenContext& a, int32_t address, uint32_t pages, bool viaW) {
  CheckRangeError(a.diag, a.eval.radix, address, 0, static_cast<int32_t>(a.processor.lastProgramAddress));
  switch (a.processor.core) {
    case CoreKind::Core12:
      EmitWord(a, 0x04A3 + 0x100 * Bit(address, 9));
      if (pages > 2) EmitWord(a, 0x04C3 + 0x100 * Bit(address, 10));
      break;
    case CoreKind::Core14:
      if (viaW) {
        EmitWord(a, 0x3000 + Bits8To15(address));
        EmitWord(a, 0x008A);
        break;
      }
      EmitWord(a, 0x118A + 0x400 * Bit(address, 11));
      if (pages > 2) EmitWord(a, 0x120A + 0x400 * Bit(address, 12));
      break;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier:
      EmitWord(a, 0xB000 + Bits8To15(address));
      EmitWord(a, 0x0103);
      break;
    default: break;
  }
}

}  // namespace kesta
