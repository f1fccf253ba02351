#pragma once
// Where every section goes: absolute sections at their address, overlay sections of one name
// at one shared place, and the others first-fit, largest first, into the regions their kind
// takes, never across a region's end; code that selects its pages itself (PAGESEL, the long
// jumps) may run on into the next code page.
#include <cstdint>
#include <string>
#include <vector>

#include "link/link_module.hpp"
#include "link/link_script.hpp"

namespace kesta {

class LinkReport;

struct SectionPlace {
  uint32_t base = 0;   // in the section's address unit
  std::string region;  // empty for an empty section
};

// [module][section]
using Placement = std::vector<std::vector<SectionPlace>>;

Placement PlaceSections(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
                        const std::vector<MemoryRegion>& regions, const std::vector<SectionPin>& pins,
                        LinkReport& report);

}  // namespace kesta
