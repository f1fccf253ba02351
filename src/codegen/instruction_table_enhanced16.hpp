/*
 * Supplies the enhanced core's rows for the search by name and the dispatch to encoders. Its file
 * operations use encoders of their own because they carry an access bit besides the destination,
 * while literals and operand-free instructions reuse the shared ones. A row holds one base word
 * even for instructions that occupy two, such as GOTO, CALL, MOVFF and LFSR; the second word is
 * left to the encoder.
 */
#pragma once
// Instruction set of the enhanced 16-bit core.
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_16bit.hpp"
#include "codegen/encoders_enhanced16.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

// The register fills bits 0 to 7 and the access bit is bit 8. Above it comes either the
// destination in bit 9 or the bit number in bits 9 to 11. ADDWF on register 0x20 with destination
// 1 and access 0 is 0x2400 + 0x200 + 0x20 = 0x2620; BSF on bit 3 of it with access 1 is 0x8000 +
// 0x600 + 0x100 + 0x20 = 0x8720. Conditional branches come in opposite pairs that differ in bit 8,
// such as BZ 0xE000 and BNZ 0xE100, with eight bits left for the offset; BRA and RCALL have
// eleven. RETFIE and RETURN are the only rows with an optional operand.
inline constexpr std::array<InstructionEntry, 72> kInstructionsEnhanced16 = {{
    {"ADDLW", 0x0F00, OperandLiteral8, OperandRule::Required},
    {"ADDWF", 0x2400, OperandFileDestAccess, OperandRule::Required},
    {"ADDWFC", 0x2000, OperandFileDestAccess, OperandRule::Required},
    {"ANDLW", 0x0B00, OperandLiteral8, OperandRule::Required},
    {"ANDWF", 0x1400, OperandFileDestAccess, OperandRule::Required},
    {"BC", 0xE200, OperandBranch8, OperandRule::Required},
    {"BCF", 0x9000, OperandFileBitAccess, OperandRule::Required},
    {"BN", 0xE600, OperandBranch8, OperandRule::Required},
    {"BNC", 0xE300, OperandBranch8, OperandRule::Required},
    {"BNN", 0xE700, OperandBranch8, OperandRule::Required},
    {"BNOV", 0xE500, OperandBranch8, OperandRule::Required},
    {"BNZ", 0xE100, OperandBranch8, OperandRule::Required},
    {"BOV", 0xE400, OperandBranch8, OperandRule::Required},
    {"BRA", 0xD000, OperandBranch11, OperandRule::Required},
    {"BSF", 0x8000, OperandFileBitAccess, OperandRule::Required},
    {"BTFSC", 0xB000, OperandFileBitAccess, OperandRule::Required},
    {"BTFSS", 0xA000, OperandFileBitAccess, OperandRule::Required},
    {"BTG", 0x7000, OperandFileBitAccess, OperandRule::Required},
    {"BZ", 0xE000, OperandBranch8, OperandRule::Required},
    {"CALL", 0xEC00, OperandCall20, OperandRule::Required},
    {"CLRF", 0x6A00, OperandFileAccess, OperandRule::Required},
    {"CLRWDT", 0x0004, OperandNone, OperandRule::None},
    {"COMF", 0x1C00, OperandFileDestAccess, OperandRule::Required},
    {"CPFSEQ", 0x6200, OperandFileAccess, OperandRule::Required},
    {"CPFSGT", 0x6400, OperandFileAccess, OperandRule::Required},
    {"CPFSLT", 0x6000, OperandFileAccess, OperandRule::Required},
    {"DAW", 0x0007, OperandNone, OperandRule::None},
    {"DCFSNZ", 0x4C00, OperandFileDestAccess, OperandRule::Required},
    {"DECF", 0x0400, OperandFileDestAccess, OperandRule::Required},
    {"DECFSZ", 0x2C00, OperandFileDestAccess, OperandRule::Required},
    {"GOTO", 0xEF00, OperandGoto20, OperandRule::Required},
    {"HALT", 0x0001, OperandNone, OperandRule::None},
    {"INCF", 0x2800, OperandFileDestAccess, OperandRule::Required},
    {"INCFSZ", 0x3C00, OperandFileDestAccess, OperandRule::Required},
    {"INFSNZ", 0x4800, OperandFileDestAccess, OperandRule::Required},
    {"IORLW", 0x0900, OperandLiteral8, OperandRule::Required},
    {"IORWF", 0x1000, OperandFileDestAccess, OperandRule::Required},
    {"LFSR", 0xEE00, OperandLfsr, OperandRule::Required},
    {"MOVF", 0x5000, OperandFileDestAccess, OperandRule::Required},
    {"MOVFF", 0xC000, OperandMovff, OperandRule::Required},
    {"MOVLB", 0x0100, OperandBank4, OperandRule::Required},
    {"MOVLW", 0x0E00, OperandLiteral8, OperandRule::Required},
    {"MOVWF", 0x6E00, OperandFileAccess, OperandRule::Required},
    {"MULLW", 0x0D00, OperandLiteral8, OperandRule::Required},
    {"MULWF", 0x0200, OperandFileAccess, OperandRule::Required},
    {"NEGF", 0x6C00, OperandFileAccess, OperandRule::Required},
    {"NOP", 0x0000, OperandNone, OperandRule::None},
    {"POP", 0x0006, OperandNone, OperandRule::None},
    {"PUSH", 0x0005, OperandNone, OperandRule::None},
    {"RCALL", 0xD800, OperandBranch11, OperandRule::Required},
    {"RESET", 0x00FF, OperandNone, OperandRule::None},
    {"RETFIE", 0x0010, OperandFast, OperandRule::Optional},
    {"RETLW", 0x0C00, OperandLiteral8, OperandRule::Required},
    {"RETURN", 0x0012, OperandFast, OperandRule::Optional},
    {"RLCF", 0x3400, OperandFileDestAccess, OperandRule::Required},
    {"RLNCF", 0x4400, OperandFileDestAccess, OperandRule::Required},
    {"RRCF", 0x3000, OperandFileDestAccess, OperandRule::Required},
    {"RRNCF", 0x4000, OperandFileDestAccess, OperandRule::Required},
    {"SETF", 0x6800, OperandFileAccess, OperandRule::Required},
    {"SLEEP", 0x0003, OperandNone, OperandRule::None},
    {"SUBFWB", 0x5400, OperandFileDestAccess, OperandRule::Required},
    {"SUBLW", 0x0800, OperandLiteral8, OperandRule::Required},
    {"SUBWF", 0x5C00, OperandFileDestAccess, OperandRule::Required},
    {"SUBWFB", 0x5800, OperandFileDestAccess, OperandRule::Required},
    {"SWAPF", 0x3800, OperandFileDestAccess, OperandRule::Required},
    {"TBLRD", 0x0008, OperandTablePtr, OperandRule::Required},
    {"TBLWT", 0x000C, OperandTablePtr, OperandRule::Required},
    {"TRAP", 0x00E0, OperandNone, OperandRule::None},
    {"TRET", 0x00E1, OperandNone, OperandRule::None},
    {"TSTFSZ", 0x6600, OperandFileAccess, OperandRule::Required},
    {"XORLW", 0x0A00, OperandLiteral8, OperandRule::Required},
    {"XORWF", 0x1800, OperandFileDestAccess, OperandRule::Required},
}};
// instruction_set.cpp asserts the same count, so the array size and both assertions change
// together when a row is added.
static_assert(kInstructionsEnhanced16.size() == 72);
// A name that is a prefix of another sorts first, so BC must stand before BCF and MOVF before
// MOVFF.
static_assert(MnemonicsAscending(kInstructionsEnhanced16));

}  // namespace kesta
