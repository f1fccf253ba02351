#include "directives/config_directives.hpp"

#include <optional>
#include <string>

#include "base/text_helpers.hpp"
#include "codegen/line_address.hpp"
#include "codegen/word_emission.hpp"
#include "directives/directive_context.hpp"
#include "expr/evaluator.hpp"
#include "expr/numeric_literal.hpp"
#include "image/object_file.hpp"
#include "output/hex_writer.hpp"

namespace kesta {
namespace {

constexpr uint32_t kConfigWord12 = 0xFFF;
constexpr uint32_t kConfigWord14 = 0x2007;
constexpr uint32_t kConfigWord16 = 0xFE00;
constexpr uint32_t kIdWord14 = 0x2000;

constexpr std::string_view kConfigSection = ".config";
constexpr std::string_view kIdlocsSection = ".idlocs";
constexpr uint32_t kFixedSectionFlags = kSectionAbsolute | kSectionCode;
static_assert(kFixedSectionFlags == 0x1020);

struct EnhancedRange {
  int64_t first;
  int64_t last;
  std::string_view refusal;  // argument text of error 126
  std::string_view section;  // of an object module
};

constexpr EnhancedRange kEnhancedConfigRange{0x300000, 0x3FFFFF, "not a valid config register address", kConfigSection};
constexpr EnhancedRange kEnhancedIdRange{0x200000, 0x200007, "not a valid ID location", kIdlocsSection};

bool Is16BitCore(CoreKind core) { return core == CoreKind::Core16 || core == CoreKind::Core16Multiplier; }

struct AddressAndValue {
  int32_t address = 0;
  int32_t value = 0;
};

// The enhanced core writes "address, value". The value is read from the first character
// after the comma, so one written without a blank keeps all its digits.
std::optional<AddressAndValue> ReadAddressAndValue(DirectiveContext& a, std::string_view operands) {
  std::size_t comma = 0;
  while (comma < operands.size() && operands[comma] != ',') {
    comma = (operands[comma] == '\'' || operands[comma] == '"') ? QuotedRunEnd(operands, comma) : comma + 1;
  }
  const std::string_view addressText = TrimBlanks(operands.substr(0, comma));
  const std::string_view valueText =
      comma < operands.size() ? TrimBlanks(operands.substr(comma + 1)) : std::string_view{};
  if (addressText.empty() || valueText.empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return std::nullopt;
  }
  return AddressAndValue{Evaluate(a, addressText), Evaluate(a, valueText)};
}

// In an object module the words go to a section of their own at the location counter.
void OpenFixedSection(DirectiveContext& a, std::string_view name) {
  if (!a.settings.objectMode) return;
  a.object.SectionClose();
  const auto counter = static_cast<uint32_t>(a.location.counter);
  a.object.SectionOpen(name, a.processor.core == CoreKind::Enhanced16 ? counter : counter / 2, kFixedSectionFlags);
}

// No section is current afterwards: the code that follows needs a section directive of its
// own. The section stays the last one met, so pass 2 enters the next one in creation order.
void CloseFixedSection(DirectiveContext& a) {
  if (!a.settings.objectMode) return;
  a.object.SectionClose();
  a.section.attributes = 0;
}

// Stores the word with the processor's range checks off, listed at its own address.
void EmitOutsideProgram(DirectiveContext& a, int32_t word) {
  a.image.SetRangeCheckSuppressed(true);
  PutLocation(a.listing, a.processor);
  EmitWord(a, word);
}

// One byte of the enhanced core's configuration or ID bytes; the location counter holds its
// address. The word of a pair leaves in pass 2 once neither byte is still to come.
void StoreEnhancedByte(DirectiveContext& a, ConfigByteBuffer& buffer, std::string_view section, uint32_t address,
                       int32_t value) {
  const std::size_t index = address & 0xF;
  if (a.pass.pass1) {
    if (buffer.pendingCount == 0) OpenFixedSection(a, section);
    buffer.values[index] = static_cast<uint8_t>(value & 0xFF);
    buffer.pending[index] = true;
    ++buffer.pendingCount;
    return;
  }
  if (!buffer.sectionOpened && a.settings.objectMode) {
    buffer.sectionOpened = true;
    OpenFixedSection(a, section);
  }
  buffer.pending[index] = false;
  if (buffer.pendingCount > 0) --buffer.pendingCount;
  const std::size_t even = index & 0xE;
  const std::size_t odd = even + 1;
  if (buffer.pendingCount != 0 && (buffer.pending[even] || buffer.pending[odd])) return;
  const int32_t word = (buffer.values[odd] << 8) + buffer.values[even];
  if ((a.location.counter & 1) != 0) --a.location.counter;
  EmitOutsideProgram(a, word);
  if (buffer.pendingCount == 0) CloseFixedSection(a);
}

void StoreEnhanced(DirectiveContext& a, ConfigByteBuffer& buffer, const EnhancedRange& range, AddressAndValue given) {
  if (given.address < range.first || given.address > range.last) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, range.refusal);
    return;
  }
  a.location.counter = given.address;
  StoreEnhancedByte(a, buffer, range.section, static_cast<uint32_t>(given.address), given.value);
}

