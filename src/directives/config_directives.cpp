#include "directives/config_directives.hpp"

#include <initializer_list>
#include <optional>
#include <string>

#include "base/text_helpers.hpp"
#include "codegen/line_address.hpp"
#include "codegen/word_emission.hpp"
#include "directives/directive_context.hpp"
#include "expr/evaluator.hpp"
#include "expr/numeric_literal.hpp"
#include "expr/range_checks.hpp"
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

// The word addresses a configuration word may be given at, on the cores that take the address
// as an operand of its own; the first is the one the one-operand form writes.
struct ConfigLocations {
  uint32_t first;
  uint32_t last;
};

constexpr ConfigLocations kConfigLocations12{kConfigWord12, kConfigWord12};
constexpr ConfigLocations kConfigLocations14{kConfigWord14, kConfigWord14 + 1};

struct AddressAndValue {
  int32_t address = 0;
  int32_t value = 0;
};

std::size_t OperandComma(std::string_view operands) {
  std::size_t comma = 0;
  while (comma < operands.size() && operands[comma] != ',') {
    comma = (operands[comma] == '\'' || operands[comma] == '"') ? QuotedRunEnd(operands, comma) : comma + 1;
  }
  return comma;
}

// "address, value". The value is read from the first character after the comma, so one
// written without a blank keeps all its digits.
std::optional<AddressAndValue> ReadAddressAndValue(DirectiveContext& a, std::string_view operands) {
  const std::size_t comma = OperandComma(operands);
  const std::string_view addressText = TrimBlanks(operands.substr(0, comma));
  const std::string_view valueText =
      comma < operands.size() ? TrimBlanks(operands.substr(comma + 1)) : std::string_view{};
  if (addressText.empty() || valueText.empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return std::nullopt;
  }
  return AddressAndValue{Evaluate(a, addressText), Evaluate(a, valueText)};
}

// The open section's size is taken from the location counter, so it must be closed before
// the counter moves to a fixed address. No section is current afterwards: the code that
// follows needs a section directive of its own. The section stays the last one met, so pass 2
// enters the next one in creation order.
void LeaveSection(DirectiveContext& a) {
  if (!a.settings.objectMode) return;
  a.object.SectionClose();
  a.section.attributes = 0;
}

void OpenFixedSection(DirectiveContext& a, std::string_view name, uint32_t address) {
  if (a.settings.objectMode) a.object.SectionOpen(name, address, kFixedSectionFlags);
}

// The words that follow go outside the program: no range checks, listed at their own address.
void ListOutsideProgram(DirectiveContext& a) {
  a.image.SetRangeCheckSuppressed(true);
  PutLocation(a.listing, a.processor);
}

// The words at a fixed word address, or where the counter is on a core that has none.
void EmitFixedWords(DirectiveContext& a, std::string_view section, std::optional<uint32_t> wordAddress,
                    std::initializer_list<int32_t> words) {
  LeaveSection(a);
  if (wordAddress) a.location.counter = static_cast<int32_t>(*wordAddress * 2);
  OpenFixedSection(a, section, static_cast<uint32_t>(a.location.counter) / 2);
  ListOutsideProgram(a);
  for (const int32_t word : words) EmitWord(a, word);
  LeaveSection(a);
}

// One byte of the enhanced core's configuration or ID bytes; the location counter holds its
// address. The word of a pair leaves in pass 2 once neither byte is still to come.
void StoreEnhancedByte(DirectiveContext& a, ConfigByteBuffer& buffer, uint32_t address, int32_t value) {
  const std::size_t index = address & 0xF;
  if (a.pass.pass1) {
    buffer.values[index] = static_cast<uint8_t>(value & 0xFF);
    buffer.pending[index] = true;
    ++buffer.pendingCount;
    return;
  }
  buffer.pending[index] = false;
  if (buffer.pendingCount > 0) --buffer.pendingCount;
  const std::size_t even = index & 0xE;
  const std::size_t odd = even + 1;
  if (buffer.pendingCount != 0 && (buffer.pending[even] || buffer.pending[odd])) return;
  const int32_t word = (buffer.values[odd] << 8) + buffer.values[even];
  if ((a.location.counter & 1) != 0) --a.location.counter;
  ListOutsideProgram(a);
  EmitWord(a, word);
  if (buffer.pendingCount == 0) LeaveSection(a);
}

void StoreEnhanced(DirectiveContext& a, ConfigByteBuffer& buffer, const EnhancedRange& range, AddressAndValue given) {
  if (given.address < range.first || given.address > range.last) {
    a.diag.Report(Diagnostic::ArgumentOutOfRange, range.refusal);
    return;
  }
  const auto address = static_cast<uint32_t>(given.address);
  const bool opens = a.pass.pass1 ? buffer.pendingCount == 0 : !buffer.sectionOpened;
  if (opens && a.settings.objectMode) {
    if (!a.pass.pass1) buffer.sectionOpened = true;
    LeaveSection(a);
    // Words leave at the even byte of their pair, so the section starts there in both passes.
    OpenFixedSection(a, range.section, address & ~1U);
  }
  a.location.counter = given.address;
  StoreEnhancedByte(a, buffer, address, given.value);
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
  std::optional<ConfigLocations> locations;
  if (core == CoreKind::Core12) locations = kConfigLocations12;
  if (core == CoreKind::Core14) locations = kConfigLocations14;
  if (locations && OperandComma(operands) < operands.size()) {
    const std::optional<AddressAndValue> given = ReadAddressAndValue(a, operands);
    if (!given) return;
    int32_t address = given->address;
    if (!CheckRangeError(a.diag, a.eval.radix, address, static_cast<int32_t>(locations->first),
                         static_cast<int32_t>(locations->last)))
      return;
    const auto wordAddress = static_cast<uint32_t>(address);
    // A section name may be opened only once, so a further configuration word takes a
    // section named for its address.
    const std::string section = wordAddress == locations->first ? std::string(kConfigSection)
                                                                : std::string(kConfigSection) + "_" + Hex4(wordAddress);
    const OutsideProgram restore(a);
    EmitFixedWords(a, section, wordAddress, {given->value});
    return;
  }
  const int32_t value = Evaluate(a, operands);
  std::optional<uint32_t> wordAddress;
  if (locations) wordAddress = locations->first;
  if (Is16BitCore(core)) wordAddress = kConfigWord16;
  const OutsideProgram restore(a);
  EmitFixedWords(a, kConfigSection, wordAddress, {value});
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
  std::optional<uint32_t> wordAddress;
  if (core == CoreKind::Core12) wordAddress = a.processor.lastProgramAddress + 1;
  if (core == CoreKind::Core14) wordAddress = kIdWord14;
  const int32_t value = given->value;
  EmitFixedWords(a, kIdlocsSection, wordAddress,
                 {(value >> 12) & 0xF, (value >> 8) & 0xF, (value >> 4) & 0xF, value & 0xF});
}

}  // namespace kesta
