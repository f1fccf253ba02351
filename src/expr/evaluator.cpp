/*
 * Turns operand text into a number: it parses into the shared tree, then evaluates directly or, in
 * object mode, folds the tree and relocates what is not constant.
 */
#include "expr/evaluator.hpp"

#include <new>

#include "expr/evaluate_tree.hpp"
#include "expr/expr_context.hpp"
#include "expr/expression_parser.hpp"
#include "expr/relocation.hpp"

namespace kesta {

int32_t Evaluate(ExprContext& a, std::string_view text, std::size_t maximumLength, bool allowRelocation) {
  // Cleared before parsing, so that a syntax error cannot leave the previous operand's relocation
  // in place.
  a.eval.relocationHandle = 0;
  try {
    bool ok = true;
    std::size_t position = 0;
    ExprTree& tree = a.eval.tree;
    ParseExpression(a, tree, text, maximumLength, position, ok);
    if (!ok) return 0;
    if (!a.settings.objectMode) return EvaluateTree(a.diag, tree, tree.root);
    FoldLabelDifferences(tree, tree.root);
    FoldConstants(a.diag, tree, tree.root);
    // Looked up only after both folds, which work on the tree itself; it is null for an empty
    // text.
    const ExprNode* root = tree.Find(tree.root);
    if (IsConstant(root)) return root ? root->value : 0;
    if (allowRelocation)
      MakeRelocation(a, tree);
    else
      a.diag.Report(Diagnostic::OperandUnresolvable);
    return 0;
  } catch (const std::bad_alloc&) {
    a.diag.Report(Diagnostic::OutOfMemory);
    return 0;
  }
}

}  // namespace kesta
