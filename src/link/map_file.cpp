/*
 * Renders a linked program as text in three tables: sections, global symbols and memory use.
 * Sections follow module order, globals the name order of their map, and regions the order in
 * which they were given. The use of each region is counted afresh from the placed sections, so it
 * also includes a section that merely reaches into the region. Nothing in the program is changed.
 */
#include "link/map_file.hpp"

#include <algorithm>

#include "processor/processor.hpp"

namespace kesta {
namespace {

// Longer text is not cut; the added blank still separates it from the next cell.
std::string Column(std::string_view text, std::size_t width) {
  std::string cell{text};
  if (cell.size() < width) cell.resize(width, ' ');
  return cell + " ";
}

// The order of the tests decides for sections with several flags: initialised data that is also
// overlay shows as "idata".
std::string_view SectionKind(const ModuleSection& section) {
  if (IsCodeSection(section)) return "code";
  if ((section.flags & kSectionInitialisedData) != 0) return "idata";
  if (IsOverlaySection(section)) return "overlay";
  return "udata";
}

// Units of a region a section of that memory covers.
uint32_t UsedIn(const LinkedProgram& program, const MemoryRegion& region) {
  std::vector<std::pair<uint32_t, uint32_t>> spans;
  for (std::size_t m = 0; m < program.modules.size(); ++m) {
    const auto& sections = program.modules[m].object.sections;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      // Code and data addresses are separate, so equal numbers in the two memories do not overlap.
      if (IsCodeSection(sections[s]) != IsCodeRegion(region.kind)) continue;
      const uint32_t units = SectionUnits(program.processor, sections[s]);
      // An empty section has no last unit; taking one off its base would give a false span or wrap
      // below zero.
      if (units == 0) continue;
      // Clips the section to the region. One that lies wholly outside ends up with first above
      // last and is dropped.
      const uint32_t first = std::max(program.placement[m][s].base, region.start);
      const uint32_t last = std::min(program.placement[m][s].base + units - 1, region.end);
      if (first <= last) spans.emplace_back(first, last);
    }
  }
  // Overlay sections share their room: count each unit once.
  std::sort(spans.begin(), spans.end());
  // Spans 0x20 to 0x2F and 0x28 to 0x37 count as 24: the first adds 16 and moves next to 0x30, the
  // second adds only the 8 units from there on.
  uint32_t used = 0;
  // Kept in 64 bits so that one past 0xFFFFFFFF does not wrap to zero.
  uint64_t next = 0;
  for (const auto& [first, last] : spans) {
    const uint64_t from = std::max<uint64_t>(first, next);
    if (from <= last) used += static_cast<uint32_t>(last - from + 1);
    next = std::max<uint64_t>(next, uint64_t{last} + 1);
  }
  return used;
}

}  // namespace

std::string MapFileText(const LinkedProgram& program, std::string_view hexName) {
  std::string text = "KESTA linker map of " + std::string(hexName) + ", processor " +
                     std::string(program.processorName) + "\n\nSections\n";
  text += Column("Section", 24) + Column("Module", 20) + Column("Region", 12) + Column("Address", 10) +
          Column("Size", 10) + "Kind\n";
  for (std::size_t m = 0; m < program.modules.size(); ++m) {
    const auto& sections = program.modules[m].object.sections;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      const ModuleSection& section = sections[s];
      const SectionPlace& place = program.placement[m][s];
      text += Column(section.name, 24) + Column(program.modules[m].fileName, 20) +
              Column(place.region.empty() ? "-" : place.region, 12) + Column(AddressText(place.base), 10) +
              Column(AddressText(SectionUnits(program.processor, section)), 10) + std::string(SectionKind(section)) +
              "\n";
    }
  }
  text += "\nGlobal symbols\n" + Column("Symbol", 32) + Column("Address", 10) + "Module\n";
  for (const auto& [name, home] : program.symbols.Globals()) {
    // Globals hold only symbols with a positive section number, as DefinedAddress requires.
    const ModuleSymbol& symbol = program.modules[home.module].object.symbols[home.entry];
    text += Column(name, 32) +
            Column(AddressText(static_cast<uint32_t>(program.symbols.DefinedAddress(home.module, symbol))), 10) +
            program.modules[home.module].fileName + "\n";
  }
  // Applies to code regions only; data regions are counted in bytes on every processor.
  const std::string unit = program.processor.WordAddressed() ? "words" : "bytes";
  text += "\nMemory use\n" + Column("Region", 12) + Column("Kind", 11) + Column("Start", 10) + Column("End", 10) +
          Column("Used", 8) + "Size\n";
  for (const MemoryRegion& region : program.regions) {
    const std::string units = IsCodeRegion(region.kind) ? unit : "bytes";
    // The end address belongs to the region, hence the added one: 0x0000 to 0x07FF has size 2048.
    text += Column(region.name, 12) + Column(RegionKindName(region.kind), 11) + Column(AddressText(region.start), 10) +
            Column(AddressText(region.end), 10) + Column(std::to_string(UsedIn(program, region)), 8) +
            std::to_string(region.end - region.start + 1) + " " + units + (region.isProtected ? ", protected" : "") +
            "\n";
  }
  return text;
}

}  // namespace kesta
