/*
 * Writes the closing parts of the listing: the symbol table, the memory usage map and the
 * diagnostic counts. Each part sets the trailer line flags and its own column headers before it
 * asks for page room, so that a page begun there carries the right headings. The first two return
 * without output when the listing has them switched off; the counts are written regardless and end
 * with a form feed. The memory map draws its rows from a page walk supplied by the caller and adds
 * up the used count while it formats them.
 */
#include "output/listing_trailer.hpp"

#include "base/text_helpers.hpp"

namespace kesta {
namespace {

constexpr std::size_t kSymbolNameWidth = 34;
constexpr std::string_view kMemoryMapHeading = "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)";
constexpr int kMarkGroups = 4;
constexpr int kMarksPerGroup = 16;
constexpr uint32_t kPageBytes = 0x10000;

// Pads on the right only: text as wide as the column or wider comes back whole, with no space
// added.
std::string PaddedTo(std::string_view text, std::size_t width) {
  std::string padded{text};
  if (padded.size() < width) padded.resize(width, ' ');
  return padded;
}

// Right-aligns to five columns, so 42 gets three leading spaces; a longer number keeps all its
// digits and widens the line.
std::string Field5(long long value) {
  std::string digits = std::to_string(value);
  if (digits.size() < 5) digits.insert(0, 5 - digits.size(), ' ');
  return digits;
}

std::string_view UnitWords(AddressingMode addressingMode) {
  switch (addressingMode) {
    case AddressingMode::Word: return "Program Memory Words ";
    case AddressingMode::Byte: return "Program Memory Bytes ";
    default: return "Memory Bytes ";
  }
}

// One row of marks; adds to used the marks at or below the last program address.
std::string MapRow(uint16_t page, uint32_t rowStart, const UsedMap& map, const MemoryMapTarget& target,
                   uint32_t& used) {
  const bool words = target.addressingMode == AddressingMode::Word;
  // Word rows show the word address across pages: page 1 with rowStart 0x100 gives 0x10100 >> 1 =
  // 0x8080. Byte rows show only the address within the page.
  std::string row = words ? Hex4((page * kPageBytes + rowStart) >> 1) : Hex4(rowStart);
  row += " :";
  for (int group = 0; group < kMarkGroups; ++group) {
    row += ' ';
    for (int j = 0; j < kMarksPerGroup; ++j) {
      const uint32_t position = static_cast<uint32_t>(kMarksPerGroup * group + j);
      // A row has 64 marks. In word mode each stands for two bytes and is looked up by the even
      // one, so the last mark of a row tests rowStart + 126.
      const uint32_t byteAddress = words ? rowStart + 2 * position : rowStart + position;
      const bool marked = map.IsUsed(byteAddress);
      row += marked ? 'X' : '-';
      // The whole address decides: configuration bytes of a byte-addressed core lie on a page
      // of their own and are no program memory, however low their address within it.
      const uint32_t wholeAddress = page * kPageBytes + byteAddress;
      const uint32_t counted = words ? wholeAddress >> 1 : wholeAddress;
      // A used address above the last program address still shows its X but stays out of the
      // total.
      if (marked && counted <= target.lastProgramAddress) ++used;
    }
  }
  return row;
}

}  // namespace

void ListSymbolTable(Listing& listing, const SymbolTable& symbols, const DefineTextLookup& defineText) {
  if (!listing.SymbolTableListed()) return;
  listing.SetLineFlags(kLineFlagsTrailer);
  listing.SetColumnHeaders("SYMBOL TABLE", PaddedTo("  LABEL", kSymbolNameWidth) + "  VALUE ");
  listing.StartPage(0);
  symbols.ForEach([&](const SymbolEntry& symbol) {
    std::string line = PaddedTo(symbol.name, kSymbolNameWidth);
    if (IsMacroKind(symbol.kind)) {
      // Macro kinds list their replacement text in place of a value; without a lookup function the
      // name stands alone.
      if (defineText) line += defineText(symbol.name);
    } else {
      line += Hex8(static_cast<uint32_t>(symbol.value));
    }
    listing.ListText(line);
  });
}

void ListMemoryMap(Listing& listing, const MemoryMapTarget& target, const UsedPageWalk& pages) {
  if (!listing.MemoryMapListed()) return;
  listing.SetLineFlags(kLineFlagsTrailer);
  // Bytes covered by one row: 64 marks of two bytes or of one. It must match the step MapRow uses,
  // or rows would overlap or leave gaps.
  const uint32_t rowWidth = target.addressingMode == AddressingMode::Word ? 128 : 64;

  listing.SetColumnHeaders(kMemoryMapHeading, {});
  // When no new page is started, the heading has not come with the page's column headers and is
  // written into the running page instead.
  if (!listing.StartPage(13)) {
    listing.ListBlank();
    listing.ListBlank();
    listing.ListText(kMemoryMapHeading);
    listing.ListBlank();
  }

  // Runs on across all pages of the walk, since MapRow adds to it by reference.
  uint32_t used = 0;
  if (pages) {
    pages([&](uint16_t page, const UsedMap& map) {
      for (uint32_t rowStart = 0; rowStart < kPageBytes; rowStart += rowWidth) {
        if (!map.AnyUsed(rowStart, rowWidth)) continue;
        listing.StartPage(8);
        listing.ListText(MapRow(page, rowStart, map, target, used));
      }
    });
  }

  listing.ListBlank();
  listing.ListText("All other memory blocks unused.");
  listing.ListBlank();
  const std::string_view unit = UnitWords(target.addressingMode);
  listing.ListText(std::string(unit) + "Used: " + Field5(used));
  if (!target.sixteenBitCore) {
    // The last address is inclusive, hence the + 1: with 1023 as last address and 24 used, 1000
    // are free. The signed 64-bit type keeps the sum from wrapping.
    listing.ListText(std::string(unit) +
                     "Free: " + Field5(static_cast<long long>(target.lastProgramAddress) - used + 1));
  }
  listing.ListBlank();
  listing.AddLinesOnPage(2);
}

void ListDiagnosticCounts(Listing& listing, const DiagnosticCounts& counts) {
  listing.SetLineFlags(kLineFlagsTrailer);
  listing.SetColumnHeaders({}, {});
  listing.ListBlank();
  listing.StartPage(4);
  listing.ListText("Errors   : " + Field5(counts.errors));
  listing.ListText("Warnings : " + Field5(counts.warnings) + " reported, " + Field5(counts.warningsSuppressed) +
                   " suppressed");
  listing.ListText("Messages : " + Field5(counts.messages) + " reported, " + Field5(counts.messagesSuppressed) +
                   " suppressed");
  listing.ListBlank();
  listing.ListRaw("\f");
}

}  // namespace kesta
