#pragma once
// Instruction set of the 14-bit core.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

inline constexpr std::array<InstructionEntry, 37> kInstructions14Bit = {{
    {"ADDLW", 0x3E00, OperandLiteral8, 0},
    {"ADDWF", 0x0700, OperandFileDest, 0},
    {"ANDLW", 0x3900, OperandLiteral8, 0},
    {"ANDWF", 0x0500, OperandFileDest, 0},
    {"BCF", 0x1000, OperandFileBit, 0},
    {"BSF", 0x1400, OperandFileBit, 0},
    {"BTFSC", 0x1800, OperandFileBit, 0},
    {"BTFSS", 0x1C00, OperandFileBit, 0},
    {"CALL", 0x2000, OperandCallGoto14, 0},
    {"CLRF", 0x0180, OperandFile, 0},
    {"CLRW", 0x0103, OperandNone, 1},
    {"CLRWDT", 0x0064, OperandNone, 1},
    {"COMF", 0x0900, OperandFileDest, 0},
    {"DECF", 0x0300, OperandFileDest, 0},
    {"DECFSZ", 0x0B00, OperandFileDest, 0},
    {"GOTO", 0x2800, OperandCallGoto14, 0},
    {"INCF", 0x0A00, OperandFileDest, 0},
    {"INCFSZ", 0x0F00, OperandFileDest, 0},
    {"IORLW", 0x3800, OperandLiteral8, 0},
    {"IORWF", 0x0400, OperandFileDest, 0},
    {"MOVF", 0x0800, OperandFileDest, 0},
    {"MOVLW", 0x3000, OperandLiteral8, 0},
    {"MOVWF", 0x0080, OperandFile, 0},
    {"NOP", 0x0000, OperandNone, 1},
    {"OPTION", 0x0062, OperandNone, 1},
    {"RETFIE", 0x0009, OperandNone, 1},
    {"RETLW", 0x3400, OperandLiteral8, 0},
    {"RETURN", 0x0008, OperandNone, 1},
    {"RLF", 0x0D00, OperandFileDest, 0},
    {"RRF", 0x0C00, OperandFileDest, 0},
    {"SLEEP", 0x0063, OperandNone, 1},
    {"SUBLW", 0x3C00, OperandLiteral8, 0},
    {"SUBWF", 0x0200, OperandFileDest, 0},
    {"SWAPF", 0x0E00, OperandFileDest, 0},
    {"TRIS", 0x0060, OperandTris, 0},
    {"XORLW", 0x3A00, OperandLiteral8, 0},
    {"XORWF", 0x0600, OperandFileDest, 0},
}};
static_assert(kInstructions14Bit.size() == 37);
static_assert(MnemonicsAscending(kInstructions14Bit));

}  // namespace kesta
