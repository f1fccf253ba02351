/*
 * Keeps definitions in a map under a copy of each entry's own name; the transparent comparison
 * lets lookups use a view without building a string.
 */
#include "source/define_table.hpp"

namespace kesta {

const DefineEntry* DefineTable::Find(std::string_view name) const {
  const auto it = entries_.find(name);
  return it == entries_.end() ? nullptr : &it->second;
}

bool DefineTable::Insert(DefineEntry entry) {
  std::string key = entry.name;
  return entries_.try_emplace(std::move(key), std::move(entry)).second;
}

bool DefineTable::Remove(std::string_view name) {
  const auto it = entries_.find(name);
  if (it == entries_.end()) return false;
  entries_.erase(it);
  return true;
}

// The view points into the entry, so it must not outlive that entry's removal.
std::string_view ReplacementOf(const DefineTable& table, std::string_view name) {
  const DefineEntry* entry = table.Find(name);
  return entry ? std::string_view(entry->replacement) : std::string_view{};
}

}  // namespace kesta
