#pragma once
// Operands that may be written in quotes: a matching pair of double or single quotes around
// the whole text is dropped.
#include <string_view>

namespace kesta {

constexpr std::string_view WithoutSurroundingQuotes(std::string_view text) {
  if (text.size() >= 2 && (text.front() == '"' || text.front() == '\'') && text.back() == text.front()) {
    return text.substr(1, text.size() - 2);
  }
  return text;
}

}  // namespace kesta
