#pragma once
// Directives that put constant data into program memory or reserve room for it:
// DB, DW and DATA, DA, DE, DT, FILL and RES. Each defines its label at the location first.
#include <string_view>

namespace kesta {

struct DirectiveContext;

void DbDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void DataDirective(DirectiveContext& a, std::string_view label, std::string_view operands);  // DW, DATA
void DaDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void DeDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void DtDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void FillDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void ResDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
