#pragma once
// The text definitions made by #DEFINE and by the command line, by exact name.
#include <string>
#include <string_view>
#include <vector>

#include "base/string_hash.hpp"

namespace kesta {

struct DefineEntry {
  std::string name;                     // at most 32 characters
  std::vector<std::string> parameters;  // empty for a plain definition
  std::string replacement;              // at most 200 characters
};

class DefineTable {
 public:
  const DefineEntry* Find(std::string_view name) const;
  // False when the name is already defined; the old entry is kept.
  bool Insert(DefineEntry entry);
  // False when the name was not defined.
  bool Remove(std::string_view name);
  void Clear() { entries_.clear(); }
  std::size_t Size() const { return entries_.size(); }

 private:
  NameMap<DefineEntry> entries_;
};

// The replacement text of a definition, empty when the name is not defined.
std::string_view ReplacementOf(const DefineTable& table, std::string_view name);

}  // namespace kesta
