#pragma once
// Directives that put constant data into program memory or reserve room for it:
// DB, DW and DATA, DA, DE, DT, FILL and RES. Each defines its label at the location first.
#include <string_view>

namespace kesta {

struct CodegenContext;

void DbDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void DataDirective(CodegenContext& a, std::string_view label, std::string_view operands);  // DW, DATA
void DaDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void DeDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void DtDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void FillDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void ResDirective(CodegenContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
