#pragma once
// Hover: what a symbol is (kind, value in hexadecimal and decimal, defining line) and what
// an instruction or data line assembled to.
#include <nlohmann/json.hpp>

#include "lsp/feature_query.hpp"

namespace kesta::lsp {

// The hover result, or null when there is nothing to show.
nlohmann::json Hover(const FeatureQuery& query);

// How a symbol kind is called to the user.
std::string_view KindName(SymbolKind kind);

}  // namespace kesta::lsp
