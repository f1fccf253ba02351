#pragma once
// Operand forms of the 12-bit and 14-bit cores. Each encodes the operand text and emits the
// words through EmitWord; problems are reported and the words still go out.
#include <cstdint>
#include <string_view>

namespace kesta {

struct Assembly;

void OperandNone(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandLiteral8(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandFile(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandFileDest(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandFileBit(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandTris(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandGoto12(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandCall12(Assembly& a, uint16_t opcode, std::string_view operands);
void OperandCallGoto14(Assembly& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
