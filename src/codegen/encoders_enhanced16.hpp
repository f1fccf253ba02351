#pragma once
// Operand forms of the enhanced 16-bit core. Program addresses in its operands are byte
// addresses; the words hold word addresses.
#include <cstdint>
#include <string_view>

namespace kesta {

struct CodegenContext;

void OperandFileDestAccess(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandFileAccess(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandFileBitAccess(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandBranch8(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandBranch11(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandGoto20(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandCall20(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandMovff(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandTablePtr(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandFast(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandLfsr(CodegenContext& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
