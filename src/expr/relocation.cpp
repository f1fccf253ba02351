/*
 * Reduces expression trees for object output and requests the relocation for what remains. Folding
 * replaces subtrees by constants in place, working from the leaves up. The request step
 * understands only a symbol, alone or with one constant added or subtracted, so it depends on the
 * folding for anything larger. Label differences have to be folded before the constants: in
 * (b-a)+1 the outer sum can collapse only once the inner part is a number.
 */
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

// The value arrives as a copy, so it may be computed from the children that are freed here.
// Clearing the name, section and symbol makes later tests see a plain number.
void MakeConstant(ExprNode& node, int32_t value) {
  node.kind = NodeKind::Operand;
  node.left.reset();
  node.right.reset();
  node.value = value;
  node.name.clear();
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

void FoldLabelDifferences(ExprNode* node) {
  if (!node || node->kind == NodeKind::Operand) return;
  FoldLabelDifferences(node->left.get());
  FoldLabelDifferences(node->right.get());
  // Two labels of one section move together when it is placed, so their distance is already final.
  // Across sections it is not, and the node stays.
  if (node->kind == NodeKind::Binary && node->op == Operator::Subtract && IsLabelOperand(node->left.get()) &&
      IsLabelOperand(node->right.get()) && node->left->section == node->right->section) {
    MakeConstant(*node, static_cast<int32_t>(static_cast<uint32_t>(node->left->value) -
                                             static_cast<uint32_t>(node->right->value)));
  }
}

void FoldConstants(Diagnostics& diag, ExprTree& node) {
  if (!node) return;
  if (node->kind == NodeKind::Operand) {
    // A named constant loses its name here and becomes a plain number; a relocatable symbol keeps
    // the identity that Request needs.
    if (!IsRelocatableKind(node->symbolKind)) MakeConstant(*node, node->value);
    return;
  }
  FoldConstants(diag, node->left);
  FoldConstants(diag, node->right);
  // A unary node has no left side, so only its right one decides.
  const bool leftConstant = node->kind == NodeKind::Unary || IsConstant(node->left.get());
  // The right side is tested for null separately because IsConstant accepts null. EvaluateTree
  // finishes before MakeConstant frees the children it reads.
  if (leftConstant && node->right && IsConstant(node->right.get())) MakeConstant(*node, EvaluateTree(diag, node.get()));
}

bool IsConstant(const ExprNode* node) {
  return !node || (node->kind == NodeKind::Operand && !IsRelocatableKind(node->symbolKind));
}

void MakeRelocation(ExprContext& a, const ExprNode* root) {
  const ExprNode* n = root;
  // A reference, so the changes below reach the kind that Request passes on. HIGH and UPPER are
  // stripped only from a Literal8; with another kind they stay, and the tree then matches none of
  // the shapes below.
  RelocationKind& kind = a.eval.relocationKind;
  // Each test sees what the one before left, so LOW (HIGH x) still relocates.
  if (IsUnary(n, Operator::Low)) n = n->right.get();
  if (IsUnary(n, Operator::High) && kind == RelocationKind::Literal8) {
    kind = RelocationKind::HighLiteral;
    n = n->right.get();
  }
  if (IsUnary(n, Operator::Upper) && kind == RelocationKind::Literal8) {
    kind = RelocationKind::UpperLiteral;
    n = n->right.get();
  }

  if (n && n->kind == NodeKind::Binary && IsOperand(n->left.get()) && IsOperand(n->right.get())) {
    const ExprNode& left = *n->left;
    const ExprNode& right = *n->right;
    const bool leftMoves = IsRelocatableKind(left.symbolKind);
    const bool rightMoves = IsRelocatableKind(right.symbolKind);
    // Exactly one side may be relocatable, since a request carries one symbol and one offset. The
    // constant can stand on either side of a sum.
    if (n->op == Operator::Add && leftMoves != rightMoves) {
      if (leftMoves)
        Request(a, left, right.value);
      else
        Request(a, right, left.value);
    } else if (n->op == Operator::Subtract && !rightMoves) {
      // The constant is negated in unsigned arithmetic, so the lowest 32-bit value wraps instead
      // of overflowing; label-4 asks for offset -4.
      Request(a, left, static_cast<int32_t>(0u - static_cast<uint32_t>(right.value)));
    }
  } else if (IsUnary(n, Operator::Identity) && IsOperand(n->right.get())) {
    Request(a, *n->right, 0);
  } else if (IsOperand(n)) {
    Request(a, *n, 0);
  }
  // Covers both an unmatched shape and a request that gave 0. The handle is not cleared here, so
  // it has to be 0 on entry for the test to work.
  if (a.eval.relocationHandle == 0) a.diag.Report(Diagnostic::OperandUnresolvable);
}

}  // namespace kesta
