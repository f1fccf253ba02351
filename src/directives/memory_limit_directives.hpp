#pragma once
// The usable data memory (__MAXRAM, __BADRAM) and program memory (__MAXROM) of the processor.
#include <string_view>

namespace kesta {

struct DirectiveContext;

void MaxramDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void MaxromDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void BadramDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
