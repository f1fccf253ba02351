#pragma once
// One item of a LIST operand list: a keyword such as WRAP, or a key and a value such as C=80.
#include <string_view>

namespace kesta {

struct DirectiveContext;

// item has its blanks removed already; numbers in it are decimal unless prefixed.
void ListOption(DirectiveContext& a, std::string_view item);

}  // namespace kesta
