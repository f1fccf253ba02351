/*
 * Implements the checks and bulk changes on two bitmaps that hold one bit per address, eight
 * addresses to a byte.
 */
#include "processor/memory_maps.hpp"

#include <algorithm>

#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {

void UsedMap::MarkUsed(uint32_t address, Diagnostics& diag) {
  // Named as a word address even on byte-addressed cores.
  if (IsUsed(address)) diag.Report(Diagnostic::OverwritingAddress, Hex4((address >> 1) & 0xFFFF));
  Set(address);
}

bool UsedMap::AnyUsed(uint32_t start, uint32_t count) const {
  const uint32_t first = Index(start);
  // Clamped at the end of the window: start 0xFFF8 with count 16 tests byte 8191 only and does not
  // wrap to byte 0.
  const uint32_t end = std::min(first + count / 8, kBytes);
  return std::any_of(bits_.begin() + first, bits_.begin() + end, [](uint8_t byte) { return byte != 0; });
}

void RamMap::CheckRamAddress(uint16_t address, int32_t maximumRam, Diagnostics& diag) const {
  if (maximumRam < 0) return;
  if (address > maximumRam || !IsValid(address)) diag.Report(Diagnostic::InvalidRamLocation);
}

void RamMap::Invalidate(uint16_t address) {
  // Address 0x0A clears bit 2 of byte 1; addresses beyond the map are ignored.
  if (address < kAddresses) bits_[address >> 3] &= static_cast<uint8_t>(~(1u << (address & 7)));
}

void RamMap::ValidateAll(int32_t maximumRam) {
  if (maximumRam >= 0) bits_.fill(0xFF);
}

}  // namespace kesta
