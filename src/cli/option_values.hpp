#pragma once
// The values of the command-line options, shared by their one-letter and long spellings:
// each check and takes its value or ends the run with "Error in parameter ...".
#include <string_view>

namespace kesta {

struct Assembly;

[[noreturn]] void ParameterError(std::string_view text);
std::string_view WithoutLeadingEquals(std::string_view text);

// The hex format word, the processor name, the radix word, the tab size, the warning level
// and the screen type word, each as written after the option letter or "=".
void ApplyHexFormat(Assembly& a, std::string_view word);
void ApplyProcessor(Assembly& a, std::string_view name);
void ApplyRadix(Assembly& a, std::string_view word);
void ApplyTabSize(Assembly& a, std::string_view text);
void ApplyWarningLevel(Assembly& a, std::string_view text);
void ApplyScreenType(Assembly& a, std::string_view word);
// A definition "NAME[=VALUE]" starting at nameStart of the whole argument, which an error
// quotes.
void ApplyDefine(Assembly& a, std::string_view argument, std::size_t nameStart);

}  // namespace kesta
