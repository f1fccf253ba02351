#pragma once
// Directives that put constant data into program memory or reserve room for it:
// DB, DW and DATA, DA, DE, DT, FILL and RES. Each defines its label at the location first.
#include <string_view>

namespace kesta {

struct Assembly;

void DbDirective(Assembly& a, std::string_view label, std::string_view operands);
void DataDirective(Assembly& a, std::string_view label, std::string_view operands);  // DW, DATA
void DaDirective(Assembly& a, std::string_view label, std::string_view operands);
void DeDirective(Assembly& a, std::string_view label, std::string_view operands);
void DtDirective(Assembly& a, std::string_view label, std::string_view operands);
void FillDirective(Assembly& a, std::string_view label, std::string_view operands);
void ResDirective(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
