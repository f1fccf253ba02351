/*
 * Records the first definition of each global when constructed, then turns symbol entries into
 * placed addresses on request. A label goes straight through the placement of its own section, an
 * external first through the map by name. The modules and the placement are held by reference, so
 * they must outlive the object and keep their indexes.
 */
#include "link/link_symbols.hpp"

#include "link/link_report.hpp"

namespace kesta {

bool IsDefinedLabel(const ModuleSymbol& symbol) {
  // Section numbers count from one; zero and negative numbers name no section.
  return !symbol.auxiliary && symbol.section > 0 &&
         (symbol.storageClass == kStorageExternal || symbol.storageClass == kStorageStatic ||
          symbol.storageClass == kStorageLabel || symbol.storageClass == kStorageSection);
}

LinkSymbols::LinkSymbols(const std::vector<LinkModule>& modules, const Placement& placement, LinkReport& report)
    : modules_(modules), placement_(placement) {
  for (std::size_t m = 0; m < modules.size(); ++m) {
    const std::vector<ModuleSymbol>& symbols = modules[m].object.symbols;
    for (uint32_t entry = 0; entry < symbols.size(); ++entry) {
      const ModuleSymbol& symbol = symbols[entry];
      if (symbol.auxiliary || symbol.storageClass != kStorageExternal || symbol.section <= 0) continue;
      // try_emplace keeps the first definition; a later one is only reported.
      const auto [found, fresh] = globals_.try_emplace(symbol.name, SymbolHome{m, entry});
      if (!fresh)
        report.Error(modules[m].fileName,
                     "symbol " + symbol.name + " is defined here and in " + modules[found->second.module].fileName);
    }
  }
}

int32_t LinkSymbols::DefinedAddress(std::size_t module, const ModuleSymbol& symbol) const {
  // Callers must pass a symbol with a positive section number, as the index is not checked here.
  const auto index = static_cast<std::size_t>(symbol.section - 1);
  const ModuleSection& section = modules_[module].object.sections[index];
  // Entries keep the low 16 bits of a value: the distance into the section is taken in 16 bits.
  const uint32_t offset = (symbol.value - section.address) & 0xFFFF;
  return static_cast<int32_t>(placement_[module][index].base + offset);
}

bool LinkSymbols::IsExternal(std::size_t module, uint32_t entry) const {
  const std::vector<ModuleSymbol>& symbols = modules_[module].object.symbols;
  return entry < symbols.size() && !symbols[entry].auxiliary && symbols[entry].section == 0 &&
         symbols[entry].storageClass == kStorageExternal;
}

std::optional<int32_t> LinkSymbols::Address(std::size_t module, uint32_t entry) const {
  const std::vector<ModuleSymbol>& symbols = modules_[module].object.symbols;
  if (entry >= symbols.size()) return std::nullopt;
  const ModuleSymbol& symbol = symbols[entry];
  // Tried before the globals, so a module's own label wins over an equal name elsewhere.
  if (IsDefinedLabel(symbol)) return DefinedAddress(module, symbol);
  if (!IsExternal(module, entry)) return std::nullopt;
  const auto found = globals_.find(symbol.name);
  if (found == globals_.end()) return std::nullopt;
  const SymbolHome& home = found->second;
  return DefinedAddress(home.module, modules_[home.module].object.symbols[home.entry]);
}

}  // namespace kesta
