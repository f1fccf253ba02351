/*
 * Builds the table of initial data in two stages. InitialisationModule makes a module with a table
 * of the right size but zero addresses and unrelocated data, so that room can be reserved before
 * placement is known. InitialisationTable then makes the final bytes from the placement and the
 * relocated contents. Both go through TableBytes and ProgramBytes, which keeps the two sizes equal
 * as long as relocation leaves section sizes alone.
 */
#include "link/init_data.hpp"

#include "processor/processor.hpp"

namespace kesta {
namespace {

constexpr uint16_t kRetlw14 = 0x3400;

bool IsInitialisedData(const ModuleSection& section) {
  return (section.flags & kSectionInitialisedData) != 0 && !section.data.empty();
}

void Put16(std::string& out, uint32_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

// Null pointers ask for the provisional table. The linker's own section is flagged as code only,
// so it is skipped if its module is among those passed in.
std::string TableBytes(const std::vector<LinkModule>& modules, const Placement* placement,
                       const LinkedContents* contents) {
  std::string records;
  uint32_t count = 0;
  for (std::size_t m = 0; m < modules.size(); ++m) {
    const auto& sections = modules[m].object.sections;
    for (std::size_t s = 0; s < sections.size(); ++s) {
      if (!IsInitialisedData(sections[s])) continue;
      ++count;
      Put16(records, placement ? (*placement)[m][s].base : 0);
      Put16(records, static_cast<uint32_t>(sections[s].data.size()));
      records += contents ? (*contents)[m][s] : sections[s].data;
    }
  }
  std::string table;
  Put16(table, count);
  // Without any records the result is empty rather than a lone zero count, which is how
  // InitialisationModule knows that no table is needed.
  return count == 0 ? std::string{} : table + records;
}

// The table as program words: a RETLW a byte on the 14-bit core, two bytes a word elsewhere.
std::string ProgramBytes(const ProcessorSettings& processor, std::string table) {
  if (processor.core != CoreKind::Core14) {
    // Padding goes after the last record, so no record moves. One section of 3 bytes makes 2 + 4 +
    // 3 = 9 table bytes, padded to 10; on the 14-bit core they become 9 words, or 18 bytes.
    if (table.size() % 2 != 0) table.push_back('\0');
    return table;
  }
  std::string words;
  // The cast stops a negative char from spreading its sign into the opcode bits: byte 0x90 must
  // give 0x3490.
  for (const char byte : table) Put16(words, kRetlw14 | static_cast<uint8_t>(byte));
  return words;
}

}  // namespace

std::optional<LinkModule> InitialisationModule(const std::vector<LinkModule>& modules,
                                               const ProcessorSettings& processor) {
  const std::string table = TableBytes(modules, nullptr, nullptr);
  if (table.empty()) return std::nullopt;
  LinkModule module{std::string(kLinkerModuleName), {}};
  module.object.processorType = processor.deviceId;
  ModuleSection section;
  section.name = std::string(kInitTableSection);
  section.flags = kSectionCode;
  section.data = ProgramBytes(processor, table);
  section.size = static_cast<uint32_t>(section.data.size());
  module.object.sections.push_back(std::move(section));
  ModuleSymbol symbol;
  symbol.name = std::string(kInitTableSymbol);
  // Section numbers start at 1, so this is the section just added; the value stays 0, the table's
  // start.
  symbol.section = 1;
  symbol.storageClass = kStorageExternal;
  module.object.symbols.push_back(std::move(symbol));
  return module;
}

std::string InitialisationTable(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
                                const Placement& placement, const LinkedContents& contents) {
  return ProgramBytes(processor, TableBytes(modules, &placement, &contents));
}

}  // namespace kesta
