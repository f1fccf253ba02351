/*
 * Brings a computed value down to the core's word width, writes its hexadecimal text into the
 * listing and passes it to StoreWord, which advances the location counter. Bytes of object data
 * sections take a shorter path that writes to the object file and moves the counter itself. In
 * object mode a pending relocation, held in the shared evaluator state, turns the digits that are
 * not final yet into question marks.
 */
#include "codegen/word_emission.hpp"

#include "base/text_helpers.hpp"
#include "codegen/codegen_context.hpp"
#include "codegen/store_word.hpp"
#include "image/code_image.hpp"

namespace kesta {
namespace {

constexpr uint32_t kCodeSectionBit = 0x20;

// The accepted range is wider than the kept bits suggest, because negative values are allowed and
// stored in two's complement: -1 on the 12-bit core becomes 0xFFF.
struct WordWidth {
  int32_t lowest;
  int32_t highest;
  uint32_t keptBits;
  bool eightDigits;  // of the value in message 303
};

// The 16-bit cores' words, also the word-wide memory device's.
constexpr WordWidth kWide{-32767, 65535, 0xFFFF, true};

constexpr WordWidth WidthOf(CoreKind core) {
  switch (core) {
    case CoreKind::Core12: return {-2047, 4095, 0xFFF, false};
    case CoreKind::Core14: return {-8191, 16383, 0x3FFF, false};
    case CoreKind::ByteDevice: return {-127, 255, 0xFF, false};
    default: return kWide;
  }
}

// Digits d1..d4 shown as "?", as bits 3..0 of the result (d1 is bit 3).
constexpr uint8_t kD4 = 0x1, kD3 = 0x2, kD2 = 0x4, kD1 = 0x8;

uint8_t HiddenDigits(RelocationKind kind, CoreKind core) {
  switch (kind) {
    case RelocationKind::Call:
    case RelocationKind::Goto:
      if (core == CoreKind::Core12 || core == CoreKind::Enhanced16) return kD3 | kD4;
      if (core == CoreKind::Core14 || core == CoreKind::Core16 || core == CoreKind::Core16Multiplier)
        return kD2 | kD3 | kD4;
      return 0;
    case RelocationKind::HighLiteral:
    case RelocationKind::Literal8:
    case RelocationKind::FileRegister:
    case RelocationKind::LfsrHigh:
    case RelocationKind::LfsrLow:
    case RelocationKind::ConditionalBranch:
    case RelocationKind::UpperLiteral:
    case RelocationKind::OmittedAccessBit: return kD3 | kD4;
    case RelocationKind::PeripheralRegister: return kD2;
    case RelocationKind::BankSelect: return core == CoreKind::Enhanced16 ? kD4 : kD1 | kD2 | kD3 | kD4;
    case RelocationKind::DataWord:
    case RelocationKind::BankIndirect:
    case RelocationKind::PageSelectViaW:
    case RelocationKind::PageBits: return kD1 | kD2 | kD3 | kD4;
    case RelocationKind::TrisPort:
    case RelocationKind::MovlbBank: return kD4;
    case RelocationKind::MovlrBank: return kD3;
    case RelocationKind::LongSecondWord:
    case RelocationKind::MoveSource:
    case RelocationKind::MoveDestination:
    case RelocationKind::RelativeBranch: return kD2 | kD3 | kD4;
    // Kinds without a case show the word in full.
    default: return 0;
  }
}

bool ObjectRelocationPending(const CodegenContext& a) { return a.settings.objectMode && a.eval.relocationHandle != 0; }

}  // namespace

uint32_t CoreWordBits(CoreKind core) { return WidthOf(core).keptBits; }

// A value out of range is reported and then cut, so emission goes on: 4096 on the 12-bit core is
// reported as 1000 and becomes 0. With no core chosen the value passes unchanged.
void FitWordToCore(Diagnostics& diag, const ProcessorSettings& processor, int32_t& value) {
  const CoreKind core = processor.core;
  if (core == CoreKind::None) return;
  const WordWidth width = WidthOf(core);
  if (value < width.lowest || value > width.highest) {
    const auto bits = static_cast<uint32_t>(value);
    diag.Report(Diagnostic::WordTooLarge, width.eightDigits ? Hex8(bits) : Hex4(bits & 0xFFFF));
  }
  value = static_cast<int32_t>(static_cast<uint32_t>(value) & width.keptBits);
}

std::string RelocatableWordText(uint16_t value, RelocationKind kind, CoreKind core) {
  std::string text = Hex4(value);
  const uint8_t hidden = HiddenDigits(kind, core);
  // Digit 0 is the leftmost character and matches kD1, so the mask moves right as the text index
  // grows.
  for (int digit = 0; digit < 4; ++digit)
    if (hidden & (kD1 >> digit)) text[static_cast<std::size_t>(digit)] = '?';
  return text;
}

void EmitWord(CodegenContext& a, int32_t value) {
  if (a.settings.objectMode && (a.section.attributes & kCodeSectionBit) == 0) {
    a.diag.Report(Diagnostic::CodeOutsideSection);
    return;
  }
  // Must come before the cast, which would drop the upper bits and hide an oversized value from
  // the range check.
  FitWordToCore(a.diag, a.processor, value);
  const auto word = static_cast<uint16_t>(value);
  if (a.processor.core == CoreKind::ByteDevice)
    a.listing.AppendCodeField(Hex2(word & 0xFF));
  else if (ObjectRelocationPending(a))
    a.listing.AppendCodeField(RelocatableWordText(word, a.eval.relocationKind, a.processor.core));
  else
    a.listing.AppendCodeField(Hex4(word));
  a.listing.AppendCodeField(" ");
  StoreWord(a, word);
}

// The listing text and the counter are handled in pass 1 too, so addresses agree between passes;
// just the object output waits. One byte moves the counter as far as a two-byte program word does.
void EmitObjectByte(CodegenContext& a, uint8_t value) {
  if (!a.pass.pass1) a.object.DataByte(value);
  a.listing.AppendCodeField(ObjectRelocationPending(a) ? "??" : Hex2(value));
  a.listing.AppendCodeField(" ");
  a.location.counter += 2;
}

}  // namespace kesta
