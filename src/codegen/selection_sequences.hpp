#pragma once
// The words that select a data-memory bank or a program-memory page for a known address:
// the assembler emits them through EmitWord, the linker writes them over the placeholders
// of a relocated selection. A core without such words has none.
#include <array>
#include <cstddef>
#include <cstdint>

#include "processor/processor_table.hpp"

namespace kesta {

struct CodegenContext;
struct ProcessorSettings;

struct SelectionWords {
  std::array<uint16_t, 2> words{};
  std::size_t count = 0;
};

// Program pages of the processor: 1 on the enhanced core, 0 on the memory devices.
uint32_t ProgramPages(const ProcessorSettings& processor);

SelectionWords BankIndirectWords(CoreKind core, int32_t address);
SelectionWords BankSelectWords(CoreKind core, int32_t address, uint32_t banks);
SelectionWords PageSelectWords(CoreKind core, int32_t address, uint32_t pages, bool viaW);

// The indirect-addressing bank of a register address (BANKISEL).
void EmitBankIndirect(CodegenContext& a, int32_t address);

// The direct-addressing bank of a register address; banks is the processor's bank count.
void EmitBankSelect(CodegenContext& a, int32_t address, uint32_t banks);

// The program page of an address; pages is the caller's page count. viaW picks the
// literal-load form on the 14-bit core.
void EmitPageSelect(CodegenContext& a, int32_t address, uint32_t pages, bool viaW);

}  // namespace kesta
