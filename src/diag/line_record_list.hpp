#pragma once
// The listing's line records for the debug file, one per listing line: over a million on a
// large source, so they are kept packed, a byte for a record that follows its predecessor
// in the usual way, and read back in order.
#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>

#include "base/decoded_iterator.hpp"

namespace kesta {

struct LineRecord {
  uint8_t fileNumber = 0;
  uint8_t flags = 0;
  uint16_t lineNumber = 0;
  uint16_t listedAddress = 0;

  friend bool operator==(const LineRecord&, const LineRecord&) = default;
};

class LineRecordList {
 public:
  class Iterator : public DecodedIterator<Iterator, LineRecord> {
   public:
    Iterator() = default;
    const LineRecord& Current() const { return record_; }
    Iterator& operator++();
    bool operator==(const Iterator& other) const { return at_ == other.at_; }

   private:
    friend class LineRecordList;
    using Bytes = std::deque<uint8_t>::const_iterator;
    Iterator(Bytes at, Bytes end) : at_(at), end_(end) { Decode(); }
    void Decode();

    Bytes at_;    // the current record's first byte
    Bytes next_;  // the next record's
    Bytes end_;
    LineRecord record_;
  };

  void Add(const LineRecord& record);
  void Clear();
  bool Empty() const { return size_ == 0; }
  std::size_t Size() const { return size_; }
  Iterator begin() const { return {bytes_.begin(), bytes_.end()}; }
  Iterator end() const { return {bytes_.end(), bytes_.end()}; }

 private:
  // Fixed-size blocks: growing never holds two copies.
  std::deque<uint8_t> bytes_;
  LineRecord last_;
  std::size_t size_ = 0;
};

}  // namespace kesta