// Whatever was stored, the program goes on where it was; the line counts as one without code.
class OutsideProgram {
 public:
  explicit OutsideProgram(DirectiveContext& a) : a_(a), saved_(a.location.counter) {}
  OutsideProgram(const OutsideProgram&) = delete;
  OutsideProgram& operator=(const OutsideProgram&) = delete;
  ~OutsideProgram() {
    a_.image.SetRangeCheckSuppressed(false);
    a_.listing.SetLineFlagBits(kLineFlagNoCode);
    a_.location.counter = saved_;
  }

 private:
  DirectiveContext& a_;
  const int32_t saved_;
};

bool HexFormatHoldsConfigWord(HexFormat format) {
  return format != HexFormat::None && format != HexFormat::Inhx8m && format != HexFormat::S1;
}

}  // namespace

void ConfigDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  const CoreKind core = a.processor.core;
  if (core == CoreKind::None) {
    a.diag.Report(Diagnostic::ProcessorUndefined);
    return;
  }
  if (Is16BitCore(core) && !a.settings.objectMode && !HexFormatHoldsConfigWord(a.settings.hexFormat)) {
    a.diag.Report(Diagnostic::Inhx32Required);
    return;
  }
  if (core == CoreKind::Enhanced16) {
    const std::optional<AddressAndValue> given = ReadAddressAndValue(a, operands);
    if (!given) return;
    const OutsideProgram restore(a);
    StoreEnhanced(a, a.config.config, kEnhancedConfigRange, *given);
    return;
  }
  const int32_t value = Evaluate(a, operands);
  const OutsideProgram restore(a);
  if (core == CoreKind::Core12) a.location.counter = static_cast<int32_t>(kConfigWord12 * 2);
  if (core == CoreKind::Core14) a.location.counter = static_cast<int32_t>(kConfigWord14 * 2);
  if (Is16BitCore(core)) a.location.counter = static_cast<int32_t>(kConfigWord16 * 2);
  a.image.SetRangeCheckSuppressed(true);
  PutLocation(a.listing, a.processor);
  OpenFixedSection(a, kConfigSection);
  EmitWord(a, value);
  CloseFixedSection(a);
}

void IdlocsDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  const CoreKind core = a.processor.core;
  if (core == CoreKind::None) {
    a.diag.Report(Diagnostic::ProcessorUndefined);
    return;
  }
  if (Is16BitCore(core)) {
    a.diag.Report(Diagnostic::IllegalDirective, "Not valid for this processor");
    return;
  }
  std::optional<AddressAndValue> given;
  if (core == CoreKind::Enhanced16) {
    given = ReadAddressAndValue(a, operands);
    if (!given) return;
  } else {
    given = AddressAndValue{0, Evaluate(a, operands)};
  }
  const int32_t limit = core == CoreKind::Enhanced16 ? 0xFF : 0xFFFF;
  if (given->value > limit) {
    given->value &= limit;
    a.diag.Report(Diagnostic::IdValueTooLarge, Hex4(static_cast<uint32_t>(given->value)));
  }
  const OutsideProgram restore(a);
  if (core == CoreKind::Enhanced16) {
    StoreEnhanced(a, a.config.idlocs, kEnhancedIdRange, *given);
    return;
  }
  if (core == CoreKind::Core12) a.location.counter = static_cast<int32_t>((a.processor.lastProgramAddress + 1) * 2);
  if (core == CoreKind::Core14) a.location.counter = static_cast<int32_t>(kIdWord14 * 2);
  a.image.SetRangeCheckSuppressed(true);
  PutLocation(a.listing, a.processor);
  OpenFixedSection(a, kIdlocsSection);
  const int32_t value = given->value;
  for (const int shift : {12, 8, 4, 0}) EmitWord(a, (value >> shift) & 0xF);
  CloseFixedSection(a);
}

}  // namespace kesta
