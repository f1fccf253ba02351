#pragma once
// The usable data memory (__MAXRAM, __BADRAM) and program memory (__MAXROM) of the processor.
#include <string_view>

namespace kesta {

struct Assembly;

void MaxramDirective(Assembly& a, std::string_view label, std::string_view operands);
void MaxromDirective(Assembly& a, std::string_view label, std::string_view operands);
void BadramDirective(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
