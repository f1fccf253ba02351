#pragma once
// Directives that steer or raise diagnostics: ERRORLEVEL, MESSG and ERROR.
#include <string_view>

namespace kesta {

struct ExprContext;

void ErrorlevelDirective(ExprContext& a, std::string_view label, std::string_view operands);
void MessgDirective(ExprContext& a, std::string_view label, std::string_view operands);
void ErrorDirective(ExprContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
