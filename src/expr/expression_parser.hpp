#pragma once
// Reads an operand text into an expression tree. A new operator is compared with the root of
// the tree built so far only; one that binds tighter than the root takes over the root's right
// operand and reads its own right operand at once.
#include <cstddef>
#include <string_view>

#include "expr/expr_node.hpp"

namespace kesta {

struct ExprContext;

// Reads the text (cut to maximumLength) from the position into the tree, which it clears first;
// ok turns false at the first syntax error, which is the only one reported. Symbols are looked
// up as they are read.
void ParseExpression(ExprContext& a, ExprTree& tree, std::string_view text, std::size_t maximumLength,
                     std::size_t& position, bool& ok);

}  // namespace kesta
