#include "codegen/store_word.hpp"

#include "codegen/codegen_context.hpp"

namespace kesta {
namespace {

constexpr int kAddressWrapped = 117;
constexpr int kInhx32Required = 133;
constexpr int kAddressBeyondRange = 220;

constexpr uint32_t kPageSize = 0x10000;

// HexFormat codes that hold addresses from 0x10000 (pages 0 and 1), and from 0x20000.
constexpr uint8_t kInhx32 = 1;
constexpr uint8_t kInhx8s = 3;
constexpr uint8_t kInhx8sHigh = 4;
constexpr uint8_t kInhx16 = 5;
constexpr uint8_t kAscii = 9;

bool HoldsTwoPages(uint8_t format) {
  return format == kInhx32 || format == kInhx8s || format == kInhx8sHigh || format == kInhx16 || format == kAscii;
}
bool HoldsAllPages(uint8_t format) { return format == kInhx32 || format == kAscii; }

}  // namespace

void StoreWord(CodegenContext& a, uint16_t value) {
  const ProcessorSettings& p = a.processor;
  uint32_t location = static_cast<uint32_t>(a.location.counter);
  const bool checked = !a.image.RangeCheckSuppressed();

  if (checked) {
    const uint32_t wordAddress = location >> 1;
    const bool beyond = p.WordAddressed() ? wordAddress > p.lastProgramAddress : location > p.lastProgramAddress;
    if (beyond && !p.InEepromWindow(wordAddress)) a.diag.ReportWarning(kAddressBeyondRange);
  }
  if (!a.settings.objectMode) {
    const uint8_t format = a.settings.hexFormat;
    if ((location >= kPageSize && !HoldsTwoPages(format)) || (location >= 2 * kPageSize && !HoldsAllPages(format))) {
      a.diag.ReportError(kInhx32Required);
      return;
    }
  }
  if (location >= 2 * kPageSize && checked && p.core != CoreKind::Enhanced16) {
    a.diag.ReportError(kAddressWrapped);
    location = 0;
  }

  // The object file's sections take the bytes in object mode, not the image.
  const bool toObject = !a.pass.pass1 && a.settings.objectMode;
  const bool keep = !a.pass.pass1 && !a.settings.objectMode;
  if (toObject) {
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
