#pragma once
// The end of the listing: symbol table, memory usage map, diagnostic counts, form feed.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "diag/diagnostics.hpp"
#include "diag/listing.hpp"
#include "processor/memory_maps.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {

// What the memory usage map needs to know of the processor.
struct MemoryMapTarget {
  AddressingMode addressingMode = AddressingMode::Word;
  bool sixteenBitCore = false;  // the two 16-bit cores show no free count
  uint32_t lastProgramAddress = 0;
};

// Calls visit for each 64 KB page of the program memory image, in the order of the image's
// page chain, with the page's used addresses.
using UsedPageVisitor = std::function<void(uint16_t page, const UsedMap& used)>;
using UsedPageWalk = std::function<void(const UsedPageVisitor& visit)>;

// Replacement text of the #define of a name; empty when there is none.
using DefineTextLookup = std::function<std::string(std::string_view name)>;

void ListSymbolTable(Listing& listing, const SymbolTable& symbols, const DefineTextLookup& defineText);
void ListMemoryMap(Listing& listing, const MemoryMapTarget& target, const UsedPageWalk& pages);
void ListDiagnosticCounts(Listing& listing, const DiagnosticCounts& counts);

}  // namespace kesta
