#pragma once
// Completion: in the operation field the mnemonics of the selected core, the directives and
// the macros; in the operand field the symbols in scope.
#include <nlohmann/json.hpp>

#include "lsp/feature_query.hpp"

namespace kesta::lsp {

// A completion list (the items matching the word typed so far).
nlohmann::json Completion(const FeatureQuery& query);

}  // namespace kesta::lsp
