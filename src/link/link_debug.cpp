/*
 * Gathers labels, source file names and line records from the placed modules and hands them to
 * WriteDebugFile with the code image. One loop over the modules fills all three lists. Within a
 * module the symbols go first, because the line numbers of its sections refer to files by the
 * entry numbers met there. The labels are sorted by name before writing.
 */
#include "link/link_debug.hpp"

#include <algorithm>
#include <map>
#include <string_view>
#include <utility>
#include <vector>

#include "processor/processor.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {
namespace {

uint8_t KindOf(const ModuleSymbol& symbol) {
  if (symbol.storageClass == kStorageSection) return static_cast<uint8_t>(SymbolKind::SectionName);
  if (symbol.storageClass == kStorageExternal) return static_cast<uint8_t>(SymbolKind::Global);
  return static_cast<uint8_t>(SymbolKind::AddressLabel);
}

}  // namespace

bool WriteLinkedDebugFile(FileSystem& files, const std::string& name, const CodeImage& image,
                          const LinkedProgram& program) {
  std::string_view sourceName;
  std::vector<DebugSymbol> symbols;
  std::vector<DebugFileName> fileNames;
  LineRecordList lines;
  for (std::size_t m = 0; m < program.modules.size(); ++m) {
    const ObjectModule& module = program.modules[m].object;
    // File numbers run on across the modules.
    std::map<uint32_t, std::size_t> fileNumbers;
    for (uint32_t entry = 0; entry < module.symbols.size(); ++entry) {
      const ModuleSymbol& symbol = module.symbols[entry];
      if (symbol.auxiliary) continue;
      if (symbol.storageClass == kStorageFile) {
        if (sourceName.empty()) sourceName = symbol.fileName;
        // Entry numbers restart in each module while file numbers run on: after a first module
        // with two files, the next module's first file gets 2.
        fileNumbers[entry] = fileNames.size();
        fileNames.push_back({fileNames.size(), symbol.fileName});
      } else if (IsDefinedLabel(symbol)) {
        symbols.push_back({symbol.name, KindOf(symbol), program.symbols.DefinedAddress(m, symbol)});
      }
    }
    for (std::size_t s = 0; s < module.sections.size(); ++s) {
      const ModuleSection& section = module.sections[s];
      const uint32_t base = program.placement[m][s].base;
      for (const ModuleLineNumber& line : section.lineNumbers) {
        const auto file = fileNumbers.find(line.fileEntry);
        // The section's original start is swapped for its placed base: a line at 0x14 in a section
        // from 0x10, placed at 0x200, gives 0x204.
        const uint32_t address = base + (line.address - section.address);
        lines.Add(LineRecord{static_cast<uint8_t>(file == fileNumbers.end() ? 0 : file->second), 0, line.line,
                             static_cast<uint16_t>(address)});
      }
    }
  }
  // A stable sort, so equal names from different modules keep module and entry order.
  std::stable_sort(symbols.begin(), symbols.end(),
                   [](const DebugSymbol& a, const DebugSymbol& b) { return a.name < b.name; });
  const DebugContents contents{
      .sourceName = sourceName,
      .processorName = program.processorName,
      .forEachSymbol =
          [&symbols](const DebugSymbolVisitor& visit) {
            for (const DebugSymbol& symbol : symbols) visit(symbol);
          },
      .files = std::move(fileNames),
      .lines = lines,
  };
  return WriteDebugFile(files, name, image, contents, DebugMessageRecords{});
}

}  // namespace kesta
