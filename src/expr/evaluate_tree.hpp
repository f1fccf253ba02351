#pragma once
// The value of an expression tree in 32-bit wrapping arithmetic.
#include <cstdint>

#include "expr/expr_node.hpp"

namespace kesta {

class Diagnostics;

// The value of the subtree at index; kNoNode is 0. Reports error 114 for a zero divisor and
// message 311 for HIGH, PAGE or BANK of a value above FFFF.
int32_t EvaluateTree(Diagnostics& diag, const ExprTree& tree, NodeIndex index);

}  // namespace kesta
