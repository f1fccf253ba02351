/*
 * Gives each kind of source statement a one-byte code.
 */
#pragma once
#include <cstdint>

namespace kesta {

enum class StatementKind : uint8_t {
  None = 0,
  Directive = 1,
  Instruction = 2,
  SpecialMnemonic = 3,
  Assignment = 4,
  MacroCall = 5,
};

}  // namespace kesta
