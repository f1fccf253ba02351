#pragma once
// The 1-based row of a name in a fixed table of upper-case names, found in any letter case by
// a probe or two of a small open hash table instead of a search through the rows.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "base/text_helpers.hpp"

namespace kesta {

class CaseBlindIndex {
 public:
  CaseBlindIndex() = default;
  // The names must outlive the index (the tables are static).
  template <typename Rows, typename NameOf>
  CaseBlindIndex(const Rows& rows, NameOf nameOf) {
    for (const auto& entry : rows) names_.push_back(nameOf(entry));
    std::size_t size = 8;
    while (size < 4 * names_.size()) size *= 2;  // mostly one probe
    slots_.assign(size, 0);
    for (std::size_t row = 1; row <= names_.size(); ++row) {
      std::size_t slot = Hash(names_[row - 1]) & (size - 1);
      while (slots_[slot] != 0) slot = (slot + 1) & (size - 1);
      slots_[slot] = static_cast<uint16_t>(row);
    }
  }

  uint16_t Find(std::string_view name) const {
    if (names_.empty()) return 0;
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = Hash(name) & mask;; slot = (slot + 1) & mask) {
      const uint16_t row = slots_[slot];
      if (row == 0 || CompareUpperCase(name, names_[row - 1u]) == 0) return row;
    }
  }

 private:
  // Of the upper-cased name, so that every spelling of a name lands on its slot.
  static uint32_t Hash(std::string_view name) {
    uint32_t hash = 2166136261u;
    for (const char c : name) hash = (hash ^ static_cast<unsigned char>(ToUpper(c))) * 16777619u;
    return hash;
  }

  std::vector<std::string_view> names_;
  std::vector<uint16_t> slots_;  // rows; 0 is an empty slot
};

}  // namespace kesta
