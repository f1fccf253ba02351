#pragma once
// The lines that define or use the symbols, all in one store: each symbol links its own in
// the order they were recorded.
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <limits>
#include <new>

#include "symbols/chunked_store.hpp"

namespace kesta {

enum class ReferenceMark : char { Definition = '*', Reference = '.' };

struct CrossRefEntry {
  uint16_t file = 0;
  ReferenceMark mark = ReferenceMark::Reference;
  uint32_t line = 0;
};

class CrossReferences {
 public:
  // Links to no reference: the end of a chain, or a symbol with none yet.
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  struct Node {
    CrossRefEntry reference;
    uint32_t next = kNone;
  };

  // One symbol's references, in recorded order.
  class Range {
   public:
    class Iterator {
     public:
      using iterator_category = std::forward_iterator_tag;
      using value_type = CrossRefEntry;
      using difference_type = std::ptrdiff_t;
      using pointer = const CrossRefEntry*;
      using reference = const CrossRefEntry&;

      Iterator() = default;
      Iterator(const CrossReferences* store, uint32_t index) : store_(store), index_(index) {}
      const CrossRefEntry& operator*() const { return store_->nodes_[index_].reference; }
      const CrossRefEntry* operator->() const { return &**this; }
      Iterator& operator++() {
        index_ = store_->nodes_[index_].next;
        return *this;
      }
      Iterator operator++(int) {
        Iterator before = *this;
        ++*this;
        return before;
      }
      bool operator==(const Iterator& other) const { return index_ == other.index_; }

     private:
      const CrossReferences* store_ = nullptr;
      uint32_t index_ = kNone;
    };

    Range(const CrossReferences& store, uint32_t first) : store_(&store), first_(first) {}
    Iterator begin() const { return {store_, first_}; }
    Iterator end() const { return {store_, kNone}; }
    bool empty() const { return first_ == kNone; }

   private:
    const CrossReferences* store_;
    uint32_t first_;
  };

  // Links a new reference after the one at last (kNone: the first of its chain) and returns
  // its index. Throws std::bad_alloc when no memory or no index is left.
  uint32_t Append(uint32_t last, const CrossRefEntry& reference) {
    if (nodes_.Size() >= kNone) throw std::bad_alloc();
    const auto index = static_cast<uint32_t>(nodes_.Size());
    nodes_.Append(Node{reference, kNone});
    if (last != kNone) nodes_[last].next = index;
    return index;
  }
  const CrossRefEntry& At(uint32_t index) const { return nodes_[index].reference; }
  Range Chain(uint32_t first) const { return {*this, first}; }
  void Clear() { nodes_.Clear(); }

 private:
  ChunkedStore<Node, 4096> nodes_;
};

}  // namespace kesta
