/*
 * Encodes a relocation's known value into instruction words or initialised data. For most kinds
 * RelocateCode works out a bit field and adds it to the existing word, while bank and page
 * selection and plain data words overwrite what is there. Checks passes problems to the caller's
 * callback, and the value is written even after a report, so the caller decides whether the output
 * is usable. RelocationWords and RelocationBytes give the room a kind needs, which the caller must
 * have ensured before calling either writer.
 */
#include "link/relocate.hpp"

#include <string>

#include "base/diagnostic_table.hpp"
#include "base/text_helpers.hpp"
#include "codegen/selection_sequences.hpp"
#include "codegen/word_emission.hpp"
#include "expr/number_words.hpp"
#include "expr/range_checks.hpp"
#include "processor/processor.hpp"

namespace kesta {
namespace {

constexpr int32_t kMoveLimit = 4095;
constexpr int32_t kLastMoveDestination = 0xFFC;
constexpr int32_t kPeripheralLimit = 31;

std::string TextOf(Diagnostic id, std::string_view added = {}) {
  std::string text{RowOf(id).text};
  if (!added.empty()) {
    text += " (";
    text += added;
    text += ")";
  }
  return text;
}

// The assembler's three range checks, with the module's default radix in the texts.
class Checks {
 public:
  explicit Checks(const RelocationReport& report) : report_(report) {}

  void Error(int32_t& value, int32_t low, int32_t high) const {
    // FitRange can change the value, so the original is kept for the message.
    const int32_t original = value;
    if (FitRange(value, low, high)) return;
    const Radix radix = Radix::Hexadecimal;
    Report(false, TextOf(Diagnostic::ArgumentOutOfRange, FormatInRadix(original, radix) + " not between " +
                                                             FormatInRadix(low, radix) + " and " +
                                                             FormatInRadix(high, radix)));
  }
  void Warn(int32_t& value, int32_t low, int32_t high) const {
    if (!FitRange(value, low, high)) Report(true, TextOf(Diagnostic::LeastSignificantBitsUsed));
  }
  // The bank check is a message in the assembler: the value is cut without a report.
  static void Bank(int32_t& value, int32_t low, int32_t high) { FitRange(value, low, high); }
  void Report(bool warning, std::string text) const { report_(RelocationProblem{warning, std::move(text)}); }

