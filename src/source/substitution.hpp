#pragma once
// Rewriting of a statement before it is parsed: macro arguments, text definitions and #v().
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

struct SourceContext;

enum class SubstitutionMode {
  Full,           // macro arguments and text definitions
  ArgumentsOnly,  // macro arguments only
};

// Full mode rewrites the whole text (limit is not used). Arguments-only mode rewrites the
// tokens that start before the 0-based position limit and keeps the rest unchanged, and it
// keeps the column of a token that follows a shorter replacement. resolveV replaces
// word#v(expression) by the word and the expression's decimal value.
// Replacements are rescanned up to seven nested levels (error 106 beyond); a result longer
// than 200 characters is cut (error 148).
std::string SubstituteText(SourceContext& a, std::string_view text, SubstitutionMode mode, std::size_t limit,
                           bool resolveV);

// False when SubstituteText would return the text unchanged with no diagnostic.
bool SubstitutionCanChange(const SourceContext& a, std::string_view text, SubstitutionMode mode);

// The body of a definition with each counting occurrence of each parameter replaced by the
// corresponding comma-separated argument.
std::string ReplaceParameters(std::string body, std::string_view arguments, const std::vector<std::string>& parameters);

}  // namespace kesta
