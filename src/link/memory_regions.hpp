#pragma once
// The memory a linked program's sections go into: code pages in program memory, and RAM
// banks, shared and access-bank regions in data memory. A section never crosses the end of
// its region. The defaults come from the processor's row; a linker script replaces them.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

struct ProcessorSettings;

enum class RegionKind : uint8_t { CodePage, DataBank, ShareBank, AccessBank };

struct MemoryRegion {
  std::string name;
  RegionKind kind = RegionKind::CodePage;
  uint32_t start = 0;        // program addresses in the core's address unit, data addresses in bytes
  uint32_t end = 0;          // the last address, inclusive
  bool isProtected = false;  // only sections pinned to it go there
};

std::string_view RegionKindName(RegionKind kind);
bool IsCodeRegion(RegionKind kind);

// A page per program page on cores whose jumps reach one page; the GPR part of every bank,
// the shared registers and the access bank as the core lays them out.
std::vector<MemoryRegion> DefaultRegions(const ProcessorSettings& processor);

// Where absolute program-memory sections may lie: program memory, the configuration and ID
// locations and the data EEPROM window, in the core's address unit.
struct AddressRange {
  uint32_t first = 0;
  uint32_t last = 0;
};
std::vector<AddressRange> ProgramAddressRanges(const ProcessorSettings& processor);

}  // namespace kesta
