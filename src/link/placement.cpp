/*
 * Gives sections their base address and region name. Sections are first gathered into items, with
 * overlay sections of one name sharing an item; absolute items then claim their fixed addresses,
 * and the rest are fitted around them, largest first. Two occupancy lists, one for code and one
 * for data, show what is taken and reveal overlaps. An item that cannot be placed is reported and
 * keeps its initial place, the section's own address with no region name, while the remaining
 * items are still processed.
 */
#include "link/placement.hpp"

#include <algorithm>
#include <map>
#include <optional>

#include "link/link_report.hpp"
#include "processor/processor.hpp"

namespace kesta {
namespace {

struct Member {
  std::size_t module = 0;
  std::size_t section = 0;
};

// One thing to place: a section, or every overlay section of one name.
struct Item {
  // Holds at least one member once collected; the code that places and describes items reads the
  // front without a test.
  std::vector<Member> members;
  bool code = false;
  bool absolute = false;
  uint32_t address = 0;
  // The size in the section's address unit; for an overlay it is that of the largest member.
  uint32_t units = 0;
  uint32_t flags = 0;
  bool crossesPages = false;
};

struct Interval {
  uint32_t first = 0;
  uint32_t last = 0;
  // Points into the placer's item list, which must not grow or be reordered once placing has
  // begun.
  const Item* item = nullptr;
};

class Space {
 public:
  // Both ends are inclusive, so two intervals meet when each starts no later than the other ends.
  // The list is unsorted, and the result is the first conflict recorded, not the lowest one.
  const Interval* Overlap(uint32_t first, uint32_t last) const {
    for (const Interval& used : used_)
      if (used.first <= last && first <= used.last) return &used;
    return nullptr;
  }
  void Use(uint32_t first, uint32_t last, const Item* item) { used_.push_back({first, last, item}); }
  // The lowest start in [first, last] where size units are free.
  std::optional<uint32_t> FirstFit(uint32_t first, uint32_t last, uint32_t size) const {
    // The position is 64 bits wide so that neither the end of a trial nor the step past an
    // interval can wrap at the top of the address space. The size must not be zero; empty items
    // are removed before this is called.
    uint64_t at = first;
    while (at + size - 1 <= last) {
      const Interval* used = Overlap(static_cast<uint32_t>(at), static_cast<uint32_t>(at + size - 1));
      if (used == nullptr) return static_cast<uint32_t>(at);
      // Any start up to the end of the conflicting interval would hit it again, so jumping past it
      // skips no free place. For four units from 0x20 with 0x22 to 0x27 in use, the next trial is
      // at 0x28.
      at = uint64_t{used->last} + 1;
    }
    return std::nullopt;
  }

 private:
  std::vector<Interval> used_;
};

bool UsesLongForms(const ModuleSection& section) {
  return std::any_of(section.relocations.begin(), section.relocations.end(), [](const ModuleRelocation& r) {
    return r.kind == static_cast<uint16_t>(RelocationKind::PageBits) ||
           r.kind == static_cast<uint16_t>(RelocationKind::PageSelectViaW);
  });
}

// The access flag is tested first, so a section with both flags goes to the access bank.
RegionKind DataRegionKind(uint32_t flags) {
  if ((flags & kSectionAccess) != 0) return RegionKind::AccessBank;
  if ((flags & kSectionShared) != 0) return RegionKind::ShareBank;
  return RegionKind::DataBank;
}

class Placer {
 public:
  Placer(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
         const std::vector<MemoryRegion>& regions, const std::vector<SectionPin>& pins, LinkReport& report)
      : modules_(modules), processor_(processor), regions_(regions), pins_(pins), report_(report) {
    // The placer sorts its own copy of the regions. Windows needs ascending order to recognise
    // neighbours, and candidates are tried from the lowest address up.
    std::sort(regions_.begin(), regions_.end(),
              [](const MemoryRegion& a, const MemoryRegion& b) { return a.start < b.start; });
    // The result gets its full shape before any placing, because Record writes by index. Sections
    // that are never recorded, such as empty ones, keep the base set here.
    placement_.resize(modules.size());
    for (std::size_t m = 0; m < modules.size(); ++m) {
      placement_[m].resize(modules[m].object.sections.size());
      for (std::size_t s = 0; s < modules[m].object.sections.size(); ++s)
        placement_[m][s].base = modules[m].object.sections[s].address;
    }
  }

