/*
 * Supplies the 14-bit core's rows for the search by name and the dispatch to encoders. Many
 * encoders are shared with the 12-bit table although the fields lie elsewhere, so field positions
 * have to come from the selected processor and not from the row.
 */
#pragma once
// Instruction set of the 14-bit core.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

// Registers take bits 0 to 6, the destination bit 7, and bit numbers bits 7 to 9. BSF on register
// 0x0A, bit 3, is 0x1400 + 3 * 128 + 0x0A = 0x158A. CALL and GOTO leave eleven address bits. CLRF
// and MOVWF have bit 7 already set in their base, so their encoder supplies just the register.
// TRIS shares its upper bits with OPTION, SLEEP and CLRWDT; register 5 gives 0x0065, just past
// them.
inline constexpr std::array<InstructionEntry, 37> kInstructions14Bit = {{
    {"ADDLW", 0x3E00, OperandLiteral8, OperandRule::Required},
    {"ADDWF", 0x0700, OperandFileDest, OperandRule::Required},
    {"ANDLW", 0x3900, OperandLiteral8, OperandRule::Required},
    {"ANDWF", 0x0500, OperandFileDest, OperandRule::Required},
    {"BCF", 0x1000, OperandFileBit, OperandRule::Required},
    {"BSF", 0x1400, OperandFileBit, OperandRule::Required},
    {"BTFSC", 0x1800, OperandFileBit, OperandRule::Required},
    {"BTFSS", 0x1C00, OperandFileBit, OperandRule::Required},
    {"CALL", 0x2000, OperandCallGoto14, OperandRule::Required},
    {"CLRF", 0x0180, OperandFile, OperandRule::Required},
    {"CLRW", 0x0103, OperandNone, OperandRule::None},
    {"CLRWDT", 0x0064, OperandNone, OperandRule::None},
    {"COMF", 0x0900, OperandFileDest, OperandRule::Required},
    {"DECF", 0x0300, OperandFileDest, OperandRule::Required},
    {"DECFSZ", 0x0B00, OperandFileDest, OperandRule::Required},
    {"GOTO", 0x2800, OperandCallGoto14, OperandRule::Required},
    {"INCF", 0x0A00, OperandFileDest, OperandRule::Required},
    {"INCFSZ", 0x0F00, OperandFileDest, OperandRule::Required},
    {"IORLW", 0x3800, OperandLiteral8, OperandRule::Required},
    {"IORWF", 0x0400, OperandFileDest, OperandRule::Required},
    {"MOVF", 0x0800, OperandFileDest, OperandRule::Required},
    {"MOVLW", 0x3000, OperandLiteral8, OperandRule::Required},
    {"MOVWF", 0x0080, OperandFile, OperandRule::Required},
    {"NOP", 0x0000, OperandNone, OperandRule::None},
    {"OPTION", 0x0062, OperandNone, OperandRule::None},
    {"RETFIE", 0x0009, OperandNone, OperandRule::None},
    {"RETLW", 0x3400, OperandLiteral8, OperandRule::Required},
    {"RETURN", 0x0008, OperandNone, OperandRule::None},
    {"RLF", 0x0D00, OperandFileDest, OperandRule::Required},
    {"RRF", 0x0C00, OperandFileDest, OperandRule::Required},
    {"SLEEP", 0x0063, OperandNone, OperandRule::None},
    {"SUBLW", 0x3C00, OperandLiteral8, OperandRule::Required},
    {"SUBWF", 0x0200, OperandFileDest, OperandRule::Required},
    {"SWAPF", 0x0E00, OperandFileDest, OperandRule::Required},
    {"TRIS", 0x0060, OperandTris, OperandRule::Required},
    {"XORLW", 0x3A00, OperandLiteral8, OperandRule::Required},
    {"XORWF", 0x0600, OperandFileDest, OperandRule::Required},
}};
static_assert(kInstructions14Bit.size() == 37);
// A misplaced or repeated name would make the halving search miss rows, so it fails the build
// instead.
static_assert(MnemonicsAscending(kInstructions14Bit));

}  // namespace kesta
