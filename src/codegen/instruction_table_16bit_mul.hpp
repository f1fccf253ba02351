#pragma once
// Instruction set of the 16-bit core with multiplier: the rows of the core without it and
// the multiplier's own rows, merged into one name order.
#include <array>
#include <cstddef>

#include "codegen/encoders.hpp"
#include "codegen/encoders_16bit.hpp"
#include "codegen/instruction_entry.hpp"
#include "codegen/instruction_table_16bit.hpp"

namespace kesta {

inline constexpr std::array<InstructionEntry, 3> kMultiplierRows = {{
    {"MOVLR", 0xBA00, OperandMovlr, OperandRule::Required},
    {"MULLW", 0xBC00, OperandLiteral8, OperandRule::Required},
    {"MULWF", 0x3400, OperandFile, OperandRule::Required},
}};

template <std::size_t N, std::size_t M>
constexpr std::array<InstructionEntry, N + M> MergeByMnemonic(const std::array<InstructionEntry, N>& left,
                                                              const std::array<InstructionEntry, M>& right) {
  std::array<InstructionEntry, N + M> merged{};
  std::size_t i = 0, j = 0;
  for (InstructionEntry& row : merged)
    row = (j == M || (i < N && left[i].mnemonic < right[j].mnemonic)) ? left[i++] : right[j++];
  return merged;
}

inline constexpr std::array<InstructionEntry, 59> kInstructions16BitMul =
    MergeByMnemonic(kInstructions16Bit, kMultiplierRows);
static_assert(kInstructions16BitMul.size() == 59);
static_assert(MnemonicsAscending(kInstructions16BitMul));

}  // namespace kesta
