#pragma once
// Instruction set of the enhanced 16-bit core.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_16bit.hpp"
#include "codegen/encoders_enhanced16.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

inline constexpr std::array<InstructionEntry, 72> kInstructionsEnhanced16 = {{
    {"ADDLW", 0x0F00, OperandLiteral8, 0},
    {"ADDWF", 0x2400, OperandFileDestAccess, 0},
    {"ADDWFC", 0x2000, OperandFileDestAccess, 0},
    {"ANDLW", 0x0B00, OperandLiteral8, 0},
    {"ANDWF", 0x1400, OperandFileDestAccess, 0},
    {"BC", 0xE200, OperandBranch8, 0},
    {"BCF", 0x9000, OperandFileBitAccess, 0},
    {"BN", 0xE600, OperandBranch8, 0},
    {"BNC", 0xE300, OperandBranch8, 0},
    {"BNN", 0xE700, OperandBranch8, 0},
    {"BNOV", 0xE500, OperandBranch8, 0},
    {"BNZ", 0xE100, OperandBranch8, 0},
    {"BOV", 0xE400, OperandBranch8, 0},
    {"BRA", 0xD000, OperandBranch11, 0},
    {"BSF", 0x8000, OperandFileBitAccess, 0},
    {"BTFSC", 0xB000, OperandFileBitAccess, 0},
    {"BTFSS", 0xA000, OperandFileBitAccess, 0},
    {"BTG", 0x7000, OperandFileBitAccess, 0},
    {"BZ", 0xE000, OperandBranch8, 0},
    {"CALL", 0xEC00, OperandCall20, 0},
    {"CLRF", 0x6A00, OperandFileAccess, 0},
    {"CLRWDT", 0x0004, OperandNone, 1},
    {"COMF", 0x1C00, OperandFileDestAccess, 0},
    {"CPFSEQ", 0x6200, OperandFileAccess, 0},
    {"CPFSGT", 0x6400, OperandFileAccess, 0},
    {"CPFSLT", 0x6000, OperandFileAccess, 0},
    {"DAW", 0x0007, OperandNone, 1},
    {"DCFSNZ", 0x4C00, OperandFileDestAccess, 0},
    {"DECF", 0x0400, OperandFileDestAccess, 0},
    {"DECFSZ", 0x2C00, OperandFileDestAccess, 0},
    {"GOTO", 0xEF00, OperandGoto20, 0},
    {"HALT", 0x0001, OperandNone, 1},
    {"INCF", 0x2800, OperandFileDestAccess, 0},
    {"INCFSZ", 0x3C00, OperandFileDestAccess, 0},
    {"INFSNZ", 0x4800, OperandFileDestAccess, 0},
    {"IORLW", 0x0900, OperandLiteral8, 0},
    {"IORWF", 0x1000, OperandFileDestAccess, 0},
    {"LFSR", 0xEE00, OperandLfsr, 0},
    {"MOVF", 0x5000, OperandFileDestAccess, 0},
    {"MOVFF", 0xC000, OperandMovff, 0},
    {"MOVLB", 0x0100, OperandBank4, 0},
    {"MOVLW", 0x0E00, OperandLiteral8, 0},
    {"MOVWF", 0x6E00, OperandFileAccess, 0},
    {"MULLW", 0x0D00, OperandLiteral8, 0},
    {"MULWF", 0x0200, OperandFileAccess, 0},
    {"NEGF", 0x6C00, OperandFileAccess, 0},
    {"NOP", 0x0000, OperandNone, 1},
    {"POP", 0x0006, OperandNone, 1},
    {"PUSH", 0x0005, OperandNone, 1},
    {"RCALL", 0xD800, OperandBranch11, 0},
    {"RESET", 0x00FF, OperandNone, 1},
    {"RETFIE", 0x0010, OperandFast, 2},
    {"RETLW", 0x0C00, OperandLiteral8, 0},
    {"RETURN", 0x0012, OperandFast, 2},
    {"RLCF", 0x3400, OperandFileDestAccess, 0},
    {"RLNCF", 0x4400, OperandFileDestAccess, 0},
    {"RRCF", 0x3000, OperandFileDestAccess, 0},
    {"RRNCF", 0x4000, OperandFileDestAccess, 0},
    {"SETF", 0x6800, OperandFileAccess, 0},
    {"SLEEP", 0x0003, OperandNone, 1},
    {"SUBFWB", 0x5400, OperandFileDestAccess, 0},
    {"SUBLW", 0x0800, OperandLiteral8, 0},
    {"SUBWF", 0x5C00, OperandFileDestAccess, 0},
    {"SUBWFB", 0x5800, OperandFileDestAccess, 0},
    {"SWAPF", 0x3800, OperandFileDestAccess, 0},
    {"TBLRD", 0x0008, OperandTablePtr, 0},
    {"TBLWT", 0x000C, OperandTablePtr, 0},
    {"TRAP", 0x00E0, OperandNone, 1},
    {"TRET", 0x00E1, OperandNone, 1},
    {"TSTFSZ", 0x6600, OperandFileAccess, 0},
    {"XORLW", 0x0A00, OperandLiteral8, 0},
    {"XORWF", 0x1800, OperandFileDestAccess, 0},
}};
static_assert(kInstructionsEnhanced16.size() == 72);
static_assert(MnemonicsAscending(kInstructionsEnhanced16));

}  // namespace kesta
