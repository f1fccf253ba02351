#pragma once
// How the byte location counter maps to listed addresses and label values.
#include <cstdint>

namespace kesta {

enum class AddressingMode : uint8_t { None = 0, Word = 1, Byte = 2 };

}  // namespace kesta
