#pragma once
// Operand forms that only the 16-bit cores (with and without multiplier) use; their other
// forms are the shared ones of encoders.hpp with the 8-bit field shift.
#include <cstdint>
#include <string_view>

namespace kesta {

struct CodegenContext;

void OperandFileHashAllowed(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandLongCall16(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandCallGoto16(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandMovfp(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandMovpf(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandTableRW(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandTableLatch(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandBank4(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandMovlr(CodegenContext& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
