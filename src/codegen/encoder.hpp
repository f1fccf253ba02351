#pragma once
// The shape every instruction encoder shares: the row's opcode and the line's operand text.
#include <cstdint>
#include <string_view>

namespace kesta {

struct CodegenContext;

using Encoder = void (*)(CodegenContext& a, uint16_t opcode, std::string_view operands);

}  // namespace kesta
