#pragma once
// PAGESEL, PAGESELW, BANKSEL and BANKISEL: selection words for a known address, or zero
// words for the linker to fill when the address is relocatable.
#include <string_view>

namespace kesta {

struct CodegenContext;

void PageselDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void PageselwDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void BankselDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void BankiselDirective(CodegenContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
