#include "codegen/line_address.hpp"

#include "driver/assembly.hpp"

namespace kesta {

void PutLocation(Assembly& a) { a.listing.PutLocation(static_cast<uint8_t>(a.processor.addressingMode)); }

void DefineLineLabel(Assembly& a, std::string_view label) {
  if (!label.empty()) a.symbols.DefineLabel(label, a.processor.addressingMode);
}

}  // namespace kesta
