#pragma once
// What an instruction, special-mnemonic or directive row asks of the operand field.
#include <cstdint>

namespace kesta {

enum class OperandRule : uint8_t { Required, None, Optional };

}  // namespace kesta
