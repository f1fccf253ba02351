#pragma once
// Directives that move through the source and program memory: ORG, END, RADIX, INCLUDE.
#include <string_view>

namespace kesta {

struct DirectiveContext;

void OrgDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void EndDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void RadixDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void IncludeDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
