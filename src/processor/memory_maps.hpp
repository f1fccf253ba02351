#pragma once
// Bitmaps tested address by address: used program bytes of the current 64 KB window, and
// the valid data-memory addresses.
#include <array>
#include <cstdint>

namespace kesta {

class Diagnostics;

class UsedMap {
 public:
  static constexpr uint32_t kBytes = 8192;

  // Error 118 when the byte was used already; the bit is set either way.
  void MarkUsed(uint32_t address, Diagnostics& diag);
  // Sets the bit without a report (rebuilding a window from its stored ranges).
  void Set(uint32_t address) { bits_[Index(address)] |= Mask(address); }
  bool IsUsed(uint32_t address) const { return (bits_[Index(address)] & Mask(address)) != 0; }
  // count is a multiple of 8, at least 8.
  bool AnyUsed(uint32_t start, uint32_t count) const;
  bool ByteAllFree(uint32_t address) const { return bits_[Index(address)] == 0x00; }
  bool ByteAllUsed(uint32_t address) const { return bits_[Index(address)] == 0xFF; }
  void Clear() { bits_.fill(0); }
  void SetAll() { bits_.fill(0xFF); }

 private:
  static constexpr uint32_t Index(uint32_t address) { return (address & 0xFFFF) >> 3; }
  static constexpr uint8_t Mask(uint32_t address) { return static_cast<uint8_t>(1u << (address & 7)); }

  std::array<uint8_t, kBytes> bits_{};
};

class RamMap {
 public:
  // The __MAXRAM limit, -1 until the directive is seen; reset with each pass.
  int32_t maximumRam = -1;

  static constexpr uint32_t kAddresses = 4096;

  // maximumRam is the __MAXRAM limit, -1 when the directive has not been given.
  // Warning 219 for an address above it or not valid; nothing while it is not set.
  void CheckRamAddress(uint16_t address, int32_t maximumRam, Diagnostics& diag) const;
  void Invalidate(uint16_t address);
  void ValidateAll(int32_t maximumRam);
  bool IsValid(uint16_t address) const {
    return address < kAddresses && (bits_[address >> 3] & (1u << (address & 7))) != 0;
  }

 private:
  std::array<uint8_t, kAddresses / 8> bits_{};
};

}  // namespace kesta
