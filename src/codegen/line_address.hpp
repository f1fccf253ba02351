#pragma once
// The address of the current line, in the processor's unit: shown in the listing's location
// field and given to the line's label.
#include <string_view>

namespace kesta {

class Listing;
struct ProcessorSettings;
class SymbolTable;

void PutLocation(Listing& listing, const ProcessorSettings& processor);
// Defines the label (when there is one) at the location counter.
void DefineLineLabel(SymbolTable& symbols, const ProcessorSettings& processor, std::string_view label);

}  // namespace kesta
