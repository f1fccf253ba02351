#pragma once
// Operand forms used only by the special mnemonics of the 12-bit and 14-bit cores.
#include <cstdint>
#include <string_view>

namespace kesta {

struct Assembly;

void OperandFileSelf(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandNegate(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandLongJump(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandRetlwZero(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandLatch2(Assembly& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
