#pragma once
// Splitting of parameter lists, argument lists and parenthesised groups, shared by macros
// and text definitions.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

// Names up to each comma, trimmed and cut to 32 characters; the list stops at the first
// empty item. Quotes are not special here.
std::vector<std::string> ParseParameterList(std::string_view text);

// Number of arguments: 0 for an empty text, otherwise one more than the commas outside
// quoted runs.
std::size_t CountArguments(std::string_view text);

// The items between commas outside quoted runs, each trimmed at both ends.
std::vector<std::string> SplitArguments(std::string_view text);

// Position of the ")" that closes the "(" at open, counting nested groups and skipping
// quoted runs; none when the text ends first.
std::optional<std::size_t> MatchingParenthesis(std::string_view text, std::size_t open);

// Position just past the quoted run that starts at start (the closing quote included), or
// the text's end for an unterminated run. A quote escaped by a single backslash does not end
// the run.
std::size_t EndOfQuotedRun(std::string_view text, std::size_t start);

}  // namespace kesta
