/*
 * Keeps definitions in a deque and maps each name to its index, so indices and references stay
 * valid while more are added, until Clear.
 */
#include "source/macro_table.hpp"

namespace kesta {

std::size_t MacroTable::Find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? kNone : it->second;
}

std::size_t MacroTable::Add(MacroDefinition definition) {
  const std::size_t index = definitions_.size();
  byName_.emplace(definition.name, index);
  definitions_.push_back(std::move(definition));
  return index;
}

void MacroTable::Clear() {
  definitions_.clear();
  byName_.clear();
}

}  // namespace kesta
