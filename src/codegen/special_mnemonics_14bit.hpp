#pragma once
// Special mnemonics of the 14-bit core: short names for one- and two-word sequences.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_special.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

inline constexpr std::array<SpecialMnemonicEntry, 30> kSpecialMnemonics14Bit = {{
    {"ADDCF", 0x1803, 0x0A00, OperandFileDest, 1},
    {"ADDDCF", 0x1883, 0x0A00, OperandFileDest, 1},
    {"B", kNoWord, 0x2800, OperandCallGoto14, 1},
    {"BC", 0x1803, 0x2800, OperandCallGoto14, 1},
    {"BDC", 0x1883, 0x2800, OperandCallGoto14, 1},
    {"BNC", 0x1C03, 0x2800, OperandCallGoto14, 1},
    {"BNDC", 0x1C83, 0x2800, OperandCallGoto14, 1},
    {"BNZ", 0x1D03, 0x2800, OperandCallGoto14, 1},
    {"BZ", 0x1903, 0x2800, OperandCallGoto14, 1},
    {"CLRC", kNoWord, 0x1003, OperandNone, 0},
    {"CLRDC", kNoWord, 0x1083, OperandNone, 0},
    {"CLRZ", kNoWord, 0x1103, OperandNone, 0},
    {"HALT", kNoWord, 0x0061, OperandNone, 0},
    {"LCALL", kNoWord, 0x2000, OperandLongJump, 1},
    {"LGOTO", kNoWord, 0x2800, OperandLongJump, 1},
    {"MOVFW", kNoWord, 0x0800, OperandFile, 1},
    {"NEGF", kNoWord, kNoWord, OperandNegate, 1},
    {"SETC", kNoWord, 0x1403, OperandNone, 0},
    {"SETDC", kNoWord, 0x1483, OperandNone, 0},
    {"SETLAT", kNoWord, kNoWord, OperandLatch2, 1},
    {"SETZ", kNoWord, 0x1503, OperandNone, 0},
    {"SKPC", kNoWord, 0x1C03, OperandNone, 0},
    {"SKPDC", kNoWord, 0x1C83, OperandNone, 0},
    {"SKPNC", kNoWord, 0x1803, OperandNone, 0},
    {"SKPNDC", kNoWord, 0x1883, OperandNone, 0},
    {"SKPNZ", kNoWord, 0x1903, OperandNone, 0},
    {"SKPZ", kNoWord, 0x1D03, OperandNone, 0},
    {"SUBCF", 0x1803, 0x0300, OperandFileDest, 1},
    {"SUBDCF", 0x1883, 0x0300, OperandFileDest, 1},
    {"TSTF", kNoWord, 0x0800, OperandFileSelf, 1},
}};
static_assert(kSpecialMnemonics14Bit.size() == 30);
static_assert(MnemonicsAscending(kSpecialMnemonics14Bit));

}  // namespace kesta