  Placement Run() {
    CollectItems();
    // Absolute items go first because they cannot give way; a movable item placed earlier could
    // occupy their address.
    for (Item& item : items_)
      if (item.absolute) PlaceAbsolute(item);
    std::vector<Item*> movable;
    for (Item& item : items_)
      if (!item.absolute) movable.push_back(&item);
    // The stable sort keeps items of equal size in module and section order, so the same input
    // gives the same layout.
    std::stable_sort(movable.begin(), movable.end(), [](const Item* a, const Item* b) { return a->units > b->units; });
    for (Item* item : movable) PlaceMovable(*item);
    return std::move(placement_);
  }

 private:
  const ModuleSection& SectionOf(const Member& member) const {
    return modules_[member.module].object.sections[member.section];
  }
  std::string Describe(const Item& item) const {
    const Member& first = item.members.front();
    return "section " + SectionOf(first).name + " (" + modules_[first.module].fileName + ")";
  }

  void CollectItems() {
    // Maps an overlay name to an index, not a pointer, since the item list may reallocate while it
    // is being filled.
    std::map<std::string, std::size_t> overlays;
    for (std::size_t m = 0; m < modules_.size(); ++m) {
      const auto& sections = modules_[m].object.sections;
      for (std::size_t s = 0; s < sections.size(); ++s) {
        const ModuleSection& section = sections[s];
        const uint32_t units = SectionUnits(processor_, section);
        // An overlay section joins its item even when empty, because a later one of the same name
        // may have a size. Overlays that stay empty are erased after the loops.
        if (IsOverlaySection(section)) {
          const auto [found, fresh] = overlays.try_emplace(section.name, items_.size());
          if (fresh) items_.push_back(NewItem(section, units));
          Join(items_[found->second], Member{m, s}, section, units);
          continue;
        }
        if (units == 0) continue;
        items_.push_back(NewItem(section, units));
        items_.back().members.push_back(Member{m, s});
      }
    }
    std::erase_if(items_, [](const Item& item) { return item.units == 0; });
  }

  Item NewItem(const ModuleSection& section, uint32_t units) const {
    Item item;
    item.code = IsCodeSection(section);
    item.absolute = IsAbsoluteSection(section);
    item.address = section.address;
    item.units = units;
    item.flags = section.flags;
    item.crossesPages = UsesLongForms(section);
    return item;
  }

  void Join(Item& item, const Member& member, const ModuleSection& section, uint32_t units) {
    if (!item.members.empty()) {
      const ModuleSection& first = SectionOf(item.members.front());
      if (IsAbsoluteSection(section) != item.absolute || (item.absolute && section.address != item.address))
        report_.Error(modules_[member.module].fileName, "overlay section " + section.name + " is placed at " +
                                                            AddressText(section.address) + " here and at " +
                                                            AddressText(item.address) + " in " +
                                                            modules_[item.members.front().module].fileName);
      if (section.flags != first.flags)
        report_.Error(modules_[member.module].fileName, "overlay section " + section.name +
                                                            " has other attributes than in " +
                                                            modules_[item.members.front().module].fileName);
    }
    // A mismatch is reported but the member still joins, and the first section's address and flags
    // stay in force. Members lie on top of each other, so sizes of 4 and 10 units make an item of
    // 10, not 14.
    item.members.push_back(member);
    item.units = std::max(item.units, units);
  }

  Space& SpaceOf(const Item& item) { return item.code ? code_ : data_; }

  void Record(const Item& item, uint32_t base, std::string_view region) {
    for (const Member& member : item.members) placement_[member.module][member.section] = {base, std::string(region)};
  }

  // Code and data addresses overlap as numbers, so the kind must match as well as the range. An
  // item that runs on into another page is named after the region where it starts.
  std::string RegionAt(const Item& item, uint32_t base) const {
    for (const MemoryRegion& region : regions_)
      if (IsCodeRegion(region.kind) == item.code && region.start <= base && base <= region.end) return region.name;
    return "(absolute)";
  }

