#pragma once
// Special mnemonics of the 12-bit core: short names for one- and two-word sequences.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_special.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

inline constexpr std::array<SpecialMnemonicEntry, 30> kSpecialMnemonics12Bit = {{
    {"ADDCF", 0x603, 0x280, OperandFileDest, 1},
    {"ADDDCF", 0x623, 0x280, OperandFileDest, 1},
    {"B", kNoWord, 0xA00, OperandGoto12, 1},
    {"BC", 0x603, 0xA00, OperandGoto12, 1},
    {"BDC", 0x623, 0xA00, OperandGoto12, 1},
    {"BNC", 0x703, 0xA00, OperandGoto12, 1},
    {"BNDC", 0x723, 0xA00, OperandGoto12, 1},
    {"BNZ", 0x743, 0xA00, OperandGoto12, 1},
    {"BZ", 0x643, 0xA00, OperandGoto12, 1},
    {"CLRC", kNoWord, 0x403, OperandNone, 0},
    {"CLRDC", kNoWord, 0x423, OperandNone, 0},
    {"CLRZ", kNoWord, 0x443, OperandNone, 0},
    {"HALT", kNoWord, 0x001, OperandNone, 0},
    {"LCALL", kNoWord, 0x900, OperandLongJump, 1},
    {"LGOTO", kNoWord, 0xA00, OperandLongJump, 1},
    {"MOVFW", kNoWord, 0x200, OperandFile, 1},
    {"NEGF", kNoWord, kNoWord, OperandNegate, 1},
    {"RETURN", kNoWord, 0x800, OperandRetlwZero, 0},
    {"SETC", kNoWord, 0x503, OperandNone, 0},
    {"SETDC", kNoWord, 0x523, OperandNone, 0},
    {"SETZ", kNoWord, 0x543, OperandNone, 0},
    {"SKPC", kNoWord, 0x703, OperandNone, 0},
    {"SKPDC", kNoWord, 0x723, OperandNone, 0},
    {"SKPNC", kNoWord, 0x603, OperandNone, 0},
    {"SKPNDC", kNoWord, 0x623, OperandNone, 0},
    {"SKPNZ", kNoWord, 0x643, OperandNone, 0},
    {"SKPZ", kNoWord, 0x743, OperandNone, 0},
    {"SUBCF", 0x603, 0x0C0, OperandFileDest, 1},
    {"SUBDCF", 0x623, 0x0C0, OperandFileDest, 1},
    {"TSTF", kNoWord, 0x200, OperandFileSelf, 1},
}};
static_assert(kSpecialMnemonics12Bit.size() == 30);
static_assert(MnemonicsAscending(kSpecialMnemonics12Bit));

}  // namespace kesta
