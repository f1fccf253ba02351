#pragma once
// What the evaluator works with besides its operand: the current radix, the relocation the
// operand asks for or made, and the tree it builds the operand in.
#include <cstdint>

#include "base/settings.hpp"
#include "expr/expr_node.hpp"
#include "image/relocation_kind.hpp"

namespace kesta {

struct EvalState {
  Radix radix = Radix::Hexadecimal;
  // Set by each encoder before an operand that may relocate; kept until the next.
  RelocationKind relocationKind = RelocationKind::None;
  // Relocation made by the last evaluation, 0 = none; cleared by every evaluation and line fetch.
  uint16_t relocationHandle = 0;
  // Rebuilt by every evaluation; kept here so that its storage is reused.
  ExprTree tree{};
};

}  // namespace kesta
