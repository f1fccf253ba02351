#pragma once
// What the evaluator works with besides its operand: the current radix and the relocation
// the operand asks for or made.
#include <cstdint>

#include "base/settings.hpp"
#include "image/relocation_kind.hpp"

namespace kesta {

struct EvalState {
  Radix radix = Radix::Hexadecimal;
  // Set by each encoder before an operand that may relocate; kept until the next.
  RelocationKind relocationKind = RelocationKind::None;
  // Relocation made by the last evaluation, 0 = none; cleared by every evaluation and line fetch.
  uint16_t relocationHandle = 0;
};

}  // namespace kesta
