#include "expr/relocation.hpp"

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "expr/evaluate_tree.hpp"
#include "expr/expr_context.hpp"

namespace kesta {
namespace {

// External names and section names do not count, so a difference that contains one is left
// unfolded.
bool IsLabelOperand(const ExprNode* node) {
  return node && node->kind == NodeKind::Operand &&
         (node->symbolKind == SymbolKind::AddressLabel || node->symbolKind == SymbolKind::Global);
}

bool IsOperand(const ExprNode* node) { return node && node->kind == NodeKind::Operand; }

bool IsUnary(const ExprNode* node, Operator op) { return node && node->kind == NodeKind::Unary && node->op == op; }

// The subtrees of a folded node stay in the tree, unreachable.
void MakeConstant(ExprNode& node, int32_t value) {
  node.kind = NodeKind::Operand;
  node.left = kNoNode;
  node.right = kNoNode;
  node.value = value;
  node.symbolKind = SymbolKind::Constant;
  node.section = -1;
  node.symbolId = -1;
}

// Uses the relocation kind as MakeRelocation left it, so that has to be settled first. The offset
// is narrowed to 16 bits.
void Request(ExprContext& a, const ExprNode& symbol, int32_t offset) {
  a.eval.relocationHandle =
      a.object.Relocation(static_cast<uint32_t>(symbol.symbolId), static_cast<int16_t>(offset), a.eval.relocationKind);
}

}  // namespace

bool IsRelocatableKind(SymbolKind kind) {
  return kind == SymbolKind::AddressLabel || kind == SymbolKind::External || kind == SymbolKind::Global ||
         kind == SymbolKind::SectionName;
}

std::optional<std::string> DefineLocationLabel(ExprContext& a, int32_t address) {
  // The index may be negative or past the table when no section is current; it is tested before
  // use, and no label is defined then.
  const int32_t index = a.section.index;
  const auto& sections = a.object.Sections();
  if (index < 0 || static_cast<std::size_t>(index) >= sections.size()) {
    a.diag.Report(Diagnostic::LabelOutsideSection);
    return std::nullopt;
  }
  const ObjectSection& section = sections[static_cast<std::size_t>(index)];
  const std::string suffix = "_" + Hex4(static_cast<uint16_t>(address));
  std::string name = "_" + section.name + suffix;
  // Names are cut to 32 characters, which would merge the labels of a long section name:
  // such a name is shortened and keeps the section number and the address instead.
  if (name.size() > kMaxNameLength) {
    const std::string tail = "_" + std::to_string(section.number) + suffix;
    // The leading underscore, the shortened name and the tail add up to exactly kMaxNameLength.
    name = "_" + section.name.substr(0, kMaxNameLength - 1 - tail.size()) + tail;
  }
  a.symbols.DefineSymbol(name, SymbolKind::AddressLabel, address);
  return name;
}

void FoldLabelDifferences(ExprTree& tree, NodeIndex index) {
  if (index == kNoNode || tree[index].kind == NodeKind::Operand) return;
  FoldLabelDifferences(tree, tree[index].left);
  FoldLabelDifferences(tree, tree[index].right);
  ExprNode& node = tree[index];
  const ExprNode* left = tree.Find(node.left);
  const ExprNode* right = tree.Find(node.right);
  if (node.kind == NodeKind::Binary && node.op == Operator::Subtract && IsLabelOperand(left) && IsLabelOperand(right) &&
      left->section == right->section) {
    MakeConstant(node, static_cast<int32_t>(static_cast<uint32_t>(left->value) - static_cast<uint32_t>(right->value)));
  }
}

void FoldConstants(Diagnostics& diag, ExprTree& tree, NodeIndex index) {
  if (index == kNoNode) return;
  if (tree[index].kind == NodeKind::Operand) {
    if (!IsRelocatableKind(tree[index].symbolKind)) MakeConstant(tree[index], tree[index].value);
    return;
  }
  FoldConstants(diag, tree, tree[index].left);
  FoldConstants(diag, tree, tree[index].right);
  ExprNode& node = tree[index];
  const bool leftConstant = node.kind == NodeKind::Unary || IsConstant(tree.Find(node.left));
  if (leftConstant && node.right != kNoNode && IsConstant(tree.Find(node.right))) {
    MakeConstant(node, EvaluateTree(diag, tree, index));
  }
}

bool IsConstant(const ExprNode* node) {
  return !node || (node->kind == NodeKind::Operand && !IsRelocatableKind(node->symbolKind));
}

void MakeRelocation(ExprContext& a, const ExprTree& tree) {
  const ExprNode* n = tree.Find(tree.root);
  RelocationKind& kind = a.eval.relocationKind;
  // Each test sees what the one before left, so LOW (HIGH x) still relocates.
  if (IsUnary(n, Operator::Low)) n = tree.Find(n->right);
  if (IsUnary(n, Operator::High) && kind == RelocationKind::Literal8) {
    kind = RelocationKind::HighLiteral;
    n = tree.Find(n->right);
  }
  if (IsUnary(n, Operator::Upper) && kind == RelocationKind::Literal8) {
    kind = RelocationKind::UpperLiteral;
    n = tree.Find(n->right);
  }

  if (n && n->kind == NodeKind::Binary && IsOperand(tree.Find(n->left)) && IsOperand(tree.Find(n->right))) {
    const ExprNode& left = tree[n->left];
    const ExprNode& right = tree[n->right];
    const bool leftMoves = IsRelocatableKind(left.symbolKind);
    const bool rightMoves = IsRelocatableKind(right.symbolKind);
    if (n->op == Operator::Add && leftMoves != rightMoves) {
      if (leftMoves)
        Request(a, left, right.value);
      else
        Request(a, right, left.value);
    } else if (n->op == Operator::Subtract && !rightMoves) {
      Request(a, left, static_cast<int32_t>(0u - static_cast<uint32_t>(right.value)));
    }
  } else if (IsUnary(n, Operator::Identity) && IsOperand(tree.Find(n->right))) {
    Request(a, tree[n->right], 0);
  } else if (IsOperand(n)) {
    Request(a, *n, 0);
  }
  if (a.eval.relocationHandle == 0) a.diag.Report(Diagnostic::OperandUnresolvable);
}

}  // namespace kesta
