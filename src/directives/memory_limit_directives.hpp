#pragma once
// The usable data memory (__MAXRAM, __BADRAM) and program memory (__MAXROM) of the processor.
#include <string_view>

namespace kesta {

struct CodegenContext;

void MaxramDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void MaxromDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void BadramDirective(CodegenContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
