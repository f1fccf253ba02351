/*
 * Derives a processor's default memory layout from its settings, as named regions for sections
 * that can move and as plain address ranges for absolute program sections. DefaultRegions lists
 * the code pages first and the data regions after them, both through Add, which drops empty
 * ranges. The data layout is chosen by core, since each core divides its registers between banks
 * and common areas differently. Every end is inclusive, which is why sizes become ends by
 * subtracting one.
 */
#include "link/memory_regions.hpp"

#include "codegen/selection_sequences.hpp"
#include "processor/processor.hpp"

namespace kesta {
namespace {

constexpr uint32_t kEnhancedIdFirst = 0x200000;
constexpr uint32_t kEnhancedConfigFirst = 0x300000;
constexpr uint32_t kEnhancedConfigBytes = 16;
constexpr uint32_t kIdWords = 4;

// A start above the end means an empty range and adds nothing, so callers can pass computed bounds
// untested. Equal bounds still give a region of one address.
void Add(std::vector<MemoryRegion>& regions, std::string name, RegionKind kind, uint32_t start, uint32_t end) {
  if (start <= end) regions.push_back(MemoryRegion{std::move(name), kind, start, end, false});
}

std::string Numbered(std::string_view prefix, uint32_t n) { return std::string(prefix) + std::to_string(n); }

void AddCodePages(std::vector<MemoryRegion>& regions, const ProcessorSettings& p) {
  const uint32_t pages = ProgramPages(p);
  if (pages <= 1) {
    Add(regions, "program", RegionKind::CodePage, 0, p.lastProgramAddress);
    return;
  }
  // The last address is inclusive, hence the plus one. With a last address of 0x7FF and four
  // pages, a page holds 0x200 addresses and page1 runs from 0x200 to 0x3FF.
  const uint32_t pageSize = (p.lastProgramAddress + 1) / pages;
  for (uint32_t page = 0; page < pages; ++page)
    Add(regions, Numbered("page", page), RegionKind::CodePage, page * pageSize, page * pageSize + pageSize - 1);
}

// Banks of the same layout: registers from first to last of each bank.
void AddBanks(std::vector<MemoryRegion>& regions, uint32_t banks, uint32_t bankSize, uint32_t first, uint32_t last) {
  // With a bank size of 0x80 and registers 0x20 to 0x6F, gpr2 runs from 0x120 to 0x16F.
  for (uint32_t bank = 0; bank < banks; ++bank)
    Add(regions, Numbered("gpr", bank), RegionKind::DataBank, bank * bankSize + first, bank * bankSize + last);
}

void AddDataRegions(std::vector<MemoryRegion>& regions, const ProcessorSettings& p) {
  switch (p.core) {
    case CoreKind::Core12:
      // Above the special registers; with more banks the low half of each bank is shared.
      if (p.banks <= 1) {
        Add(regions, "gpr0", RegionKind::DataBank, 0x08, p.registerLimit);
        return;
      }
      Add(regions, "shared", RegionKind::ShareBank, 0x08, 0x0F);
      AddBanks(regions, p.banks, 0x20, 0x10, 0x1F);
      return;
    case CoreKind::Core14:
      // The top sixteen registers of a full bank are common to every bank.
      if (p.registerLimit == 0x7F && p.banks > 1) {
        // The shared registers are listed once, at their bank 0 addresses, and the banks below
        // stop at 0x6F so that no address falls into two regions.
        Add(regions, "shared", RegionKind::ShareBank, 0x70, 0x7F);
        AddBanks(regions, p.banks, 0x80, 0x20, 0x6F);
        return;
      }
      AddBanks(regions, p.banks, 0x80, 0x20, p.registerLimit);
      return;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier:
      Add(regions, "shared", RegionKind::ShareBank, 0x1A, 0x1F);
      AddBanks(regions, p.banks, 0x100, 0x20, 0xFF);
      return;
    case CoreKind::Enhanced16: {
      // Bank 0 is split in two here: a split of 0x5F gives access 0x00 to 0x5F and gpr0 0x60 to
      // 0xFF.
      Add(regions, "access", RegionKind::AccessBank, 0, p.accessBankSplit);
      Add(regions, "gpr0", RegionKind::DataBank, p.accessBankSplit + 1, 0xFF);
      for (uint32_t bank = 1; bank + 1 < p.banks; ++bank)
        Add(regions, Numbered("gpr", bank), RegionKind::DataBank, bank * 0x100, bank * 0x100 + 0xFF);
      // The last bank is left out of the loop because it ends just below the special function
      // registers. If those begin at the bank's first address, the range is empty and Add drops
      // it.
      const uint32_t last = (p.banks - 1u) * 0x100;
      Add(regions, Numbered("gpr", p.banks - 1u), RegionKind::DataBank, last, p.accessSfrStart - 1);
      return;
    }
    default: return;
  }
}

}  // namespace

std::string_view RegionKindName(RegionKind kind) {
  switch (kind) {
    case RegionKind::CodePage: return "CODEPAGE";
    case RegionKind::DataBank: return "DATABANK";
    case RegionKind::ShareBank: return "SHAREBANK";
    case RegionKind::AccessBank: return "ACCESSBANK";
  }
  return {};
}

bool IsCodeRegion(RegionKind kind) { return kind == RegionKind::CodePage; }

std::vector<MemoryRegion> DefaultRegions(const ProcessorSettings& processor) {
  std::vector<MemoryRegion> regions;
  AddCodePages(regions, processor);
  AddDataRegions(regions, processor);
  return regions;
}

std::vector<AddressRange> ProgramAddressRanges(const ProcessorSettings& p) {
  std::vector<AddressRange> ranges{{0, p.lastProgramAddress}};
  switch (p.core) {
    case CoreKind::Core12:
      ranges.push_back({p.lastProgramAddress + 1, p.lastProgramAddress + kIdWords});
      ranges.push_back({0xFFF, 0xFFF});
      break;
    case CoreKind::Core14:
      ranges.push_back({0x2000, 0x2000 + kIdWords - 1});
      ranges.push_back({0x2007, 0x2007});
      break;
    case CoreKind::Enhanced16:
      ranges.push_back({kEnhancedIdFirst, kEnhancedIdFirst + 7});
      ranges.push_back({kEnhancedConfigFirst, kEnhancedConfigFirst + kEnhancedConfigBytes - 1});
      break;
    default: break;
  }
  // The EEPROM size is stored minus one, so adding it to the base gives the inclusive last address
  // directly.
  if (p.HasEeprom()) ranges.push_back({kEepromWordBase, kEepromWordBase + p.eepromSizeMinusOne});
  return ranges;
}

}  // namespace kesta
