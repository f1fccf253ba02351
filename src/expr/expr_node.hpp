#pragma once
// The expression tree: operands and operator nodes, each owning its operands. The symbol data
// of an operand is kept so that object-mode folding and relocation can read it.
#include <cstdint>
#include <memory>
#include <string>

#include "expr/operator_table.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {

enum class NodeKind : uint8_t { Operand = 0, Binary = 1, Unary = 2 };

struct ExprNode {
  NodeKind kind = NodeKind::Operand;
  std::unique_ptr<ExprNode> left;   // binary operator only
  std::unique_ptr<ExprNode> right;  // binary: right operand; unary: its operand
  Operator op = Operator::Add;      // operator nodes only
  int16_t precedence = 0;           // kGroupPrecedence once parenthesised
  int32_t value = 0;
  std::string name;  // empty for a literal
  SymbolKind symbolKind = SymbolKind::Constant;
  int16_t section = -1;
  int32_t symbolId = -1;

  bool IsOperator() const { return kind != NodeKind::Operand; }
  bool IsOpenBinary() const { return kind == NodeKind::Binary && !right; }
};

using ExprTree = std::unique_ptr<ExprNode>;

}  // namespace kesta
