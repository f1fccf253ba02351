#pragma once
// Every relocation of every section given the placed address of its symbol plus its addend.
// An external that no module defines is reported once, naming the modules that use it.
#include <string>
#include <vector>

#include "link/link_symbols.hpp"

namespace kesta {

// Section contents after relocation, [module][section]; code words low byte first.
using LinkedContents = std::vector<std::vector<std::string>>;

LinkedContents ApplyRelocations(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
                                const Placement& placement, const LinkSymbols& symbols, LinkReport& report);

// The byte address of a code section's first byte in the program memory image.
uint32_t ImageAddress(const ProcessorSettings& processor, uint32_t base);

}  // namespace kesta