  void PlaceAbsolute(const Item& item) {
    // The end is computed in 64 bits so that a section reaching past the 32-bit limit cannot wrap
    // and appear to lie inside. Only the value used for the occupancy list is clamped.
    const uint64_t last64 = uint64_t{item.address} + item.units - 1;
    const auto last = static_cast<uint32_t>(std::min<uint64_t>(last64, UINT32_MAX));
    if (item.code) {
      const std::vector<AddressRange> ranges = ProgramAddressRanges(processor_);
      // The whole section must lie in a single range; one that begins in program memory and ends
      // in an adjoining range is refused.
      const bool inside = std::any_of(ranges.begin(), ranges.end(), [&](const AddressRange& range) {
        return range.first <= item.address && last64 <= range.last;
      });
      if (!inside) {
        report_.Error(modules_[item.members.front().module].fileName,
                      Describe(item) + " at " + AddressText(item.address) + " lies outside program memory");
        return;
      }
    }
    // The address reported is the first one both sections claim. The rejected item is not entered
    // as used, so it causes no further conflicts.
    if (const Interval* used = SpaceOf(item).Overlap(item.address, last)) {
      report_.Error(modules_[item.members.front().module].fileName,
                    Describe(item) + " overlaps " + Describe(*used->item) + " at " +
                        AddressText(std::max(item.address, used->first)));
      return;
    }
    SpaceOf(item).Use(item.address, last, &item);
    Record(item, item.address, RegionAt(item, item.address));
  }

  // Which regions may take the item, in address order; a pin names one.
  std::vector<const MemoryRegion*> Candidates(const Item& item) const {
    const std::string& name = SectionOf(item.members.front()).name;
    std::vector<const MemoryRegion*> candidates;
    // The first pin for the name decides, even if it yields no region, in which case PlaceMovable
    // reports that the item does not fit. A pin can reach protected regions, and for data it
    // ignores the bank kind.
    for (const SectionPin& pin : pins_) {
      if (pin.section != name) continue;
      for (const MemoryRegion& region : regions_)
        if (region.name == pin.region && IsCodeRegion(region.kind) == item.code) candidates.push_back(&region);
      return candidates;
    }
    for (const MemoryRegion& region : regions_) {
      if (region.isProtected) continue;
      if (item.code ? IsCodeRegion(region.kind) : region.kind == DataRegionKind(item.flags))
        candidates.push_back(&region);
    }
    return candidates;
  }

  // Adjacent code regions joined, for code that selects its own pages.
  static std::vector<AddressRange> Windows(const std::vector<const MemoryRegion*>& candidates, bool join) {
    std::vector<AddressRange> windows;
    for (const MemoryRegion* region : candidates) {
      // Pages 0x000 to 0x7FF and 0x800 to 0xFFF become one window from 0x000 to 0xFFF. A gap, or a
      // region left out of the candidates, starts a new window.
      if (join && !windows.empty() && uint64_t{windows.back().last} + 1 == region->start)
        windows.back().last = region->end;
      else
        windows.push_back({region->start, region->end});
    }
    return windows;
  }

  void PlaceMovable(const Item& item) {
    const std::vector<const MemoryRegion*> candidates = Candidates(item);
    for (const AddressRange& window : Windows(candidates, item.code && item.crossesPages)) {
      if (const std::optional<uint32_t> base = SpaceOf(item).FirstFit(window.first, window.last, item.units)) {
        SpaceOf(item).Use(*base, *base + item.units - 1, &item);
        Record(item, *base, RegionAt(item, *base));
        return;
      }
    }
    const std::string unit = item.code && processor_.WordAddressed() ? " words" : " bytes";
    report_.Error(modules_[item.members.front().module].fileName,
                  Describe(item) + " of " + std::to_string(item.units) + unit + " fits no region");
  }

  const std::vector<LinkModule>& modules_;
  const ProcessorSettings& processor_;
  std::vector<MemoryRegion> regions_;
  const std::vector<SectionPin>& pins_;
  LinkReport& report_;
  std::vector<Item> items_;
  // Code and data are tracked apart because the same number names different memory in each.
  Space code_;
  Space data_;
  Placement placement_;
};

}  // namespace

Placement PlaceSections(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
                        const std::vector<MemoryRegion>& regions, const std::vector<SectionPin>& pins,
                        LinkReport& report) {
  return Placer(modules, processor, regions, pins, report).Run();
}

}  // namespace kesta
