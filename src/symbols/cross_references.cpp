#include "symbols/cross_references.hpp"

#include <algorithm>
#include <new>

namespace kesta {

namespace {

// A reference is one or two numbers of seven bits a byte, the lowest first. In the file of
// the one before it, it is the difference of their lines; otherwise, and always first in
// its block, it is its file and then its line. The two low bits of the first number say
// which, and give the mark. A reference never spans blocks and never begins with a zero
// byte (the difference is never zero), so a zero byte ends a block's references.
constexpr uint64_t kOtherFile = 1;
constexpr uint64_t kDefinition = 2;

struct Encoded {
  std::array<uint8_t, 16> bytes{};
  std::size_t length = 0;

  void Put(uint64_t number) {
    while (number >= 0x80) {
      bytes[length++] = static_cast<uint8_t>(number | 0x80);
      number >>= 7;
    }
    bytes[length++] = static_cast<uint8_t>(number);
  }
};

Encoded Encode(const CrossRefEntry& reference, const CrossRefEntry* previous) {
  const uint64_t mark = reference.mark == ReferenceMark::Definition ? kDefinition : 0;
  Encoded out;
  if (previous != nullptr && previous->file == reference.file) {
    const int64_t step = int64_t{reference.line} - int64_t{previous->line};
    const uint64_t folded = step < 0 ? (uint64_t(-step) << 1) - 1 : uint64_t(step) << 1;
    out.Put(folded << 2 | mark);
  } else {
    out.Put(uint64_t{reference.file} << 2 | mark | kOtherFile);
    out.Put(reference.line);
  }
  return out;
}

}  // namespace

std::size_t CrossReferences::Read(const Block& block, std::size_t offset, CrossRefEntry& reference) {
  const auto getNumber = [&] {
    uint64_t number = 0;
    for (unsigned shift = 0;; shift += 7) {
      const uint8_t byte = block.bytes[offset++];
      number |= uint64_t{byte & 0x7Fu} << shift;
      if (byte < 0x80) return number;
    }
  };
  const uint64_t head = getNumber();
  reference.mark = (head & kDefinition) != 0 ? ReferenceMark::Definition : ReferenceMark::Reference;
  if ((head & kOtherFile) != 0) {
    reference.file = static_cast<uint16_t>(head >> 2);
    reference.line = static_cast<uint32_t>(getNumber());
  } else {
    const uint64_t folded = head >> 2;
    const uint64_t magnitude = (folded + 1) >> 1;
    reference.line = static_cast<uint32_t>((folded & 1) != 0 ? reference.line - magnitude : reference.line + magnitude);
  }
  return offset;
}

uint32_t CrossReferences::NewBlock() {
  if (blocks_.Size() >= kNone) throw std::bad_alloc();
  blocks_.Append(Block{});
  return static_cast<uint32_t>(blocks_.Size() - 1);
}

void CrossReferences::Append(Chain& chain, const CrossRefEntry& reference) {
  if (chain.first == kNone) {
    const uint32_t block = NewBlock();
    const Encoded encoded = Encode(reference, nullptr);
    std::ranges::copy_n(encoded.bytes.begin(), static_cast<std::ptrdiff_t>(encoded.length),
                        blocks_[block].bytes.begin());
    chain = {block, block};
    return;
  }
  Block& last = blocks_[chain.last];
  std::size_t end = 0;
  CrossRefEntry previous;
  while (end < kBlockBytes && last.bytes[end] != 0) end = Read(last, end, previous);
  if (previous.file == reference.file && previous.line == reference.line) return;
  Encoded encoded = Encode(reference, &previous);
  Block* target = &last;
  if (kBlockBytes - end < encoded.length) {
    const uint32_t block = NewBlock();
    target = &blocks_[block];
    last.next = block;
    chain.last = block;
    encoded = Encode(reference, nullptr);
    end = 0;
  }
  std::ranges::copy_n(encoded.bytes.begin(), static_cast<std::ptrdiff_t>(encoded.length), target->bytes.begin() + end);
}

void CrossReferences::Iterator::Load(Position from) {
  while (from.block != kNone) {
    const Block& block = store_->blocks_[from.block];
    if (from.offset < kBlockBytes && block.bytes[from.offset] != 0) {
      at_ = from;
      next_ = {from.block, Read(block, from.offset, current_)};
      return;
    }
    from = {block.next, 0};
  }
  at_ = from;
}

}  // namespace kesta
