#pragma once
// The directives of object modules: the section openers, EXTERN and GLOBAL. Without an
// object file each of them only reports that it needs one.
#include <string_view>

namespace kesta {

struct DirectiveContext;

void CodeDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void IdataDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void IdataAcsDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void UdataDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void UdataAcsDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void UdataOvrDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void UdataShrDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void AccessOvrDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

void ExternDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void GlobalDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
