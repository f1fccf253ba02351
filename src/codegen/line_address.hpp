#pragma once
// The address of the current line, in the processor's unit: shown in the listing's location
// field and given to the line's label.
#include <string_view>

namespace kesta {

struct CodegenContext;

void PutLocation(CodegenContext& a);
// Defines the label (when there is one) at the location counter.
void DefineLineLabel(CodegenContext& a, std::string_view label);

}  // namespace kesta
