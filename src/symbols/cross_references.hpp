#pragma once
// The lines that define or use the symbols, all in one store: each symbol links its own in
// the order they were recorded, a few bytes each.
#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>

#include "base/decoded_iterator.hpp"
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
  // Links to no block: the end of a chain, or a symbol with no reference yet.
  static constexpr uint32_t kNone = std::numeric_limits<uint32_t>::max();

  // What a symbol holds of its references: the first and the last block of them.
  struct Chain {
    uint32_t first = kNone;
    uint32_t last = kNone;
  };

 private:
  static constexpr std::size_t kBlockBytes = 12;
  struct Block {
    uint32_t next = kNone;
    std::array<uint8_t, kBlockBytes> bytes{};
  };
  struct Position {
    uint32_t block = kNone;
    std::size_t offset = 0;
    bool operator==(const Position&) const = default;
  };

 public:
  class Iterator : public DecodedIterator<Iterator, CrossRefEntry> {
   public:
    Iterator() = default;
    Iterator(const CrossReferences* store, uint32_t block) : store_(store) { Load({block, 0}); }
    const CrossRefEntry& Current() const { return current_; }
    Iterator& operator++() {
      Load(next_);
      return *this;
    }
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    void Load(Position from);

    const CrossReferences* store_ = nullptr;
    Position at_;
    Position next_;
    CrossRefEntry current_;  // the one before it, while the next is read
  };

  // One symbol's references, in recorded order.
  class Range {
   public:
    Range(const CrossReferences& store, uint32_t first) : store_(&store), first_(first) {}
    Iterator begin() const { return {store_, first_}; }
    Iterator end() const { return {store_, kNone}; }
    bool empty() const { return first_ == kNone; }

   private:
    const CrossReferences* store_;
    uint32_t first_;
  };

  // A reference on the file and line of the one before it is not stored again. Throws
  // std::bad_alloc, and leaves the chain as it was, when no memory or no block number is left.
  void Append(Chain& chain, const CrossRefEntry& reference);
  Range Of(const Chain& chain) const { return {*this, chain.first}; }
  void Clear() { blocks_.Clear(); }

 private:
  static std::size_t Read(const Block& block, std::size_t offset, CrossRefEntry& reference);
  uint32_t NewBlock();

  ChunkedStore<Block, 4096> blocks_;
};

}  // namespace kesta
