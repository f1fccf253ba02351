#pragma once
// Operand forms of the 12-bit and 14-bit cores. Each encodes the operand text and emits the
// words through EmitWord; problems are reported and the words still go out.
#include <cstdint>
#include <string_view>

namespace kesta {

struct CodegenContext;

void OperandNone(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandLiteral8(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandFile(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandFileDest(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandFileBit(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandTris(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandGoto12(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandCall12(CodegenContext& a, uint16_t opcode, std::string_view operands);
void OperandCallGoto14(CodegenContext& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
