#pragma once
// BCDIRECT: a command character and a text for the symbolic debug file.
#include <string_view>

namespace kesta {

struct OutputContext;

void BcdirectDirective(OutputContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
