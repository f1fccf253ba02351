/*
 * Decodes the bytes of an object module into an ObjectModule, or gives one reason for refusing
 * them. ReadObjectModule checks the magic numbers and fixed headers first, then the extent of the
 * section headers, symbol table and string table, and only then lets the helpers read them.
 * Sections come before symbols because a symbol's section number is checked against the number of
 * sections read. The helpers return an empty string on success, and the first text that is not
 * empty ends the reading. The module is handed over only when every step has succeeded.
 */
#include "image/object_reader.hpp"

#include "image/object_file.hpp"

namespace kesta {
namespace {

constexpr uint16_t kFileMagic = 0x1234;
constexpr uint16_t kOptionalMagic = 0x5678;
constexpr std::size_t kNameFieldSize = 8;

// Little-endian access to the file's bytes. U8, U16 and U32 do not check their position, so the
// range must already have been accepted by Holds.
class Bytes {
 public:
  explicit Bytes(std::string_view data) : data_(data) {}
  // Comparing count with the room left, instead of adding it to at, keeps a huge count from
  // wrapping round and passing. With 100 bytes of data, position 90 holds a count of 10 but not
  // 11.
  bool Holds(std::size_t at, std::size_t count) const { return at <= data_.size() && count <= data_.size() - at; }
  uint8_t U8(std::size_t at) const { return static_cast<uint8_t>(data_[at]); }
  uint16_t U16(std::size_t at) const { return static_cast<uint16_t>(U8(at) | U8(at + 1) << 8); }
  uint32_t U32(std::size_t at) const { return U16(at) | static_cast<uint32_t>(U16(at + 2)) << 16; }
  std::string_view Slice(std::size_t at, std::size_t count) const { return data_.substr(at, count); }

