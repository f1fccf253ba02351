#pragma once
// Directives that steer or raise diagnostics: ERRORLEVEL, MESSG and ERROR.
#include <string_view>

namespace kesta {

struct Assembly;

void ErrorlevelDirective(Assembly& a, std::string_view label, std::string_view operands);
void MessgDirective(Assembly& a, std::string_view label, std::string_view operands);
void ErrorDirective(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
