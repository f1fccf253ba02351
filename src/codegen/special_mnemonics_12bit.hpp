/*
 * Turns short instruction names of the 12-bit core into the words they stand for. A row holds the
 * name, a first word, a second word, the encoder for the operand and whether an operand is
 * required. With kNoWord in first place the sequence has one word; two words are a status-bit test
 * and the instruction that the test may skip.
 */
#pragma once
// Special mnemonics of the 12-bit core: short names for one- and two-word sequences.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_special.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

// The tests read register 3 (STATUS), with the bit number starting at bit 5 of the word: 0x603
// skips when bit 0, the carry, is clear, and 0x623 does the same for bit 1. So BC, 0x603 then
// 0xA00, reaches its GOTO when carry is set. RETURN is RETLW with a zero literal, 0x800.
inline constexpr std::array<SpecialMnemonicEntry, 30> kSpecialMnemonics12Bit = {{
    {"ADDCF", 0x603, 0x280, OperandFileDest, OperandRule::Required},
    {"ADDDCF", 0x623, 0x280, OperandFileDest, OperandRule::Required},
    {"B", kNoWord, 0xA00, OperandGoto12, OperandRule::Required},
    {"BC", 0x603, 0xA00, OperandGoto12, OperandRule::Required},
    {"BDC", 0x623, 0xA00, OperandGoto12, OperandRule::Required},
    {"BNC", 0x703, 0xA00, OperandGoto12, OperandRule::Required},
    {"BNDC", 0x723, 0xA00, OperandGoto12, OperandRule::Required},
    {"BNZ", 0x743, 0xA00, OperandGoto12, OperandRule::Required},
    {"BZ", 0x643, 0xA00, OperandGoto12, OperandRule::Required},
    {"CLRC", kNoWord, 0x403, OperandNone, OperandRule::None},
    {"CLRDC", kNoWord, 0x423, OperandNone, OperandRule::None},
    {"CLRZ", kNoWord, 0x443, OperandNone, OperandRule::None},
    {"HALT", kNoWord, 0x001, OperandNone, OperandRule::None},
    {"LCALL", kNoWord, 0x900, OperandLongJump, OperandRule::Required},
    {"LGOTO", kNoWord, 0xA00, OperandLongJump, OperandRule::Required},
    {"MOVFW", kNoWord, 0x200, OperandFile, OperandRule::Required},
    {"NEGF", kNoWord, kNoWord, OperandNegate, OperandRule::Required},
    {"RETURN", kNoWord, 0x800, OperandRetlwZero, OperandRule::None},
    {"SETC", kNoWord, 0x503, OperandNone, OperandRule::None},
    {"SETDC", kNoWord, 0x523, OperandNone, OperandRule::None},
    {"SETZ", kNoWord, 0x543, OperandNone, OperandRule::None},
    {"SKPC", kNoWord, 0x703, OperandNone, OperandRule::None},
    {"SKPDC", kNoWord, 0x723, OperandNone, OperandRule::None},
    {"SKPNC", kNoWord, 0x603, OperandNone, OperandRule::None},
    {"SKPNDC", kNoWord, 0x623, OperandNone, OperandRule::None},
    {"SKPNZ", kNoWord, 0x643, OperandNone, OperandRule::None},
    {"SKPZ", kNoWord, 0x743, OperandNone, OperandRule::None},
    {"SUBCF", 0x603, 0x0C0, OperandFileDest, OperandRule::Required},
    {"SUBDCF", 0x623, 0x0C0, OperandFileDest, OperandRule::Required},
    {"TSTF", kNoWord, 0x200, OperandFileSelf, OperandRule::Required},
}};
static_assert(kSpecialMnemonics12Bit.size() == 30);
// A new row has to go in at its place by name, or the build stops here.
static_assert(MnemonicsAscending(kSpecialMnemonics12Bit));

}  // namespace kesta
