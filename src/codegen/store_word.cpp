/*
 * Takes one word at the location counter, checks the address, splits the word into bytes and moves
 * the counter on. The counter is a byte address, halved where a word address is needed. Pass 1
 * runs the same checks and advances but keeps no bytes; later passes send them to the image or, in
 * object mode, to the object file.
 */
#include "codegen/store_word.hpp"

#include "codegen/codegen_context.hpp"

namespace kesta {
namespace {

constexpr uint32_t kPageSize = 0x10000;

// The formats that hold addresses from 0x10000 (pages 0 and 1), and from 0x20000.
bool HoldsTwoPages(HexFormat format) {
  using enum HexFormat;
  return format == Inhx32 || format == Inhx8s || format == Inhx8sHigh || format == Inhx16 || format == Ascii;
}
bool HoldsAllPages(HexFormat format) { return format == HexFormat::Inhx32 || format == HexFormat::Ascii; }

}  // namespace

void StoreWord(CodegenContext& a, uint16_t value) {
  const ProcessorSettings& p = a.processor;
  uint32_t location = static_cast<uint32_t>(a.location.counter);
  const bool checked = !a.image.RangeCheckSuppressed();

  if (checked) {
    const uint32_t wordAddress = location >> 1;
    const bool beyond = p.WordAddressed() ? wordAddress > p.lastProgramAddress : location > p.lastProgramAddress;
    // The word is still stored after this report. On a word-addressed processor ending at 0x7FF,
    // byte location 0x1000 is word 0x800 and is reported.
    if (beyond && !p.InEepromWindow(wordAddress)) a.diag.Report(Diagnostic::AddressBeyondRange);
  }
  if (!a.settings.objectMode) {
    const HexFormat format = a.settings.hexFormat;
    if ((location >= kPageSize && !HoldsTwoPages(format)) || (location >= 2 * kPageSize && !HoldsAllPages(format))) {
      a.diag.Report(Diagnostic::Inhx32Required);
      // Leaves the counter where it was, unlike the range report above.
      return;
    }
  }
  if (location >= 2 * kPageSize && checked && p.core != CoreKind::Enhanced16) {
    a.diag.Report(Diagnostic::AddressWrapped);
    location = 0;
  }

  // The object file's sections take the bytes in object mode, not the image.
  const bool toObject = !a.pass.pass1 && a.settings.objectMode;
  const bool keep = !a.pass.pass1 && !a.settings.objectMode;
  if (toObject) {
    // Written back early so that a location wrapped to 0 is already in the counter when LineNumber
    // runs.
    a.location.counter = static_cast<int32_t>(location);
    a.object.LineNumber();
  }
  const auto put = [&](uint8_t byte) {
    if (keep) {
      a.listing.ClearLineFlags(kLineFlagNoCode);
      a.image.StoreByte(location, byte, a.used, a.diag);
    } else if (toObject) {
      a.object.DataByte(byte);
    }
    ++location;
  };
  const auto low = static_cast<uint8_t>(value & 0xFF);
  const auto high = static_cast<uint8_t>(value >> 8);
  // Without an addressing mode the high byte goes first, and a byte device takes just the low one,
  // moving the counter by 1. Otherwise 0x1234 is stored as 0x34, 0x12.
  if (p.addressingMode == AddressingMode::None) {
    if (p.core != CoreKind::ByteDevice) put(high);
    put(low);
  } else {
    put(low);
    put(high);
  }
  a.location.counter = static_cast<int32_t>(location);
}

}  // namespace kesta
