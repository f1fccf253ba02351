#pragma once
// Instruction set of the 16-bit core without multiplier; the core with multiplier adds
// three rows to it (instruction_table_16bit_mul.hpp).
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_16bit.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

inline constexpr std::array<InstructionEntry, 56> kInstructions16Bit = {{
    {"ADDLW", 0xB100, OperandLiteral8, 0},
    {"ADDWF", 0x0E00, OperandFileDest, 0},
    {"ADDWFC", 0x1000, OperandFileDest, 0},
    {"ANDLW", 0xB500, OperandLiteral8, 0},
    {"ANDWF", 0x0A00, OperandFileDest, 0},
    {"BCF", 0x8800, OperandFileBit, 0},
    {"BSF", 0x8000, OperandFileBit, 0},
    {"BTFSC", 0x9800, OperandFileBit, 0},
    {"BTFSS", 0x9000, OperandFileBit, 0},
    {"BTG", 0x3800, OperandFileBit, 0},
    {"CALL", 0xE000, OperandCallGoto16, 0},
    {"CLRF", 0x2800, OperandFileDest, 0},
    {"CLRWDT", 0x0004, OperandNone, 1},
    {"COMF", 0x1200, OperandFileDest, 0},
    {"CPFSEQ", 0x3100, OperandFile, 0},
    {"CPFSGT", 0x3200, OperandFile, 0},
    {"CPFSLT", 0x3000, OperandFile, 0},
    {"DAW", 0x2E00, OperandFileDest, 0},
    {"DCFSNZ", 0x2600, OperandFileDest, 0},
    {"DECF", 0x0600, OperandFileDest, 0},
    {"DECFSZ", 0x1600, OperandFileDest, 0},
    {"GOTO", 0xC000, OperandCallGoto16, 0},
    {"HALT", 0x0001, OperandNone, 1},
    {"INCF", 0x1400, OperandFileDest, 0},
    {"INCFSZ", 0x1E00, OperandFileDest, 0},
    {"INFSNZ", 0x2400, OperandFileDest, 0},
    {"IORLW", 0xB300, OperandLiteral8, 0},
    {"IORWF", 0x0800, OperandFileDest, 0},
    {"LCALL", 0xB700, OperandLongCall16, 0},
    {"MOVFP", 0x6000, OperandMovfp, 0},
    {"MOVLB", 0xB800, OperandBank4, 0},
    {"MOVLW", 0xB000, OperandLiteral8, 0},
    {"MOVPF", 0x4000, OperandMovpf, 0},
    {"MOVWF", 0x0100, OperandFileHashAllowed, 0},
    {"NEGW", 0x2C00, OperandFileDest, 0},
    {"NOP", 0x0000, OperandNone, 1},
    {"RETFIE", 0x0005, OperandNone, 1},
    {"RETLW", 0xB600, OperandLiteral8, 0},
    {"RETURN", 0x0002, OperandNone, 1},
    {"RLCF", 0x1A00, OperandFileDest, 0},
    {"RLNCF", 0x2200, OperandFileDest, 0},
    {"RRCF", 0x1800, OperandFileDest, 0},
    {"RRNCF", 0x2000, OperandFileDest, 0},
    {"SETF", 0x2A00, OperandFileDest, 0},
    {"SLEEP", 0x0003, OperandNone, 1},
    {"SUBLW", 0xB200, OperandLiteral8, 0},
    {"SUBWF", 0x0400, OperandFileDest, 0},
    {"SUBWFB", 0x0200, OperandFileDest, 0},
    {"SWAPF", 0x1C00, OperandFileDest, 0},
    {"TABLRD", 0xA800, OperandTableRW, 0},
    {"TABLWT", 0xAC00, OperandTableRW, 0},
    {"TLRD", 0xA000, OperandTableLatch, 0},
    {"TLWT", 0xA400, OperandTableLatch, 0},
    {"TSTFSZ", 0x3300, OperandFile, 0},
    {"XORLW", 0xB400, OperandLiteral8, 0},
    {"XORWF", 0x0C00, OperandFileDest, 0},
}};
static_assert(kInstructions16Bit.size() == 56);
static_assert(MnemonicsAscending(kInstructions16Bit));

}  // namespace kesta
