/*
 * Builds and emits the instructions that select a register bank or program page for an address.
 * The Words functions compute zero, one or two words from the core and the address without
 * touching the context; the Emit functions check the address first, then send those words out in
 * order. Cores without a sequence yield an empty selection.
 */
#include "codegen/selection_sequences.hpp"

#include "codegen/codegen_context.hpp"
#include "codegen/word_emission.hpp"
#include "expr/range_checks.hpp"

namespace kesta {
namespace {

constexpr int32_t Bit(int32_t address, int n) { return (address >> n) & 1; }
constexpr int32_t Bits8To11(int32_t address) { return (address >> 8) & 0xF; }
constexpr int32_t Bits8To15(int32_t address) { return (address >> 8) & 0xFF; }

SelectionWords One(int32_t word) { return {{static_cast<uint16_t>(word), 0}, 1}; }
SelectionWords Two(int32_t first, int32_t second) {
  return {{static_cast<uint16_t>(first), static_cast<uint16_t>(second)}, 2};
}
SelectionWords OneOrTwo(bool two, int32_t first, int32_t second) { return two ? Two(first, second) : One(first); }

// The 16-bit cores' bank literal; the multiplier core selects its upper register banks
// through the other bank register.
int32_t Bank16Word(CoreKind core, int32_t address) {
  // Addresses whose low byte is 0x20 or more use the upper nibble of the literal: 0x320 gives
  // 0xBA30 on the multiplier core, while 0x318 gives 0xB803.
  if (core == CoreKind::Core16Multiplier && (address & 0xF0) > 0x10) return 0xBA00 + Bits8To11(address) * 16;
  return 0xB800 + Bits8To11(address);
}

void CheckRam(CodegenContext& a, int32_t address) {
  a.ram.CheckRamAddress(static_cast<uint16_t>(address), a.ram.maximumRam, a.diag);
}

void Emit(CodegenContext& a, const SelectionWords& selection) {
  for (std::size_t i = 0; i < selection.count; ++i) EmitWord(a, selection.words[i]);
}

}  // namespace

uint32_t ProgramPages(const ProcessorSettings& processor) {
  // The last address is inclusive, so 0x7FF means 2048 words, or four pages of the 12-bit core.
  const uint32_t words = processor.lastProgramAddress + 1;
  switch (processor.core) {
    case CoreKind::Core12: return words / 512;
    case CoreKind::Core14: return words / 2048;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: return words / 8192;
    case CoreKind::Enhanced16: return 1;
    default: return 0;
  }
}

SelectionWords BankIndirectWords(CoreKind core, int32_t address) {
  switch (core) {
    case CoreKind::Core14: return One(Bit(address, 8) == 0 ? 0x1383 : 0x1783);
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: return One(Bank16Word(core, address));
    default: return {};
  }
}

SelectionWords BankSelectWords(CoreKind core, int32_t address, uint32_t banks) {
  switch (core) {
    case CoreKind::Core12: return Two(0x04A4 + 0x100 * Bit(address, 5), 0x04C4 + 0x100 * Bit(address, 6));
    case CoreKind::Core14:
      // Adding 0x400 turns a bit-clear into a bit-set. With four banks, address 0x120 gives 0x1283
      // and 0x1703; with two, address bit 8 has no effect and its word is left out.
      return OneOrTwo(banks > 2, 0x1283 + 0x400 * Bit(address, 7), 0x1303 + 0x400 * Bit(address, 8));
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: return One(Bank16Word(core, address));
    case CoreKind::Enhanced16: return One(0x0100 + Bits8To11(address));
    default: return {};
  }
}

SelectionWords PageSelectWords(CoreKind core, int32_t address, uint32_t pages, bool viaW) {
  switch (core) {
    case CoreKind::Core12:
      return OneOrTwo(pages > 2, 0x04A3 + 0x100 * Bit(address, 9), 0x04C3 + 0x100 * Bit(address, 10));
    case CoreKind::Core14:
      // Loads the address's high byte into W and moves it to register 0x0A, so W is lost; 0x1234
      // gives 0x3012, 0x008A. The bit form below keeps W and gives 0x118A, 0x160A for four pages.
      if (viaW) return Two(0x3000 + Bits8To15(address), 0x008A);
      return OneOrTwo(pages > 2, 0x118A + 0x400 * Bit(address, 11), 0x120A + 0x400 * Bit(address, 12));
    case CoreKind::Core16:
    // The 16-bit cores have just the form through W, so W is overwritten whatever viaW says.
    case CoreKind::Core16Multiplier: return Two(0xB000 + Bits8To15(address), 0x0103);
    default: return {};
  }
}

void EmitBankIndirect(CodegenContext& a, int32_t address) {
  CheckRam(a, address);
  Emit(a, BankIndirectWords(a.processor.core, address));
}

void EmitBankSelect(CodegenContext& a, int32_t address, uint32_t banks) {
  CheckRam(a, address);
  Emit(a, BankSelectWords(a.processor.core, address, banks));
}

void EmitPageSelect(CodegenContext& a, int32_t address, uint32_t pages, bool viaW) {
  CheckRangeError(a.diag, a.eval.radix, address, 0, static_cast<int32_t>(a.processor.lastProgramAddress));
  Emit(a, PageSelectWords(a.processor.core, address, pages, viaW));
}

}  // namespace kesta
