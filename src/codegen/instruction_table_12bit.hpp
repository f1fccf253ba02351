/*
 * Supplies the 12-bit core's rows, which are searched by name and give each instruction its base
 * word and encoder. The encoder adds the operand fields to that word, so the base must have zeros
 * wherever a field will go.
 */
#pragma once
// Instruction set of the 12-bit core.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

// File operations keep the register in bits 0 to 4 and the destination in bit 5; bit operations
// keep the bit number in bits 5 to 7. BSF on register 3, bit 5, is 0x500 + 5 * 32 + 3 = 0x5A3.
// CALL has eight address bits below 0x900, GOTO nine below 0xA00. TRIS and NOP share base 0, and
// only the operand tells their words apart.
inline constexpr std::array<InstructionEntry, 33> kInstructions12Bit = {{
    {"ADDWF", 0x1C0, OperandFileDest, OperandRule::Required},
    {"ANDLW", 0xE00, OperandLiteral8, OperandRule::Required},
    {"ANDWF", 0x140, OperandFileDest, OperandRule::Required},
    {"BCF", 0x400, OperandFileBit, OperandRule::Required},
    {"BSF", 0x500, OperandFileBit, OperandRule::Required},
    {"BTFSC", 0x600, OperandFileBit, OperandRule::Required},
    {"BTFSS", 0x700, OperandFileBit, OperandRule::Required},
    {"CALL", 0x900, OperandCall12, OperandRule::Required},
    {"CLRF", 0x060, OperandFile, OperandRule::Required},
    {"CLRW", 0x040, OperandNone, OperandRule::None},
    {"CLRWDT", 0x004, OperandNone, OperandRule::None},
    {"COMF", 0x240, OperandFileDest, OperandRule::Required},
    {"DECF", 0x0C0, OperandFileDest, OperandRule::Required},
    {"DECFSZ", 0x2C0, OperandFileDest, OperandRule::Required},
    {"GOTO", 0xA00, OperandGoto12, OperandRule::Required},
    {"INCF", 0x280, OperandFileDest, OperandRule::Required},
    {"INCFSZ", 0x3C0, OperandFileDest, OperandRule::Required},
    {"IORLW", 0xD00, OperandLiteral8, OperandRule::Required},
    {"IORWF", 0x100, OperandFileDest, OperandRule::Required},
    {"MOVF", 0x200, OperandFileDest, OperandRule::Required},
    {"MOVLW", 0xC00, OperandLiteral8, OperandRule::Required},
    {"MOVWF", 0x020, OperandFile, OperandRule::Required},
    {"NOP", 0x000, OperandNone, OperandRule::None},
    {"OPTION", 0x002, OperandNone, OperandRule::None},
    {"RETLW", 0x800, OperandLiteral8, OperandRule::Required},
    {"RLF", 0x340, OperandFileDest, OperandRule::Required},
    {"RRF", 0x300, OperandFileDest, OperandRule::Required},
    {"SLEEP", 0x003, OperandNone, OperandRule::None},
    {"SUBWF", 0x080, OperandFileDest, OperandRule::Required},
    {"SWAPF", 0x380, OperandFileDest, OperandRule::Required},
    {"TRIS", 0x000, OperandTris, OperandRule::Required},
    {"XORLW", 0xF00, OperandLiteral8, OperandRule::Required},
    {"XORWF", 0x180, OperandFileDest, OperandRule::Required},
}};
// The count is asserted again in instruction_set.cpp, so a new row changes both.
static_assert(kInstructions12Bit.size() == 33);
static_assert(MnemonicsAscending(kInstructions12Bit));

}  // namespace kesta
