#pragma once
// What every iterator over values decoded one at a time from packed storage spells the same
// way: its types, dereference and post-increment. The derived iterator gives Current(),
// pre-increment and equality.
#include <cstddef>
#include <iterator>

namespace kesta {

template <typename Derived, typename Value>
class DecodedIterator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = Value;
  using difference_type = std::ptrdiff_t;
  using pointer = const Value*;
  using reference = const Value&;

  const Value& operator*() const { return Self().Current(); }
  const Value* operator->() const { return &Self().Current(); }
  Derived operator++(int) {
    Derived before = Self();
    ++static_cast<Derived&>(*this);
    return before;
  }

 private:
  const Derived& Self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace kesta
