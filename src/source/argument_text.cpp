/*
 * Cuts macro and definition text into names, arguments and groups by scanning for commas and
 * parentheses. The argument functions and the parenthesis match step over quoted runs with
 * EndOfQuotedRun, so a delimiter inside quotes does not count there. Views go in and owned strings
 * or positions come out, with no state kept between calls.
 */
#include "source/argument_text.hpp"

#include "base/limits.hpp"
#include "base/text_helpers.hpp"

namespace kesta {

std::vector<std::string> ParseParameterList(std::string_view text) {
  std::vector<std::string> names;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = TrimBlanks(text.substr(0, comma));
    if (item.empty()) break;
    names.emplace_back(Cut(item, kMaxNameLength));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return names;
}

std::size_t EndOfQuotedRun(std::string_view text, std::size_t start) {
  const char quote = text[start];
  for (std::size_t i = start + 1; i < text.size(); ++i) {
    if (text[i] != quote) continue;
    // A quote after two backslashes still closes the run, since the pair is taken as an escaped
    // backslash.
    const bool escaped = text[i - 1] == '\\' && !(i >= 2 && text[i - 2] == '\\');
    if (!escaped) return i + 1;
  }
  return text.size();
}

namespace {

bool IsQuote(char c) { return c == '"' || c == '\''; }

// Positions of the commas outside quoted runs.
std::vector<std::size_t> CommaPositions(std::string_view text) {
  std::vector<std::size_t> commas;
  for (std::size_t i = 0; i < text.size();) {
    if (IsQuote(text[i])) {
      i = EndOfQuotedRun(text, i);
      continue;
    }
    if (text[i] == ',') commas.push_back(i);
    ++i;
  }
  return commas;
}

}  // namespace

// An empty text counts as 0 here, though SplitArguments returns one empty item for it. For other
// texts the two agree: "a,,b" gives 3.
std::size_t CountArguments(std::string_view text) { return text.empty() ? 0 : CommaPositions(text).size() + 1; }

std::vector<std::string> SplitArguments(std::string_view text) {
  std::vector<std::string> items;
  std::size_t start = 0;
  for (const std::size_t comma : CommaPositions(text)) {
    items.emplace_back(TrimBlanks(text.substr(start, comma - start)));
    start = comma + 1;
  }
  items.emplace_back(TrimBlanks(text.substr(start)));
  return items;
}

std::optional<std::size_t> MatchingParenthesis(std::string_view text, std::size_t open) {
  int nesting = 0;
  for (std::size_t i = open; i < text.size();) {
    const char c = text[i];
    if (IsQuote(c)) {
      i = EndOfQuotedRun(text, i);
      continue;
    }
    if (c == '(') ++nesting;
    // For "(a(b)c)" with open at 0, nesting goes 1, 2, 1, 0 and the result is 6.
    if (c == ')' && --nesting == 0) return i;
    ++i;
  }
  return std::nullopt;
}

}  // namespace kesta