 private:
  const RelocationReport& report_;
};

int32_t LastProgramAddress(const ProcessorSettings& p) { return static_cast<int32_t>(p.lastProgramAddress); }

// A program byte address of the enhanced core, halved to a word address.
int32_t ByteTarget(const ProcessorSettings& p, const Checks& checks, int32_t k) {
  // The range is checked on the byte address, before halving. An odd address draws a warning and
  // loses its lowest bit: 0x1235 becomes word 0x91A.
  checks.Error(k, 0, LastProgramAddress(p));
  if ((k & 1) != 0) checks.Report(true, TextOf(Diagnostic::NotWordAligned));
  return k >> 1;
}

int32_t CallGotoField(const ProcessorSettings& p, RelocationKind kind, int32_t k, const CodeSite& site,
                      const Checks& checks) {
  switch (p.core) {
    case CoreKind::Core12:
      checks.Error(k, 0, LastProgramAddress(p));
      // GOTO carries nine address bits and CALL only eight, so a call target needs bit 8 clear.
      // Target 0x245 is accepted and gives 0x45, while 0x345 is reported.
      if (kind == RelocationKind::Goto) return k & 0x1FF;
      if ((k & 0x100) != 0) checks.Report(false, TextOf(Diagnostic::CallNotAllowedHere, "must be in low half of page"));
      return k & 0xFF;
    case CoreKind::Core14: checks.Error(k, 0, LastProgramAddress(p)); return k & 0x7FF;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier:
      // The instruction holds 13 address bits, so the upper three must equal those of its own
      // location. This has to be compared before the next step cuts them off; a jump from 0x1FFF
      // to 0x2010 is reported.
      if ((k & 0xE000) != (static_cast<int32_t>(site.wordLocation) & 0xE000))
        checks.Report(false, TextOf(Diagnostic::ArgumentOutOfRange, site.operand));
      k &= 0x1FFF;
      checks.Error(k, 0, LastProgramAddress(p));
      return k;
    // Only the low eight bits of the word address fit here; LongSecondWord supplies the higher
    // ones.
    case CoreKind::Enhanced16: return ByteTarget(p, checks, k) & 0xFF;
    default: return 0;
  }
}

int32_t BranchField(const ProcessorSettings& p, int32_t n, const CodeSite& site, const Checks& checks, int32_t reach,
                    int32_t mask) {
  // The offset counts words from the instruction after the branch. From word 0x100 to byte address
  // 0x1FE, which is word 0xFF, it is 0xFF - 0x101 = -2, stored under an eight-bit mask as 0xFE.
  int32_t offset = ByteTarget(p, checks, n) - (static_cast<int32_t>(site.wordLocation) + 1);
  // A two's complement field reaches one further backward than forward, for example -128 to 127.
  checks.Error(offset, -reach, reach - 1);
  return offset & mask;
}

void WriteWords(const SelectionWords& selection, std::span<uint16_t> words) {
  // The second bound keeps a selection sequence from running past the end of the section.
  for (std::size_t i = 0; i < selection.count && i < words.size(); ++i) words[i] = selection.words[i];
}

int32_t PageAddress(const ProcessorSettings& p, const Checks& checks, int32_t address) {
  checks.Error(address, 0, LastProgramAddress(p));
  return address;
}

}  // namespace

std::size_t RelocationWords(const ProcessorSettings& p, RelocationKind kind) {
  switch (kind) {
    // The sequence is built for address 0 only to learn its length.
    case RelocationKind::BankSelect: return BankSelectWords(p.core, 0, p.banks).count;
    case RelocationKind::PageSelectViaW: return 2;
    case RelocationKind::PageBits: return ProgramPages(p) > 2 ? 2 : 1;
    case RelocationKind::None:
    case RelocationKind::Unused7: return 0;
    // The comparison is on the raw number, so a value above PageBits counts as no words instead of
    // one.
    default: return static_cast<uint16_t>(kind) <= static_cast<uint16_t>(RelocationKind::PageBits) ? 1 : 0;
  }
}

std::size_t RelocationBytes(RelocationKind kind) {
  switch (kind) {
    case RelocationKind::HighLiteral:
    case RelocationKind::Literal8:
    case RelocationKind::UpperLiteral: return 1;
    case RelocationKind::DataWord: return 2;
    default: return 0;
  }
}

void RelocateCode(const ProcessorSettings& p, RelocationKind kind, int32_t value, CodeSite site,
                  const RelocationReport& report) {
  const Checks checks(report);
  uint16_t& word = site.words[0];
  int32_t field = 0;
  // Cases that break leave their bits in field for the addition at the end; cases that return have
  // already written their words or have nothing to write.
  switch (kind) {
    case RelocationKind::Call:
    case RelocationKind::Goto: field = CallGotoField(p, kind, value, site, checks); break;
    case RelocationKind::HighLiteral: field = (value >> 8) & 0xFF; break;
    case RelocationKind::Literal8: field = value & 0xFF; break;
    case RelocationKind::UpperLiteral: field = (value >> 16) & 0xFF; break;
    case RelocationKind::PeripheralRegister:
      Checks::Bank(value, 0, kPeripheralLimit);
      field = value << 8;
      break;
    case RelocationKind::BankSelect: WriteWords(BankSelectWords(p.core, value, p.banks), site.words); return;
    case RelocationKind::BankIndirect: WriteWords(BankIndirectWords(p.core, value), site.words); return;
    case RelocationKind::PageSelectViaW:
      WriteWords(PageSelectWords(p.core, PageAddress(p, checks, value), 2, true), site.words);
      return;
    case RelocationKind::PageBits:
      WriteWords(PageSelectWords(p.core, PageAddress(p, checks, value), ProgramPages(p), false), site.words);
      return;
    case RelocationKind::DataWord:
      // DT keeps its opcode in the word and takes the low byte; DW and DATA take the word.
      if (word != 0) {
        // A nonzero word is taken to hold an opcode: 0x3400 with the value 0x141 becomes 0x3441. A
        // zero word is replaced by the whole value, masked to the core's word width.
        field = value & 0xFF;
      } else {
        word = static_cast<uint16_t>(static_cast<uint32_t>(value) & CoreWordBits(p.core));
        return;
      }
      break;
    case RelocationKind::FileRegister:
      // On the enhanced core a data address may lie in any bank, so its upper bits are dropped
      // without a check: 0x3A5 gives 0xA5.
      if (p.core != CoreKind::Enhanced16) Checks::Bank(value, 0, static_cast<int32_t>(p.registerLimit));
      field = value & 0xFF;
      break;
    case RelocationKind::TrisPort:
      checks.Error(value, 5, 7);
      field = value;
      break;
    case RelocationKind::MovlrBank:
      checks.Warn(value, 0, 15);
      field = value << 4;
      break;
    case RelocationKind::MovlbBank:
      checks.Warn(value, 0, 15);
      field = value;
      break;
    case RelocationKind::LongSecondWord:
      // The result is ignored, so an unfit target is cut silently here, whereas CallGotoField
      // reports it for the first word. Byte address 0x12346 is word 0x91A3, of which this word
      // takes 0x091 and the first takes 0xA3.
      FitRange(value, 0, LastProgramAddress(p));
      field = ((value >> 1) >> 8) & 0xFFF;
      break;
    case RelocationKind::MoveSource:
      Checks::Bank(value, 0, kMoveLimit);
      field = value;
      break;
    case RelocationKind::MoveDestination:
      Checks::Bank(value, 0, kMoveLimit);
      // The message shows the word that would result, so a destination of 0xFFD is named as FFFD.
      if (value > kLastMoveDestination)
        checks.Report(false, TextOf(Diagnostic::IllegalOpcode, Hex4(static_cast<unsigned>(0xF000 + value))));
      field = value;
      break;
    case RelocationKind::LfsrHigh:
      checks.Error(value, 0, kMoveLimit);
      // The address is split over two words: 0x3A5 puts 3 here and 0xA5 in the low part, which
      // makes no range check of its own.
      field = (value & 0xF00) >> 8;
      break;
    case RelocationKind::LfsrLow: field = value & 0xFF; break;
    case RelocationKind::RelativeBranch: field = BranchField(p, value, site, checks, 1024, 0x7FF); break;
    case RelocationKind::ConditionalBranch: field = BranchField(p, value, site, checks, 128, 0xFF); break;
    case RelocationKind::OmittedAccessBit: {
      // Signed 64-bit values keep a negative address from turning into a huge unsigned one in the
      // comparisons. With a split of 0x5F and registers from 0xF60, addresses 0x40 and 0xF80 leave
      // the bit clear and 0x120 sets it.
      const auto address = static_cast<int64_t>(value);
      const bool inAccessBank =
          address <= static_cast<int64_t>(p.accessBankSplit) || address >= static_cast<int64_t>(p.accessSfrStart);
      field = inAccessBank ? 0 : 0x100;
      break;
    }
    case RelocationKind::None:
    case RelocationKind::Unused7: return;
  }
  // The field is added, not ORed, so its bits must be zero in the incoming word; leftover bits
  // would carry into the opcode.
  word = static_cast<uint16_t>(word + field);
}

void RelocateData(RelocationKind kind, int32_t value, std::span<uint8_t> bytes) {
  switch (kind) {
    case RelocationKind::HighLiteral: bytes[0] = static_cast<uint8_t>((value >> 8) & 0xFF); break;
    case RelocationKind::Literal8: bytes[0] = static_cast<uint8_t>(value & 0xFF); break;
    case RelocationKind::UpperLiteral: bytes[0] = static_cast<uint8_t>((value >> 16) & 0xFF); break;
    case RelocationKind::DataWord:
      // Data words are stored low byte first, so 0x1234 becomes 0x34, 0x12.
      bytes[0] = static_cast<uint8_t>(value & 0xFF);
      bytes[1] = static_cast<uint8_t>((value >> 8) & 0xFF);
      break;
    default: break;
  }
}

}  // namespace kesta
