#include "driver/assembly.hpp"

namespace kesta {

void ProcessLine(Assembly& a, const std::string& listingLine, const std::string&) {
  a.listing.ClearCodeField();
  a.listing.ListSourceLine(listingLine);
}

}  // namespace kesta
