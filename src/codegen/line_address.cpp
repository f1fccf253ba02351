/*
 * Hands the processor's addressing mode to the listing and the symbol table, so both express the
 * address in one unit.
 */
#include "codegen/line_address.hpp"

#include "codegen/codegen_context.hpp"

namespace kesta {

void PutLocation(Listing& listing, const ProcessorSettings& processor) {
  listing.PutLocation(processor.addressingMode);
}

void DefineLineLabel(SymbolTable& symbols, const ProcessorSettings& processor, std::string_view label) {
  if (!label.empty()) symbols.DefineLabel(label, processor.addressingMode);
}

}  // namespace kesta
