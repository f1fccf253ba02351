#pragma once
// The directives of object modules: the section openers, EXTERN and GLOBAL. Without an
// object file each of them only reports that it needs one.
#include <string_view>

namespace kesta {

struct Assembly;

void CodeDirective(Assembly& a, std::string_view label, std::string_view operands);
void IdataDirective(Assembly& a, std::string_view label, std::string_view operands);
void IdataAcsDirective(Assembly& a, std::string_view label, std::string_view operands);
void UdataDirective(Assembly& a, std::string_view label, std::string_view operands);
void UdataAcsDirective(Assembly& a, std::string_view label, std::string_view operands);
void UdataOvrDirective(Assembly& a, std::string_view label, std::string_view operands);
void UdataShrDirective(Assembly& a, std::string_view label, std::string_view operands);
void AccessOvrDirective(Assembly& a, std::string_view label, std::string_view operands);

void ExternDirective(Assembly& a, std::string_view label, std::string_view operands);
void GlobalDirective(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
