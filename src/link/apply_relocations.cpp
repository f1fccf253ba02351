/*
 * Produces the final bytes of every section by patching copies of the module data, so the input
 * modules stay unchanged. For each relocation, Relocator finds the symbol's address, adds the
 * addend and passes the target to RelocateCode or RelocateData, depending on the section. A
 * relocation that fails is reported and skipped, and the rest are still processed, so one run can
 * report several errors. Undefined symbols are gathered along the way and reported at the end.
 */
#include "link/apply_relocations.hpp"

#include <map>
#include <set>

#include "link/link_report.hpp"
#include "link/relocate.hpp"
#include "processor/processor.hpp"

namespace kesta {
namespace {

// Joins bytes low byte first, so 0x34, 0x12 becomes 0x1234. An odd last byte gets no word, and
// PutWords leaves it as it was.
std::vector<uint16_t> Words(const std::string& bytes) {
  std::vector<uint16_t> words(bytes.size() / 2);
  for (std::size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(static_cast<uint8_t>(bytes[2 * i]) | static_cast<uint8_t>(bytes[2 * i + 1]) << 8);
  return words;
}

void PutWords(const std::vector<uint16_t>& words, std::string& bytes) {
  for (std::size_t i = 0; i < words.size(); ++i) {
    bytes[2 * i] = static_cast<char>(words[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<char>(words[i] >> 8);
  }
}

std::string Operand(const std::string& name, int16_t addend) {
  if (addend == 0) return name;
  // to_string already writes the minus sign, so only a plus has to be added: LOOP with 3 gives
  // "LOOP+3", with -2 "LOOP-2".
  return name + (addend > 0 ? "+" : "") + std::to_string(addend);
}

class Relocator {
 public:
  Relocator(const std::vector<LinkModule>& modules, const ProcessorSettings& processor, const Placement& placement,
            const LinkSymbols& symbols, LinkReport& report)
      : modules_(modules), processor_(processor), placement_(placement), symbols_(symbols), report_(report) {}

  LinkedContents Run() {
    LinkedContents contents(modules_.size());
    for (std::size_t m = 0; m < modules_.size(); ++m) {
      const auto& sections = modules_[m].object.sections;
      // Each section gets an entry, even without relocations, so the result has the same
      // [module][section] indexes as the input.
      for (std::size_t s = 0; s < sections.size(); ++s) contents[m].push_back(Section(m, s));
    }
    // This must wait until all sections are done, because only then is the list of users complete.
    // The map and set give one error a name and list each file once, in sorted order.
    for (const auto& [name, users] : undefined_) {
      std::string list;
      for (const std::string& user : users) list += (list.empty() ? "" : ", ") + user;
      report_.Error({}, "undefined symbol " + name + " (used in " + list + ")");
    }
    return contents;
  }

 private:
  std::string Section(std::size_t m, std::size_t s) {
    const ModuleSection& section = modules_[m].object.sections[s];
    std::string bytes = section.data;
    // Code is patched as words and written back to bytes after the loop; data sections are patched
    // in bytes directly.
    std::vector<uint16_t> words = IsCodeSection(section) ? Words(bytes) : std::vector<uint16_t>{};
    for (const ModuleRelocation& relocation : section.relocations) {
      const std::optional<int32_t> value = Value(m, relocation);
      if (!value) continue;
      // The sum is made in unsigned arithmetic, where it wraps instead of overflowing a signed
      // type. An addend of -2 becomes 0xFFFFFFFE, and 0x100 plus that is 0xFE.
      const int32_t target =
          static_cast<int32_t>(static_cast<uint32_t>(*value) + static_cast<uint32_t>(relocation.addend));
      if (IsCodeSection(section))
        Code(m, s, relocation, target, words);
      else
        Data(m, section, relocation, target, bytes);
    }
    if (IsCodeSection(section)) PutWords(words, bytes);
    return bytes;
  }

  // Gives the symbol's address, or nothing after noting why there is none. An undefined external
  // is only recorded here, for Run to report; an entry that is not a symbol is an error at once.
  std::optional<int32_t> Value(std::size_t m, const ModuleRelocation& relocation) {
    const std::optional<int32_t> value = symbols_.Address(m, relocation.symbol);
    if (value) return value;
    if (symbols_.IsExternal(m, relocation.symbol))
      undefined_[modules_[m].object.symbols[relocation.symbol].name].insert(modules_[m].fileName);
    else
      report_.Error(modules_[m].fileName,
                    "a relocation names symbol entry " + std::to_string(relocation.symbol) + ", which is no symbol");
    return std::nullopt;
  }

  std::string Where(const ModuleSection& section, uint32_t address, const std::string& operand) const {
    return " at " + AddressText(address) + " in section " + section.name + ", operand " + operand;
  }

  void Code(std::size_t m, std::size_t s, const ModuleRelocation& relocation, int32_t target,
            std::vector<uint16_t>& words) {
    const ModuleSection& section = modules_[m].object.sections[s];
    const auto kind = static_cast<RelocationKind>(relocation.kind);
    const std::size_t count = RelocationWords(processor_, kind);
    // Relocation offsets count bytes, while words is indexed by word, so offset 6 is word 3.
    const std::size_t first = relocation.offset / 2;
    const uint32_t base = placement_[m][s].base;
    // location is a word address on every processor, while listed is in the processor's own unit,
    // for messages. At offset 6, a word-addressed base of 0x100 gives 0x103 for both; a
    // byte-addressed base of 0x200 gives location 0x103 and listed 0x206.
    const uint32_t location =
        processor_.WordAddressed() ? base + static_cast<uint32_t>(first) : (base + relocation.offset) / 2;
    const uint32_t listed = processor_.WordAddressed() ? location : base + relocation.offset;
    const std::string operand = Operand(modules_[m].object.symbols[relocation.symbol].name, relocation.addend);
    if (count == 0) {
      report_.Error(modules_[m].fileName,
                    "unknown relocation kind " + std::to_string(relocation.kind) + Where(section, listed, operand));
      return;
    }
    // All words the kind patches must lie in the section: a two-word kind at the last word is
    // refused, as is an odd offset.
    if (relocation.offset % 2 != 0 || first + count > words.size()) {
      report_.Error(modules_[m].fileName, "relocation beyond the end of its section" + Where(section, listed, operand));
      return;
    }
    const CodeSite site{location, std::span<uint16_t>(words).subspan(first), operand};
    // RelocateCode describes only the problem itself; the callback adds the place and operand and
    // chooses between warning and error.
    RelocateCode(processor_, kind, target, site, [&](const RelocationProblem& problem) {
      const std::string text = problem.text + Where(section, listed, operand);
      if (problem.warning)
        report_.Warning(modules_[m].fileName, text);
      else
        report_.Error(modules_[m].fileName, text);
    });
  }

  void Data(std::size_t m, const ModuleSection& section, const ModuleRelocation& relocation, int32_t target,
            std::string& bytes) {
    const auto kind = static_cast<RelocationKind>(relocation.kind);
    const std::size_t count = RelocationBytes(kind);
    const std::string operand = Operand(modules_[m].object.symbols[relocation.symbol].name, relocation.addend);
    // A count of 0 means the kind has no form in data; it shares the message with a field that
    // would run past the section's end.
    if (count == 0 || relocation.offset + count > bytes.size()) {
      report_.Error(modules_[m].fileName, "relocation kind " + std::to_string(relocation.kind) +
                                              " does not fit data section " + section.name + ", operand " + operand);
      return;
    }
    std::span<uint8_t> field(reinterpret_cast<uint8_t*>(bytes.data()) + relocation.offset, count);
    RelocateData(kind, target, field);
  }

  const std::vector<LinkModule>& modules_;
  const ProcessorSettings& processor_;
  const Placement& placement_;
  const LinkSymbols& symbols_;
  LinkReport& report_;
  // Undefined symbol name to the files that use it. It is filled by Value and never cleared, so a
  // Relocator serves for one Run.
  std::map<std::string, std::set<std::string>> undefined_;
};

}  // namespace

LinkedContents ApplyRelocations(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
                                const Placement& placement, const LinkSymbols& symbols, LinkReport& report) {
  return Relocator(modules, processor, placement, symbols, report).Run();
}

uint32_t ImageAddress(const ProcessorSettings& processor, uint32_t base) {
  // A word-addressed base counts two-byte words, so 0x100 becomes byte address 0x200.
  return processor.WordAddressed() ? 2 * base : base;
}

}  // namespace kesta
