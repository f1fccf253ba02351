#pragma once
// Operand forms used only by the special mnemonics of the 12-bit and 14-bit cores.
#include <cstdint>
#include <string_view>

namespace kesta {

struct CodegenContext;

void OperandFileSelf(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandNegate(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandLongJump(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandRetlwZero(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandLatch2(CodegenContext& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
