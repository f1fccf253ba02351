#pragma once
// Directives that move through the source and program memory: ORG, END, RADIX, INCLUDE.
#include <string_view>

namespace kesta {

struct Assembly;

void OrgDirective(Assembly& a, std::string_view label, std::string_view operands);
void EndDirective(Assembly& a, std::string_view label, std::string_view operands);
void RadixDirective(Assembly& a, std::string_view label, std::string_view operands);
void IncludeDirective(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
