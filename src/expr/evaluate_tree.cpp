/*
 * Computes the value of a parsed expression by walking its tree recursively. EvaluateTree handles
 * operands and the two short-circuit operators itself and hands computed operand values to Unary
 * or Binary. Arithmetic is done on unsigned copies, where overflow wraps by definition, and cast
 * back to signed. Problems are reported to the diagnostics and a value is still returned, so a
 * caller always gets a number.
 */
#include "expr/evaluate_tree.hpp"

#include "diag/diagnostics.hpp"

namespace kesta {
namespace {

// Negative counts shift the other way; counts are taken modulo 32.
uint32_t Shift(uint32_t value, int32_t count, bool left) {
  // A left shift by -4 becomes a right shift by 4, and a count of 32 leaves the value unchanged.
  // The mask matters because shifting a 32-bit value by 32 or more is undefined in C++. Right
  // shifts fill with zeros, also for negative values.
  auto n = static_cast<uint32_t>(count);
  if (count < 0) {
    left = !left;
    n = 0u - n;
  }
  n &= 31u;
  return left ? value << n : value >> n;
}

// Division truncates toward zero: -7 / 2 is -3 with remainder -1. The divisor -1 is taken apart
// from the rest because the built-in operators are undefined for the most negative value.
int32_t Divide(Diagnostics& diag, int32_t left, int32_t right, bool remainder) {
  if (right == 0) {
    diag.Report(Diagnostic::DivideByZero);
    return 0;
  }
  // The one quotient that does not fit: the most negative value divided by -1 wraps.
  if (right == -1) return remainder ? 0 : static_cast<int32_t>(0u - static_cast<uint32_t>(left));
  return remainder ? left % right : left / right;
}

// The message does not change the result: 0x12345 is reported and still gives 0x23. The test is on
// the unsigned bits, so any negative value is reported too.
int32_t HighByte(Diagnostics& diag, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  if (bits > 0xFFFFu) diag.Report(Diagnostic::HighOperandTooLarge);
  return static_cast<int32_t>((bits >> 8) & 0xFFu);
}

int32_t Unary(Diagnostics& diag, Operator op, int32_t value) {
  const auto bits = static_cast<uint32_t>(value);
  switch (op) {
    case Operator::Negate: return static_cast<int32_t>(0u - bits);
    case Operator::LogicalNot: return value == 0 ? 1 : 0;
    case Operator::Complement: return static_cast<int32_t>(~bits);
    case Operator::Low: return static_cast<int32_t>(bits & 0xFFu);
    case Operator::High:
    case Operator::Page:
    case Operator::Bank: return HighByte(diag, value);
    // Bits 16 to 23, without a range message: 0x123456 gives 0x12.
    case Operator::Upper: return static_cast<int32_t>((bits >> 16) & 0xFFu);
    default: break;
  }
  return value;
}

int32_t Binary(Diagnostics& diag, Operator op, int32_t left, int32_t right) {
  const auto l = static_cast<uint32_t>(left);
  const auto r = static_cast<uint32_t>(right);
  switch (op) {
    case Operator::Multiply: return static_cast<int32_t>(l * r);
    case Operator::Divide: return Divide(diag, left, right, false);
    case Operator::Remainder: return Divide(diag, left, right, true);
    case Operator::Add: return static_cast<int32_t>(l + r);
    case Operator::Subtract: return static_cast<int32_t>(l - r);
    case Operator::ShiftLeft: return static_cast<int32_t>(Shift(l, right, true));
    case Operator::ShiftRight: return static_cast<int32_t>(Shift(l, right, false));
    // Comparisons use the signed values, so -1 < 1 is 1; on the unsigned copies it would be 0.
    case Operator::Less: return left < right ? 1 : 0;
    case Operator::Greater: return left > right ? 1 : 0;
    case Operator::LessEqual: return left <= right ? 1 : 0;
    case Operator::GreaterEqual: return left >= right ? 1 : 0;
    case Operator::Equal: return left == right ? 1 : 0;
    case Operator::NotEqual: return left != right ? 1 : 0;
    case Operator::BitAnd: return static_cast<int32_t>(l & r);
    case Operator::BitXor: return static_cast<int32_t>(l ^ r);
    case Operator::BitOr: return static_cast<int32_t>(l | r);
    default: break;
  }
  return 0;
}

}  // namespace

int32_t EvaluateTree(Diagnostics& diag, const ExprTree& tree, NodeIndex index) {
  const ExprNode* node = tree.Find(index);
  if (!node) return 0;
  switch (node->kind) {
    case NodeKind::Operand: return node->value;
    case NodeKind::Unary: return Unary(diag, node->op, EvaluateTree(diag, tree, node->right));
    case NodeKind::Binary: break;
  }
  // The right side is evaluated only when the left has not settled the result, so 0 && 1/0 gives 0
  // and reports no division by zero. Binary has no case for these two operators.
  if (node->op == Operator::LogicalAnd) {
    return EvaluateTree(diag, tree, node->left) != 0 && EvaluateTree(diag, tree, node->right) != 0 ? 1 : 0;
  }
  if (node->op == Operator::LogicalOr) {
    return EvaluateTree(diag, tree, node->left) != 0 || EvaluateTree(diag, tree, node->right) != 0 ? 1 : 0;
  }
  // The right operand first: the order in which its diagnostics appear.
  const int32_t right = EvaluateTree(diag, tree, node->right);
  const int32_t left = EvaluateTree(diag, tree, node->left);
  return Binary(diag, node->op, left, right);
}

}  // namespace kesta
