/*
 * Formats addresses and converts section sizes into the units of their memory.
 */
#include "link/link_module.hpp"

#include "base/text_helpers.hpp"
#include "processor/processor.hpp"

namespace kesta {

std::string AddressText(uint32_t address) { return "0x" + (address > 0xFFFF ? Hex8(address) : Hex4(address)); }

uint32_t SectionUnits(const ProcessorSettings& processor, const ModuleSection& section) {
  // An odd byte count rounds up: 5 bytes fill 3 words.
  if (IsCodeSection(section) && processor.WordAddressed()) return (section.size + 1) / 2;
  return section.size;
}

}  // namespace kesta
