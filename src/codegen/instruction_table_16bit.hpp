/*
 * Supplies the rows of the 16-bit core, both for its own look-ups and as the larger input of the
 * compile-time merge that forms the multiplier core's table. A change to a row here therefore
 * reaches both cores.
 */
#pragma once
// Instruction set of the 16-bit core without multiplier; the core with multiplier adds
// three rows to it (instruction_table_16bit_mul.hpp).
#include <array>

#include "codegen/encoders.hpp"
#include "codegen/encoders_16bit.hpp"
#include "codegen/instruction_entry.hpp"

namespace kesta {

// Registers fill the low eight bits, the destination is bit 8, and bit numbers use bits 8 to 10.
// ADDWF on register 0x20 with destination 1 is 0x0E00 + 0x100 + 0x20 = 0x0F20, and BTG on bit 3 of
// the same register is 0x3800 + 0x300 + 0x20 = 0x3B20. BSF lies below BCF here, and BTFSS below
// BTFSC, the reverse of the 12-bit and 14-bit cores, so opcodes cannot be carried over by pattern.
// CALL and GOTO keep thirteen address bits, while LCALL has room for eight.
inline constexpr std::array<InstructionEntry, 56> kInstructions16Bit = {{
    {"ADDLW", 0xB100, OperandLiteral8, OperandRule::Required},
    {"ADDWF", 0x0E00, OperandFileDest, OperandRule::Required},
    {"ADDWFC", 0x1000, OperandFileDest, OperandRule::Required},
    {"ANDLW", 0xB500, OperandLiteral8, OperandRule::Required},
    {"ANDWF", 0x0A00, OperandFileDest, OperandRule::Required},
    {"BCF", 0x8800, OperandFileBit, OperandRule::Required},
    {"BSF", 0x8000, OperandFileBit, OperandRule::Required},
    {"BTFSC", 0x9800, OperandFileBit, OperandRule::Required},
    {"BTFSS", 0x9000, OperandFileBit, OperandRule::Required},
    {"BTG", 0x3800, OperandFileBit, OperandRule::Required},
    {"CALL", 0xE000, OperandCallGoto16, OperandRule::Required},
    {"CLRF", 0x2800, OperandFileDest, OperandRule::Required},
    {"CLRWDT", 0x0004, OperandNone, OperandRule::None},
    {"COMF", 0x1200, OperandFileDest, OperandRule::Required},
    {"CPFSEQ", 0x3100, OperandFile, OperandRule::Required},
    {"CPFSGT", 0x3200, OperandFile, OperandRule::Required},
    {"CPFSLT", 0x3000, OperandFile, OperandRule::Required},
    {"DAW", 0x2E00, OperandFileDest, OperandRule::Required},
    {"DCFSNZ", 0x2600, OperandFileDest, OperandRule::Required},
    {"DECF", 0x0600, OperandFileDest, OperandRule::Required},
    {"DECFSZ", 0x1600, OperandFileDest, OperandRule::Required},
    {"GOTO", 0xC000, OperandCallGoto16, OperandRule::Required},
    {"HALT", 0x0001, OperandNone, OperandRule::None},
    {"INCF", 0x1400, OperandFileDest, OperandRule::Required},
    {"INCFSZ", 0x1E00, OperandFileDest, OperandRule::Required},
    {"INFSNZ", 0x2400, OperandFileDest, OperandRule::Required},
    {"IORLW", 0xB300, OperandLiteral8, OperandRule::Required},
    {"IORWF", 0x0800, OperandFileDest, OperandRule::Required},
    {"LCALL", 0xB700, OperandLongCall16, OperandRule::Required},
    {"MOVFP", 0x6000, OperandMovfp, OperandRule::Required},
    {"MOVLB", 0xB800, OperandBank4, OperandRule::Required},
    {"MOVLW", 0xB000, OperandLiteral8, OperandRule::Required},
    {"MOVPF", 0x4000, OperandMovpf, OperandRule::Required},
    {"MOVWF", 0x0100, OperandFileHashAllowed, OperandRule::Required},
    {"NEGW", 0x2C00, OperandFileDest, OperandRule::Required},
    {"NOP", 0x0000, OperandNone, OperandRule::None},
    {"RETFIE", 0x0005, OperandNone, OperandRule::None},
    {"RETLW", 0xB600, OperandLiteral8, OperandRule::Required},
    {"RETURN", 0x0002, OperandNone, OperandRule::None},
    {"RLCF", 0x1A00, OperandFileDest, OperandRule::Required},
    {"RLNCF", 0x2200, OperandFileDest, OperandRule::Required},
    {"RRCF", 0x1800, OperandFileDest, OperandRule::Required},
    {"RRNCF", 0x2000, OperandFileDest, OperandRule::Required},
    {"SETF", 0x2A00, OperandFileDest, OperandRule::Required},
    {"SLEEP", 0x0003, OperandNone, OperandRule::None},
    {"SUBLW", 0xB200, OperandLiteral8, OperandRule::Required},
    {"SUBWF", 0x0400, OperandFileDest, OperandRule::Required},
    {"SUBWFB", 0x0200, OperandFileDest, OperandRule::Required},
    {"SWAPF", 0x1C00, OperandFileDest, OperandRule::Required},
    {"TABLRD", 0xA800, OperandTableRW, OperandRule::Required},
    {"TABLWT", 0xAC00, OperandTableRW, OperandRule::Required},
    {"TLRD", 0xA000, OperandTableLatch, OperandRule::Required},
    {"TLWT", 0xA400, OperandTableLatch, OperandRule::Required},
    {"TSTFSZ", 0x3300, OperandFile, OperandRule::Required},
    {"XORLW", 0xB400, OperandLiteral8, OperandRule::Required},
    {"XORWF", 0x0C00, OperandFileDest, OperandRule::Required},
}};
// Adding a row also changes the count in instruction_set.cpp and the multiplier table's size of
// 59, which is this count plus three.
static_assert(kInstructions16Bit.size() == 56);
// The merge relies on this order too: it compares only the front rows of its two inputs, so an
// unsorted input would give an unsorted result.
static_assert(MnemonicsAscending(kInstructions16Bit));

}  // namespace kesta
