#pragma once
// Rows of the per-core instruction and special-mnemonic tables.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/operand_rule.hpp"
#include "codegen/encoder.hpp"

namespace kesta {

// First or second word of a special-mnemonic row that is not there.
inline constexpr uint32_t kNoWord = 0xFFFFFFFF;

struct InstructionEntry {
  std::string_view mnemonic;  // upper case, at most 6 characters
  uint16_t opcode;            // the word with every operand field 0
  Encoder encoder;
  OperandRule operandRule;
};

struct SpecialMnemonicEntry {
  std::string_view mnemonic;
  uint32_t firstWord;   // emitted unchanged before the encoded part, or kNoWord
  uint32_t secondWord;  // low 16 bits go to the encoder, or kNoWord
  Encoder encoder;
  OperandRule operandRule;
};

// Strictly ascending names of at most 6 characters: each name stands once, so the look-up
// index finds one row for it.
template <typename Table>
constexpr bool MnemonicsAscending(const Table& table) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (table[i].mnemonic.empty() || table[i].mnemonic.size() > 6) return false;
    if (i > 0 && !(table[i - 1].mnemonic < table[i].mnemonic)) return false;
  }
  return true;
}

}  // namespace kesta
