/*
 * Supplies the 14-bit core's rows for short names such as BC and SKPZ, as compile-time data. Where
 * a row has a skip test, that word comes before the main word, and the encoder named in the row
 * handles the operand. NEGF and SETLAT have kNoWord in both places, so their words are left to the
 * encoder.
 */
#pragma once
// Special mnemonics of the 14-bit core: short names for one- and two-word sequences.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_special.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

// A bit test holds the bit number from bit 7 up and the register in the low seven bits: 0x1903 is
// 0x1800 + (2 << 7) + 3, skip when Z is clear. BZ puts it before 0x2800, so the GOTO runs when Z
// is set; BNZ uses the opposite test, 0x1D03. MOVFW and TSTF share 0x0800 and differ in the
// encoder.
inline constexpr std::array<SpecialMnemonicEntry, 30> kSpecialMnemonics14Bit = {{
    {"ADDCF", 0x1803, 0x0A00, OperandFileDest, OperandRule::Required},
    {"ADDDCF", 0x1883, 0x0A00, OperandFileDest, OperandRule::Required},
    {"B", kNoWord, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"BC", 0x1803, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"BDC", 0x1883, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"BNC", 0x1C03, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"BNDC", 0x1C83, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"BNZ", 0x1D03, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"BZ", 0x1903, 0x2800, OperandCallGoto14, OperandRule::Required},
    {"CLRC", kNoWord, 0x1003, OperandNone, OperandRule::None},
    {"CLRDC", kNoWord, 0x1083, OperandNone, OperandRule::None},
    {"CLRZ", kNoWord, 0x1103, OperandNone, OperandRule::None},
    {"HALT", kNoWord, 0x0061, OperandNone, OperandRule::None},
    {"LCALL", kNoWord, 0x2000, OperandLongJump, OperandRule::Required},
    {"LGOTO", kNoWord, 0x2800, OperandLongJump, OperandRule::Required},
    {"MOVFW", kNoWord, 0x0800, OperandFile, OperandRule::Required},
    {"NEGF", kNoWord, kNoWord, OperandNegate, OperandRule::Required},
    {"SETC", kNoWord, 0x1403, OperandNone, OperandRule::None},
    {"SETDC", kNoWord, 0x1483, OperandNone, OperandRule::None},
    {"SETLAT", kNoWord, kNoWord, OperandLatch2, OperandRule::Required},
    {"SETZ", kNoWord, 0x1503, OperandNone, OperandRule::None},
    {"SKPC", kNoWord, 0x1C03, OperandNone, OperandRule::None},
    {"SKPDC", kNoWord, 0x1C83, OperandNone, OperandRule::None},
    {"SKPNC", kNoWord, 0x1803, OperandNone, OperandRule::None},
    {"SKPNDC", kNoWord, 0x1883, OperandNone, OperandRule::None},
    {"SKPNZ", kNoWord, 0x1903, OperandNone, OperandRule::None},
    {"SKPZ", kNoWord, 0x1D03, OperandNone, OperandRule::None},
    {"SUBCF", 0x1803, 0x0300, OperandFileDest, OperandRule::Required},
    {"SUBDCF", 0x1883, 0x0300, OperandFileDest, OperandRule::Required},
    {"TSTF", kNoWord, 0x0800, OperandFileSelf, OperandRule::Required},
}};
static_assert(kSpecialMnemonics14Bit.size() == 30);
// The order is by name, not by opcode, so a row added at the end fails the build unless its name
// sorts last.
static_assert(MnemonicsAscending(kSpecialMnemonics14Bit));

}  // namespace kesta
