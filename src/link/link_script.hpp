#pragma once
// The linker script: one statement a line, "#" starts a comment.
//   CODEPAGE|DATABANK|SHAREBANK|ACCESSBANK NAME=n START=a END=b [PROTECTED]
//   SECTION NAME=s REGION=n
// Keywords in any letter case; numbers in decimal or with 0x. The regions replace the
// processor's default regions; SECTION pins every section of that name to the region.
#include <string>
#include <string_view>
#include <vector>

#include "link/memory_regions.hpp"

namespace kesta {

class LinkReport;

struct SectionPin {
  std::string section;
  std::string region;
};

struct LinkScript {
  std::vector<MemoryRegion> regions;
  std::vector<SectionPin> pins;
};

// Errors name the script and the line ("FILE:LINE"); the result is only whole without them.
LinkScript ParseLinkScript(std::string_view fileName, std::string_view text, LinkReport& report);

}  // namespace kesta