 private:
  std::string_view data_;
};

struct StringTable {
  std::size_t start = 0;  // file offset of the size field
  uint32_t size = 0;
};

// A zero-ended string at an offset of the string table; nothing when it leaves the table.
std::optional<std::string> TableString(const Bytes& bytes, const StringTable& table, uint32_t offset) {
  // The table's first 4 bytes are its own size field, so a string cannot start below offset 4.
  if (offset < 4 || offset >= table.size) return std::nullopt;
  std::string text;
  for (std::size_t at = table.start + offset; at < table.start + table.size; ++at) {
    const char c = static_cast<char>(bytes.U8(at));
    if (c == '\0') return text;
    text.push_back(c);
  }
  // The table ended before a zero was found, so the string is refused rather than cut short.
  return std::nullopt;
}

// The 8-byte field holds the name itself or, when its first 4 bytes are zero, a string table
// offset in its last 4. Section headers and symbol entries share this form.
std::optional<std::string> NameField(const Bytes& bytes, const StringTable& table, std::size_t at) {
  if (bytes.U32(at) != 0) {
    std::string name(bytes.Slice(at, kNameFieldSize));
    // A short name ends at its first zero; a name that fills all 8 bytes has none and is kept
    // whole.
    name.resize(name.find('\0') == std::string::npos ? name.size() : name.find('\0'));
    return name;
  }
  return TableString(bytes, table, bytes.U32(at + 4));
}

// File positions and counts needed only while reading, so they stay out of ModuleSection. The
// vector of these runs parallel to module.sections, one element for each section.
struct SectionTables {
  uint32_t dataOffset = 0;
  uint32_t relocationOffset = 0;
  uint32_t lineOffset = 0;
  uint16_t relocations = 0;
  uint16_t lines = 0;
};

// The caller must have checked that all count headers lie within the file; only the names are
// checked here.
std::string ReadSections(const Bytes& bytes, const StringTable& table, uint16_t count, ObjectModule& module,
                         std::vector<SectionTables>& tables) {
  for (uint16_t i = 0; i < count; ++i) {
    const std::size_t at =
        kObjectFileHeaderSize + kObjectOptionalHeaderSize + std::size_t{i} * kObjectSectionHeaderSize;
    ModuleSection section;
    const std::optional<std::string> name = NameField(bytes, table, at);
    if (!name) return "section " + std::to_string(i + 1) + " has a name outside the string table";
    section.name = *name;
    section.address = bytes.U32(at + 8);
    section.size = bytes.U32(at + 16);
    section.flags = bytes.U32(at + 36);
    tables.push_back(
        {bytes.U32(at + 20), bytes.U32(at + 24), bytes.U32(at + 28), bytes.U16(at + 32), bytes.U16(at + 34)});
    module.sections.push_back(std::move(section));
  }
  return {};
}

std::string ReadSectionContents(const Bytes& bytes, ModuleSection& section, const SectionTables& tables) {
  const std::string where = "section " + section.name;
  // An uninitialised section keeps its size but takes no bytes from the file, so its data offset
  // is ignored and data stays empty.
  if ((section.flags & kSectionUninitialisedData) == 0 && section.size != 0) {
    if (!bytes.Holds(tables.dataOffset, section.size)) return where + ": data beyond the end of the file";
    section.data = std::string(bytes.Slice(tables.dataOffset, section.size));
  }
  // One check covers the whole table, so the loop can read its entries without further checks.
  // Three relocations need 36 bytes from the offset on.
  if (!bytes.Holds(tables.relocationOffset, std::size_t{tables.relocations} * kObjectRelocationSize))
    return where + ": relocations beyond the end of the file";
  for (uint16_t r = 0; r < tables.relocations; ++r) {
    const std::size_t at = tables.relocationOffset + std::size_t{r} * kObjectRelocationSize;
    section.relocations.push_back(ModuleRelocation{bytes.U32(at), bytes.U32(at + 4),
                                                   static_cast<int16_t>(bytes.U16(at + 8)), bytes.U16(at + 10)});
  }
  if (!bytes.Holds(tables.lineOffset, std::size_t{tables.lines} * kObjectLineNumberSize))
    return where + ": line numbers beyond the end of the file";
  for (uint16_t n = 0; n < tables.lines; ++n) {
    const std::size_t at = tables.lineOffset + std::size_t{n} * kObjectLineNumberSize;
    // The fields read take up the first 10 bytes of an entry, but the step between entries is the
    // full 16.
    section.lineNumbers.push_back(ModuleLineNumber{bytes.U32(at), bytes.U16(at + 4), bytes.U32(at + 6)});
  }
  return {};
}

std::string ReadSymbols(const Bytes& bytes, const StringTable& table, std::size_t start, uint32_t count,
                        ObjectModule& module) {
  for (uint32_t entry = 0; entry < count; ++entry) {
    const std::size_t at = start + std::size_t{entry} * kObjectSymbolSize;
    ModuleSymbol symbol;
    const std::optional<std::string> name = NameField(bytes, table, at);
    if (!name) return "symbol " + std::to_string(entry) + " has a name outside the string table";
    symbol.name = *name;
    symbol.value = bytes.U32(at + 8);
    symbol.section = static_cast<int16_t>(bytes.U16(at + 12));
    symbol.storageClass = bytes.U8(at + 16);
    const uint8_t auxiliaries = bytes.U8(at + 17);
    // Section numbers start at 1, so a number equal to the section count is still valid. Zero and
    // negative numbers pass, since they name no section of the module.
    if (symbol.section > static_cast<int16_t>(module.sections.size()))
      return "symbol " + symbol.name + " names section " + std::to_string(symbol.section) + " of " +
             std::to_string(module.sections.size());
    // At most one auxiliary is accepted, and it must lie inside the symbol count. That also keeps
    // the file name offset read from it below within the checked symbol table.
    if (auxiliaries > 1 || (auxiliaries == 1 && entry + 1 >= count))
      return "symbol " + symbol.name + " has a damaged auxiliary entry";
    if (symbol.storageClass == kStorageFile && auxiliaries == 1) {
      const std::optional<std::string> file = TableString(bytes, table, bytes.U32(at + kObjectSymbolSize));
      if (!file) return "a source file name lies outside the string table";
      symbol.fileName = *file;
    }
    module.symbols.push_back(std::move(symbol));
    if (auxiliaries == 1) {
      // The placeholder keeps the vector indexed by entry number, which relocations use to name
      // symbols. After a symbol at entry 0 with one auxiliary, the next symbol is entry 2.
      ModuleSymbol auxiliary;
      auxiliary.auxiliary = true;
      module.symbols.push_back(std::move(auxiliary));
      ++entry;
    }
  }
  return {};
}

}  // namespace

ObjectReadResult ReadObjectModule(std::string_view data) {
  const Bytes bytes(data);
  ObjectReadResult result;
  if (!bytes.Holds(0, 2) || bytes.U16(0) != kFileMagic) {
    result.error = "not an object module (wrong magic number)";
    return result;
  }
  if (!bytes.Holds(0, kObjectFileHeaderSize + kObjectOptionalHeaderSize)) {
    result.error = "truncated object module (incomplete headers)";
    return result;
  }
  if (bytes.U16(16) != kObjectOptionalHeaderSize || bytes.U16(kObjectFileHeaderSize) != kOptionalMagic) {
    result.error = "not an object module (wrong optional header)";
    return result;
  }
  ObjectModule module;
  const uint16_t sectionCount = bytes.U16(2);
  module.timeStamp = bytes.U32(4);
  const uint32_t symbolOffset = bytes.U32(8);
  const uint32_t symbolCount = bytes.U32(12);
  module.flags = bytes.U16(18);
  module.processorType = bytes.U32(kObjectFileHeaderSize + 4);
  module.wordWidth = bytes.U32(kObjectFileHeaderSize + 8);

  const std::size_t headersEnd =
      kObjectFileHeaderSize + kObjectOptionalHeaderSize + std::size_t{sectionCount} * kObjectSectionHeaderSize;
  const std::size_t symbolBytes = std::size_t{symbolCount} * kObjectSymbolSize;
  // The string table follows the last symbol entry directly: with symbols at offset 200 and 3
  // entries of 18 bytes, it starts at 254.
  StringTable table{.start = symbolOffset + symbolBytes};
  if (!bytes.Holds(0, headersEnd) || !bytes.Holds(symbolOffset, symbolBytes) || !bytes.Holds(table.start, 4)) {
    result.error = "truncated object module";
    return result;
  }
  table.size = bytes.U32(table.start);
  // The size counts its own 4 bytes, so a table without strings has size 4 and anything less is
  // damaged.
  if (table.size < 4 || !bytes.Holds(table.start, table.size)) {
    result.error = "truncated object module (string table)";
    return result;
  }

  std::vector<SectionTables> tables;
  std::string error = ReadSections(bytes, table, sectionCount, module, tables);
  // The loop stops at the first section that fails, so its message is the one reported.
  for (std::size_t i = 0; error.empty() && i < module.sections.size(); ++i)
    error = ReadSectionContents(bytes, module.sections[i], tables[i]);
  if (error.empty()) error = ReadSymbols(bytes, table, symbolOffset, symbolCount, module);
  if (!error.empty()) {
    result.error = "damaged object module: " + error;
    return result;
  }
  result.module = std::move(module);
  return result;
}

}  // namespace kesta
