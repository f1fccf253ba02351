#pragma once
// Instruction set of the 12-bit core.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

inline constexpr std::array<InstructionEntry, 33> kInstructions12Bit = {{
    {"ADDWF", 0x1C0, OperandFileDest, 0},
    {"ANDLW", 0xE00, OperandLiteral8, 0},
    {"ANDWF", 0x140, OperandFileDest, 0},
    {"BCF", 0x400, OperandFileBit, 0},
    {"BSF", 0x500, OperandFileBit, 0},
    {"BTFSC", 0x600, OperandFileBit, 0},
    {"BTFSS", 0x700, OperandFileBit, 0},
    {"CALL", 0x900, OperandCall12, 0},
    {"CLRF", 0x060, OperandFile, 0},
    {"CLRW", 0x040, OperandNone, 1},
    {"CLRWDT", 0x004, OperandNone, 1},
    {"COMF", 0x240, OperandFileDest, 0},
    {"DECF", 0x0C0, OperandFileDest, 0},
    {"DECFSZ", 0x2C0, OperandFileDest, 0},
    {"GOTO", 0xA00, OperandGoto12, 0},
    {"INCF", 0x280, OperandFileDest, 0},
    {"INCFSZ", 0x3C0, OperandFileDest, 0},
    {"IORLW", 0xD00, OperandLiteral8, 0},
    {"IORWF", 0x100, OperandFileDest, 0},
    {"MOVF", 0x200, OperandFileDest, 0},
    {"MOVLW", 0xC00, OperandLiteral8, 0},
    {"MOVWF", 0x020, OperandFile, 0},
    {"NOP", 0x000, OperandNone, 1},
    {"OPTION", 0x002, OperandNone, 1},
    {"RETLW", 0x800, OperandLiteral8, 0},
    {"RLF", 0x340, OperandFileDest, 0},
    {"RRF", 0x300, OperandFileDest, 0},
    {"SLEEP", 0x003, OperandNone, 1},
    {"SUBWF", 0x080, OperandFileDest, 0},
    {"SWAPF", 0x380, OperandFileDest, 0},
    {"TRIS", 0x000, OperandTris, 0},
    {"XORLW", 0xF00, OperandLiteral8, 0},
    {"XORWF", 0x180, OperandFileDest, 0},
}};
static_assert(kInstructions12Bit.size() == 33);
static_assert(MnemonicsAscending(kInstructions12Bit));

}  // namespace kesta
