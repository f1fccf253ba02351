#pragma once
// The instruction and special-mnemonic tables of each core, their look-up by name, and the
// dispatch of a line to the row's encoder.
#include <cstdint>
#include <span>
#include <string_view>

#include "codegen/instruction_entry.hpp"
#include "processor/processor_table.hpp"

namespace kesta {

struct Assembly;

// The tables of a core; empty for a core without that table.
std::span<const InstructionEntry> InstructionTable(CoreKind core);
std::span<const SpecialMnemonicEntry> SpecialMnemonicTable(CoreKind core);

// Halving search on the upper-cased name: 1-based row, or 0.
uint16_t FindInRows(std::span<const InstructionEntry> rows, std::string_view name);
uint16_t FindInRows(std::span<const SpecialMnemonicEntry> rows, std::string_view name);

// Over the tables installed by the last processor selection; nothing before the first one.
uint16_t FindInstruction(const Assembly& a, std::string_view name);
OperandRule InstructionOperandRule(const Assembly& a, uint16_t row);
uint16_t FindSpecialMnemonic(const Assembly& a, std::string_view name);
OperandRule SpecialMnemonicOperandRule(const Assembly& a, uint16_t row);

// row is a result of FindInstruction / FindSpecialMnemonic for this line.
void DispatchInstruction(Assembly& a, uint16_t row, std::string_view operands);
void DispatchSpecialMnemonic(Assembly& a, uint16_t row, std::string_view operands);

}  // namespace kesta
