#pragma once
// Go to definition and find references: symbols by the assembler's record of the lines that
// define and use them, include files by the INCLUDE lines that name them.
#include <nlohmann/json.hpp>

#include "lsp/feature_query.hpp"

namespace kesta::lsp {

// Locations; an empty array when the place names nothing known.
nlohmann::json Definition(const FeatureQuery& query);
nlohmann::json References(const FeatureQuery& query, bool includeDeclaration);

}  // namespace kesta::lsp
