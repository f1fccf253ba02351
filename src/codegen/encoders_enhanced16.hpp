#pragma once
// Operand forms of the enhanced 16-bit core. Program addresses in its operands are byte
// addresses; the words hold word addresses.
#include <cstdint>
#include <string_view>

namespace kesta {

struct Assembly;

void OperandFileDestAccess(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandFileAccess(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandFileBitAccess(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandBranch8(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandBranch11(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandGoto20(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandCall20(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandMovff(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandTablePtr(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandFast(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandLfsr(Assembly& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
