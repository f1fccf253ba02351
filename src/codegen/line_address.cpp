#include "codegen/line_address.hpp"

#include "codegen/codegen_context.hpp"

namespace kesta {

void PutLocation(CodegenContext& a) { a.listing.PutLocation(static_cast<uint8_t>(a.processor.addressingMode)); }

void DefineLineLabel(CodegenContext& a, std::string_view label) {
  if (!label.empty()) a.symbols.DefineLabel(label, a.processor.addressingMode);
}

}  // namespace kesta
