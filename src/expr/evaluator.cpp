#include "expr/evaluator.hpp"

#include <new>

#include "driver/assembly.hpp"
#include "expr/evaluate_tree.hpp"
#include "expr/expression_parser.hpp"

namespace kesta {
namespace {

constexpr int kOutOfMemory = 102;

}  // namespace

int32_t Evaluate(Assembly& a, std::string_view text, std::size_t maximumLength, bool /*allowRelocation*/) {
  try {
    bool ok = true;
    std::size_t position = 0;
    const ExprTree tree = ParseExpression(a, text, maximumLength, position, ok);
    return ok ? EvaluateTree(a.diag, tree.get()) : 0;
  } catch (const std::bad_alloc&) {
    a.diag.ReportError(kOutOfMemory);
    return 0;
  }
}

}  // namespace kesta
