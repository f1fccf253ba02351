#pragma once
// The map file: every section with its module, region, address and size, every global symbol
// with its address, and the memory each region has in use.
#include <string>
#include <vector>

#include "link/apply_relocations.hpp"

namespace kesta {

struct LinkedProgram {
  const std::vector<LinkModule>& modules;
  const ProcessorSettings& processor;
  std::string_view processorName;
  const std::vector<MemoryRegion>& regions;
  const Placement& placement;
  const LinkSymbols& symbols;
};

std::string MapFileText(const LinkedProgram& program, std::string_view hexName);

}  // namespace kesta
