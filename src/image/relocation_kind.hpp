#pragma once
// Which field of the next emitted word a relocatable operand fills. The codes are recorded
// with every relocation of the object file, so their values are fixed.
#include <cstdint>

namespace kesta {

enum class RelocationKind : uint16_t {
  None = 0,
  Call = 1,                // CALL target; first word of the two-word CALL
  Goto = 2,                // GOTO target; first word of the two-word GOTO
  HighLiteral = 3,         // 8-bit literal written as HIGH of a relocatable value
  Literal8 = 4,            // 8-bit literal, long call literal, byte data
  PeripheralRegister = 5,  // peripheral register of the two peripheral moves
  BankSelect = 6,
  Unused7 = 7,
  DataWord = 8,
  BankIndirect = 9,
  FileRegister = 10,
  TrisPort = 11,
  MovlrBank = 12,
  MovlbBank = 13,
  LongSecondWord = 14,  // second word of the two-word GOTO and CALL
  MoveSource = 15,
  MoveDestination = 16,
  LfsrHigh = 17,        // bits 8 to 11 of the literal
  LfsrLow = 18,         // low 8 bits of the literal
  RelativeBranch = 19,  // BRA and RCALL offset
  ConditionalBranch = 20,
  UpperLiteral = 21,  // 8-bit literal written as UPPER of a relocatable value
  OmittedAccessBit = 22,
  PageSelectViaW = 23,  // page select by a literal load and a register move
  PageBits = 24,        // page bits set by bit-clear and bit-set words
};

}  // namespace kesta
