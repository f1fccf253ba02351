#pragma once
// Storage that grows by whole chunks: what is stored keeps its address, and growing never
// copies it.
#include <algorithm>
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace kesta {

// Elements appended one by one and found by their index.
template <typename T, std::size_t ChunkLength>
class ChunkedStore {
 public:
  std::size_t Size() const { return size_; }
  T& operator[](std::size_t index) { return chunks_[index / ChunkLength][index % ChunkLength]; }
  const T& operator[](std::size_t index) const { return chunks_[index / ChunkLength][index % ChunkLength]; }

  // Throws std::bad_alloc and leaves the store as it was when no memory is left.
  T& Append(const T& value) {
    if (size_ == chunks_.size() * ChunkLength) {
      auto chunk = std::make_unique<T[]>(ChunkLength);
      chunks_.push_back(std::move(chunk));
    }
    T& element = (*this)[size_];
    element = value;
    ++size_;
    return element;
  }
  void Clear() {
    chunks_.clear();
    size_ = 0;
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  std::size_t size_ = 0;
};

// Short texts placed one after another; none is split between chunks.
class ChunkedText {
 public:
  // Room for length characters; throws std::bad_alloc when no memory is left.
  char* Allocate(std::size_t length) {
    if (chunks_.empty() || used_ + length > kChunkLength) {
      auto chunk = std::make_unique_for_overwrite<char[]>(std::max(length, kChunkLength));
      chunks_.push_back(std::move(chunk));
      used_ = 0;
    }
    char* const text = chunks_.back().get() + used_;
    used_ += length;
    return text;
  }
  void Clear() {
    chunks_.clear();
    used_ = 0;
  }

 private:
  static constexpr std::size_t kChunkLength = 64 * 1024;
  std::vector<std::unique_ptr<char[]>> chunks_;
  std::size_t used_ = 0;
};

}  // namespace kesta
