#pragma once
// Symbol resolution: every GLOBAL of every module by name (a name defined twice is an
// error naming both modules), and the address each module's symbol entries stand for once
// the sections are placed.
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "link/placement.hpp"

namespace kesta {

struct SymbolHome {
  std::size_t module = 0;
  uint32_t entry = 0;
};

class LinkSymbols {
 public:
  LinkSymbols(const std::vector<LinkModule>& modules, const Placement& placement, LinkReport& report);

  // The placed address of a symbol entry of a module; nothing for an external that no
  // module defines, or an entry that names no symbol.
  std::optional<int32_t> Address(std::size_t module, uint32_t entry) const;
  // Whether the entry is an external reference (section 0).
  bool IsExternal(std::size_t module, uint32_t entry) const;

  const std::map<std::string, SymbolHome>& Globals() const { return globals_; }
  // An address label or global defined in a section: its placed address.
  int32_t DefinedAddress(std::size_t module, const ModuleSymbol& symbol) const;

 private:
  const std::vector<LinkModule>& modules_;
  const Placement& placement_;
  std::map<std::string, SymbolHome> globals_;
};

bool IsDefinedLabel(const ModuleSymbol& symbol);

}  // namespace kesta
