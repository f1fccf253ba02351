#pragma once
// The directives of object modules: the section openers, EXTERN and GLOBAL. Without an
// object file each of them only reports that it needs one.
#include <string_view>

namespace kesta {

struct CodegenContext;
struct DirectiveContext;

void CodeDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void IdataDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void IdataAcsDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void UdataDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void UdataAcsDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void UdataOvrDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void UdataShrDirective(CodegenContext& a, std::string_view label, std::string_view operands);
void AccessOvrDirective(CodegenContext& a, std::string_view label, std::string_view operands);

void ExternDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void GlobalDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
