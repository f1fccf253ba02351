#pragma once
// The expression tree: operands and operator nodes in one vector, linked by index. The symbol
// data of an operand is kept so that object-mode folding and relocation can read it.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "expr/operator_table.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {

enum class NodeKind : uint8_t { Operand = 0, Binary = 1, Unary = 2 };

using NodeIndex = int32_t;
inline constexpr NodeIndex kNoNode = -1;

struct ExprNode {
  NodeKind kind = NodeKind::Operand;
  Operator op = Operator::Add;  // operator nodes only
  int16_t precedence = 0;       // kGroupPrecedence once parenthesised
  NodeIndex left = kNoNode;     // binary operator only
  NodeIndex right = kNoNode;    // binary: right operand; unary: its operand
  int32_t value = 0;
  SymbolKind symbolKind = SymbolKind::Constant;
  int16_t section = -1;
  int32_t symbolId = -1;

  bool IsOperator() const { return kind != NodeKind::Operand; }
  bool IsOpenBinary() const { return kind == NodeKind::Binary && right == kNoNode; }
};

// One expression. Clear keeps the vector's storage, so a tree reused from operand to operand
// stops allocating once it has held the largest one.
class ExprTree {
 public:
  void Clear() {
    nodes_.clear();
    root = kNoNode;
  }
  NodeIndex Add(const ExprNode& node) {
    nodes_.push_back(node);
    return static_cast<NodeIndex>(nodes_.size() - 1);
  }
  ExprNode& operator[](NodeIndex index) { return nodes_[static_cast<std::size_t>(index)]; }
  const ExprNode& operator[](NodeIndex index) const { return nodes_[static_cast<std::size_t>(index)]; }
  // Nothing for kNoNode.
  const ExprNode* Find(NodeIndex index) const { return index == kNoNode ? nullptr : &(*this)[index]; }

  NodeIndex root = kNoNode;

 private:
  std::vector<ExprNode> nodes_;
};

}  // namespace kesta
