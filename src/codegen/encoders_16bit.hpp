#pragma once
// Operand forms that only the 16-bit cores (with and without multiplier) use; their other
// forms are the shared ones of encoders.hpp with the 8-bit field shift.
#include <cstdint>
#include <string_view>

namespace kesta {

struct Assembly;

void OperandFileHashAllowed(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandLongCall16(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandCallGoto16(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandMovfp(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandMovpf(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandTableRW(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandTableLatch(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandBank4(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandMovlr(Assembly& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
