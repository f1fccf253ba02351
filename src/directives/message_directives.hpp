#pragma once
// Directives that steer or raise diagnostics: ERRORLEVEL, MESSG and ERROR.
#include <string_view>

namespace kesta {

struct DirectiveContext;

void ErrorlevelDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void MessgDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void ErrorDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
