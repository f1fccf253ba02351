#pragma once
// The instruction and special-mnemonic tables of each core, their look-up by name, and the
// dispatch of a line to the row's encoder.
#include <cstdint>
#include <span>
#include <string_view>

#include "codegen/instruction_entry.hpp"
#include "processor/processor_table.hpp"

namespace kesta {

struct CodegenContext;

// The tables of a core; empty for a core without that table.
std::span<const InstructionEntry> InstructionTable(CoreKind core);
std::span<const SpecialMnemonicEntry> SpecialMnemonicTable(CoreKind core);

// The 1-based row of the name, in any letter case, in the core's table; 0 when it is not there.
uint16_t FindInstructionRow(CoreKind core, std::string_view name);
uint16_t FindSpecialMnemonicRow(CoreKind core, std::string_view name);

// Over the tables installed by the last processor selection; nothing before the first one.
uint16_t FindInstruction(const CodegenContext& a, std::string_view name);
OperandRule InstructionOperandRule(const CodegenContext& a, uint16_t row);
uint16_t FindSpecialMnemonic(const CodegenContext& a, std::string_view name);
OperandRule SpecialMnemonicOperandRule(const CodegenContext& a, uint16_t row);

// row is a result of FindInstruction / FindSpecialMnemonic for this line.
void DispatchInstruction(CodegenContext& a, uint16_t row, std::string_view operands);
void DispatchSpecialMnemonic(CodegenContext& a, uint16_t row, std::string_view operands);

}  // namespace kesta
