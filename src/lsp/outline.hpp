#pragma once
// The document's outline: the labels, macros, sections, constants, variables and
// definitions it defines, in line order.
#include <nlohmann/json.hpp>

#include "lsp/feature_query.hpp"

namespace kesta::lsp {

nlohmann::json DocumentSymbols(const Analysis& analysis, const std::string& path, std::string_view text);

}  // namespace kesta::lsp
