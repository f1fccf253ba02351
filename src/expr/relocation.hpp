#pragma once
// Object-mode evaluation: what is constant is folded, and what is left of a relocatable
// operand becomes one relocation request to the object file.
#include <optional>
#include <string>

#include "expr/expr_node.hpp"

namespace kesta {

struct ExprContext;
class Diagnostics;

bool IsRelocatableKind(SymbolKind kind);

// Defines the label that stands for "$" at the given address in the current section and
// returns its name; error 150 and no label when no section is current.
std::optional<std::string> DefineLocationLabel(ExprContext& a, int32_t address);

// In the subtree at index, a difference of two labels of one section is a constant.
void FoldLabelDifferences(ExprTree& tree, NodeIndex index);
// In the subtree at index, operators whose operands are all constant become constant operands.
void FoldConstants(Diagnostics& diag, ExprTree& tree, NodeIndex index);
// No node, or a constant operand.
bool IsConstant(const ExprNode* node);
// Requests the relocation that the tree stands for; error 151 when it stands for none.
void MakeRelocation(ExprContext& a, const ExprTree& tree);

}  // namespace kesta
