#pragma once
// The relocatable object module: sections, symbols, relocations, line numbers and strings,
// gathered in memory during both passes and written as one file at the end.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/run_records.hpp"
#include "image/relocation_kind.hpp"
#include "platform/output_file.hpp"

namespace kesta {

class Diagnostics;
struct ProcessorSettings;
enum class SymbolKind : uint8_t;

inline constexpr uint32_t kSectionCode = 0x20;
inline constexpr uint32_t kSectionInitialisedData = 0x40;
inline constexpr uint32_t kSectionUninitialisedData = 0x80;
inline constexpr uint32_t kSectionAbsolute = 0x1000;
inline constexpr uint32_t kSectionShared = 0x2000;
inline constexpr uint32_t kSectionOverlay = 0x4000;
inline constexpr uint32_t kSectionAccess = 0x8000;

// Storage classes of symbol entries.
inline constexpr uint8_t kStorageExternal = 2;
inline constexpr uint8_t kStorageStatic = 3;
inline constexpr uint8_t kStorageLabel = 6;
inline constexpr uint8_t kStorageFile = 103;
inline constexpr uint8_t kStorageEndOfFile = 107;
inline constexpr uint8_t kStorageList = 108;
inline constexpr uint8_t kStorageSection = 109;

inline constexpr std::size_t kObjectFileHeaderSize = 20;
inline constexpr std::size_t kObjectOptionalHeaderSize = 16;
inline constexpr std::size_t kObjectSectionHeaderSize = 40;
inline constexpr std::size_t kObjectSymbolSize = 18;
inline constexpr std::size_t kObjectRelocationSize = 12;
inline constexpr std::size_t kObjectLineNumberSize = 16;

struct ObjectSection {
  uint16_t number = 0;  // 1 for the first section created
  std::string name;
  std::string nameField;  // the 8 bytes of the header's name
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t rawDataOffset = 0;     // within the section contents until Finish
  uint32_t relocationOffset = 0;  // within the relocation entries until Finish
  uint32_t lineNumberOffset = 0;  // within the line-number entries until Finish
  uint16_t relocationCount = 0;
  uint16_t lineNumberCount = 0;
  uint32_t attributes = 0;
  uint32_t symbolEntry = 0;
};

// Reads the pass indicator, the location counter and the line's position; a relocation brings
// its kind. It writes the SectionPosition: the current section (an index into Sections(), -1
// for none) and its attributes.
class ObjectFile {
 public:
  ObjectFile(const PassState& pass, const LinePosition& position, const LocationCounter& location,
             SectionPosition& section, const ProcessorSettings& processor, Diagnostics& diag);
  ObjectFile(const ObjectFile&) = delete;
  ObjectFile& operator=(const ObjectFile&) = delete;

  // Start-up values, with the time stamp taken now.
  void Reset();
  void SetProcessor(uint32_t identifier, uint32_t wordWidth, bool generic);
  // Creates the object file (FailOpen when it cannot be created).
  void Begin(FileSystem& files, std::string_view name, const WorkBudget& budget);

  // Each returns the entry number of the symbol written.
  uint32_t FileSymbol(std::string_view fileName);
  void EndOfFile();
  void ListSymbol(bool on);
  uint32_t Symbol(std::string_view name, SymbolKind kind, int32_t value);
  void MakeExternal(uint32_t entry);

  void SectionOpen(std::string_view name, uint32_t address, uint32_t attributes);
  void SectionClose();

  // Returns the relocation handle: 0 outside a section, 1 otherwise (recorded in pass 2 only).
  uint16_t Relocation(uint32_t entry, int16_t addend, RelocationKind kind);
  void LineNumber();
  void DataByte(uint8_t value);

  // Writes the whole module; false when the file could not be completed (it is removed).
  bool Finish();
  // Removes the object file.
  void Delete(FileSystem& files);

  uint32_t TimeStamp() const { return timeStamp_; }
  void SetTimeStamp(uint32_t timeStamp) { timeStamp_ = timeStamp; }
  const std::vector<ObjectSection>& Sections() const { return sections_; }
  uint32_t SymbolEntryCount() const { return static_cast<uint32_t>(symbols_.size() / kObjectSymbolSize); }

 private:
  ObjectSection* Current();
  std::string NameField(std::string_view name);
  void AppendString(std::string_view text);
  uint32_t SectionOffset(const ObjectSection& section) const;
  std::string Headers() const;

  const PassState& pass_;
  const LinePosition& position_;
  const LocationCounter& location_;
  SectionPosition& section_;
  const ProcessorSettings& processor_;
  Diagnostics& diag_;

  std::vector<ObjectSection> sections_;
  // The first section of each name, so opening one costs no walk over the earlier ones.
  std::unordered_map<std::string, std::size_t> firstSectionOfName_;
  int32_t previous_ = -1;
  uint16_t overlayCarry_ = 0;
  uint32_t timeStamp_ = 0;
  uint32_t processorType_ = 0;
  uint32_t wordWidth_ = 0;
  uint32_t dataWidth_ = 0;
  uint16_t flags_ = 0;
  uint32_t stringTableSize_ = 4;

  std::string name_;
  OutputFile file_;
  bool written_ = false;
  // What the temporary files held: kept in memory, never in fixed names on disk.
  std::string contents_;
  std::string relocations_;
  std::string lineNumbers_;
  std::string strings_;
  std::string symbols_;
};

}  // namespace kesta
