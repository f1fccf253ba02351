#include "image/object_file.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "diag/diagnostics.hpp"
#include "image/object_time_stamp.hpp"
#include "platform/clock.hpp"
#include "processor/processor.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {
namespace {

constexpr uint16_t kFileMagic = 0x1234;
constexpr uint16_t kOptionalMagic = 0x5678;
constexpr uint16_t kOptionalVersion = 1;
constexpr uint16_t kGenericFlag = 0x8000;
constexpr uint32_t kDataWidth = 8;
constexpr std::size_t kShortNameLength = 7;
constexpr std::size_t kNameFieldSize = 8;
// Brings an auxiliary entry to 4 + 2 + 2 + 10 = 18 bytes, the size PutSymbol writes, so that both
// take one entry in the symbol table.
constexpr std::size_t kAuxiliaryPadding = 10;
// Where PutSymbol puts the class: 8 bytes of name, 4 of value, 2 of section number and 2 of zero
// come first. MakeExternal patches this byte, so the two must change together.
constexpr std::size_t kStorageClassOffset = 16;
constexpr std::size_t kMaxStoredFileName = 200;

constexpr int16_t kDebugSection = -2;

constexpr uint16_t kMaxSectionCount = 0xFFFF;

void Put16(std::string& out, uint16_t value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>(value >> 8));
}

void Put32(std::string& out, uint32_t value) {
  Put16(out, static_cast<uint16_t>(value & 0xFFFF));
  Put16(out, static_cast<uint16_t>(value >> 16));
}

void PutZeros(std::string& out, std::size_t count) { out.append(count, '\0'); }

// A name of at most 7 characters, zero-filled to 8 bytes.
std::string ShortName(std::string_view name) {
  std::string field{name};
  field.resize(kNameFieldSize, '\0');
  return field;
}

void PutSymbol(std::string& out, std::string_view nameField, uint32_t value, int16_t section, uint8_t storageClass,
               uint8_t auxiliaryCount) {
  out.append(nameField);
  Put32(out, value);
  Put16(out, static_cast<uint16_t>(section));
  Put16(out, 0);
  out.push_back(static_cast<char>(storageClass));
  out.push_back(static_cast<char>(auxiliaryCount));
}

void PutSectionAuxiliary(std::string& out, const ObjectSection& section) {
  Put32(out, section.size);
  Put16(out, section.relocationCount);
  Put16(out, section.lineNumberCount);
  PutZeros(out, kAuxiliaryPadding);
}

void PutSectionHeader(std::string& out, const ObjectSection& section) {
  out.append(section.nameField);
  Put32(out, section.address);
  Put32(out, section.address);
  Put32(out, section.size);
  Put32(out, section.rawDataOffset);
  Put32(out, section.relocationOffset);
  Put32(out, section.lineNumberOffset);
  Put16(out, section.relocationCount);
  Put16(out, section.lineNumberCount);
  Put32(out, section.attributes);
}

}  // namespace

ObjectFile::ObjectFile(const PassState& pass, const LinePosition& position, const LocationCounter& location,
                       SectionPosition& section, const ProcessorSettings& processor, Diagnostics& diag)
    : pass_(pass), position_(position), location_(location), section_(section), processor_(processor), diag_(diag) {
  Reset();
}

void ObjectFile::Reset() {
  sections_.clear();
  firstSectionOfName_.clear();
  section_.index = -1;
  previous_ = -1;
  overlayCarry_ = 0;
  name_.clear();
  const char* zone = std::getenv("TZ");
  timeStamp_ = ObjectTimeStamp(LocalTime(StartTime()), zone ? zone : "");
  processorType_ = 0;
  wordWidth_ = 0;
  dataWidth_ = 0;
  flags_ = 0;
  // The table's size field counts its own 4 bytes and string offsets count from that field, so the
  // first string is at offset 4.
  stringTableSize_ = 4;
  written_ = false;
  contents_.clear();
  relocations_.clear();
  lineNumbers_.clear();
  strings_.clear();
  symbols_.clear();
}

void ObjectFile::SetProcessor(uint32_t identifier, uint32_t wordWidth, bool generic) {
  processorType_ = identifier;
  wordWidth_ = wordWidth;
  dataWidth_ = kDataWidth;
  if (generic) flags_ |= kGenericFlag;
}

void ObjectFile::Begin(FileSystem& files, std::string_view name, const WorkBudget& budget) {
  name_ = std::string(name);
  if (!file_.Open(files, name_, true, &budget)) FailOpen("object file", name_, errno);
  stringTableSize_ = 4;
}

// Null means no section is open. The pointer goes into sections_, so it must not be kept across
// SectionOpen, which can add a section, or Finish, which empties the list.
ObjectSection* ObjectFile::Current() {
  const int32_t index = section_.index;
  if (index < 0 || static_cast<std::size_t>(index) >= sections_.size()) return nullptr;
  return &sections_[static_cast<std::size_t>(index)];
}

void ObjectFile::AppendString(std::string_view text) {
  strings_.append(text);
  strings_.push_back('\0');
  stringTableSize_ += static_cast<uint32_t>(text.size() + 1);
}

std::string ObjectFile::NameField(std::string_view name) {
  if (name.size() <= kShortNameLength) return ShortName(name);
  // COFF marks a long name by four zero bytes followed by its string table offset. The offset is
  // taken before AppendString moves the end: a first name of 8 characters gets offset 4, and the
  // table size then becomes 13.
  std::string field(4, '\0');
  Put32(field, stringTableSize_);
  AppendString(name);
  return field;
}

uint32_t ObjectFile::Symbol(std::string_view name, SymbolKind kind, int32_t value) {
  const ObjectSection* section = Current();
  if (section == nullptr && kind != SymbolKind::External) {
    diag_.Report(Diagnostic::LabelOutsideSection);
    return 0;
  }
  const uint32_t entry = SymbolEntryCount();
  const bool isSection = kind == SymbolKind::SectionName;
  uint8_t storageClass = kStorageLabel;
  if (kind == SymbolKind::External)
    storageClass = kStorageExternal;
  else if (isSection)
    storageClass = kStorageSection;
  else if ((section_.attributes & (kSectionInitialisedData | kSectionUninitialisedData)) != 0)
    storageClass = kStorageStatic;
  // External is tested first because section may be null for it; the other kinds have already
  // returned above when there is no section.
  const int16_t number = kind == SymbolKind::External ? 0 : static_cast<int16_t>(section->number);
  const std::string field = NameField(name);
  PutSymbol(symbols_, field, static_cast<uint32_t>(value) & 0xFFFF, number, storageClass, isSection ? 1 : 0);
  // A placeholder: size and counts are still unfinished when the symbol is made, and Finish writes
  // the final entry over it.
  if (isSection) PutSectionAuxiliary(symbols_, *section);
  return entry;
}

void ObjectFile::MakeExternal(uint32_t entry) {
  const std::size_t position = std::size_t{entry} * kObjectSymbolSize + kStorageClassOffset;
  if (position < symbols_.size()) symbols_[position] = static_cast<char>(kStorageExternal);
}

uint32_t ObjectFile::FileSymbol(std::string_view fileName) {
  const uint32_t entry = SymbolEntryCount();
  PutSymbol(symbols_, ShortName(".file"), 0, kDebugSection, kStorageFile, 1);
  Put32(symbols_, stringTableSize_);
  Put32(symbols_, position_.lineNumber);
  PutZeros(symbols_, kAuxiliaryPadding);
  AppendString(fileName.substr(0, kMaxStoredFileName));
  return entry;
}

void ObjectFile::EndOfFile() { PutSymbol(symbols_, ShortName(".eof"), 0, kDebugSection, kStorageEndOfFile, 0); }

void ObjectFile::ListSymbol(bool on) {
  PutSymbol(symbols_, ShortName(on ? ".list" : ".nolist"), position_.lineNumber, kDebugSection, kStorageList, 0);
}

void ObjectFile::SectionOpen(std::string_view name, uint32_t address, uint32_t attributes) {
  overlayCarry_ = 0;
  section_.attributes = attributes;
  // SectionClose returns to this index. After sections 0 and 1, reopening overlay 0 sets the index
  // to 0 and closing it goes back to 1, so pass 2 enters section 2 next. A SectionClose is
  // therefore needed before a further SectionOpen.
  previous_ = section_.index;
  const bool overlay = (attributes & kSectionOverlay) != 0;

  // Only the sections up to the current one have been met in this pass.
  int32_t match = -1;
  if (const auto first = firstSectionOfName_.find(std::string(name));
      first != firstSectionOfName_.end() && section_.index >= 0 &&
      first->second <= static_cast<std::size_t>(section_.index))
    match = static_cast<int32_t>(first->second);
  if (match >= 0) {
    if (overlay) section_.index = match;
    const ObjectSection& found = sections_[static_cast<std::size_t>(match)];
    if (overlay && found.attributes == attributes) {
      // The section's size so far; SectionClose keeps it when the new part is shorter, so 12 bytes
      // followed by a part of 8 leave the size at 12.
      overlayCarry_ = static_cast<uint16_t>(found.size & 0xFFFF);
      if (found.address != address) diag_.Report(Diagnostic::OverlayAddressDiffers);
      return;
    }
    diag_.Report(Diagnostic::SectionNotContiguous, "section " + std::string(name));
    return;
  }

  if (pass_.pass1) {
    ObjectSection section;
    // Numbers start at 1 because Symbol writes 0 for externals.
    section.number = static_cast<uint16_t>(sections_.size() + 1);
    section.name = std::string(name);
    section.nameField = NameField(name);
    section.address = address;
    section.attributes = attributes;
    sections_.push_back(std::move(section));
    firstSectionOfName_.emplace(name, sections_.size() - 1);
    // Set before Symbol runs, since Symbol finds the new section through Current().
    section_.index = static_cast<int32_t>(sections_.size() - 1);
    previous_ = section_.index;
    sections_.back().symbolEntry = Symbol(name, SymbolKind::SectionName, static_cast<int32_t>(address));
    return;
  }

  // Pass 2 goes through the list by position and not by name, so the index has to be -1 when the
  // pass begins and the source must open its new sections in the same order as in pass 1.
  const int32_t next = section_.index + 1;
  // A source that opens more sections in pass 2 than in pass 1 has nothing left to enter.
  if (static_cast<std::size_t>(next) >= sections_.size()) {
    section_.index = -1;
    previous_ = -1;
    return;
  }
  section_.index = next;
  ObjectSection& entered = sections_[static_cast<std::size_t>(next)];
  if ((entered.attributes & kSectionUninitialisedData) == 0) {
    // Positions within the buffers for now; Finish adds the file offsets. One start and one count
    // describe a section's entries, so these must lie together in each buffer.
    entered.rawDataOffset = static_cast<uint32_t>(contents_.size());
    entered.relocationOffset = static_cast<uint32_t>(relocations_.size());
    entered.lineNumberOffset = static_cast<uint32_t>(lineNumbers_.size());
  }
  previous_ = next;
}

// Byte addressing subtracts the address directly. Otherwise the counter runs at two per address: a
// code section at 0x100 with counter 0x20A gives byte offset 0xA, while a data section at 0x20
// with counter 0x46 gives 3, counted in addresses.
uint32_t ObjectFile::SectionOffset(const ObjectSection& section) const {
  const uint32_t location = static_cast<uint32_t>(location_.counter);
  if (processor_.addressingMode == AddressingMode::Byte) return location - section.address;
  if ((section.attributes & kSectionCode) != 0) return location - 2 * section.address;
  return location / 2 - section.address;
}

void ObjectFile::SectionClose() {
  ObjectSection* section = Current();
  if (section == nullptr || section_.attributes == 0) return;
  const uint32_t location = static_cast<uint32_t>(location_.counter);
  // The same units as in SectionOffset; both places must change together.
  if (processor_.addressingMode == AddressingMode::Byte)
    section->size = location - section->address;
  else if ((section->attributes & kSectionCode) != 0)
    section->size = location - 2 * section->address;
  else
    section->size = location / 2 - section->address;
  if ((section->attributes & kSectionOverlay) != 0 && overlayCarry_ > section->size) section->size = overlayCarry_;
  section_.index = previous_;
}

// Returns 1 when the operand counts as relocated and 0 only without a section. The 12-byte record
// holds section offset, symbol entry, addend and kind; a negative addend is kept in two's
// complement, so -1 is stored as FF FF.
uint16_t ObjectFile::Relocation(uint32_t entry, int16_t addend, RelocationKind kind) {
  ObjectSection* section = Current();
  if (section == nullptr) return 0;
  // Pass 1 records nothing, but an operand must relocate there too: the words a directive
  // emits for it (PAGESELW on the enhanced core) must not differ between the passes.
  if (pass_.pass1) return 1;
  // The header holds the count in 16 bits; a relocation past it cannot be recorded, and a
  // module without it would link wrong.
  if (section->relocationCount == kMaxSectionCount) {
    diag_.Report(Diagnostic::ArgumentOutOfRange, "more than 65535 relocations in section " + section->name);
    return 1;
  }
  Put32(relocations_, SectionOffset(*section));
  Put32(relocations_, entry);
  Put16(relocations_, static_cast<uint16_t>(addend));
  Put16(relocations_, static_cast<uint16_t>(kind));
  ++section->relocationCount;
  return 1;
}

// Has no pass check of its own, unlike Relocation, so it must be called in pass 2 only: an entry
// from pass 1 would raise the count while lying before the position SectionOpen notes in pass 2.
void ObjectFile::LineNumber() {
  ObjectSection* section = Current();
  // A line number belongs to a section; there is none to count it outside one.
  if (section == nullptr) return;
  // The header holds the count in 16 bits; line numbers past it are left out rather than
  // wrap the count (they are debugging aids, the module links the same).
  if (section->lineNumberCount == kMaxSectionCount) return;
  const uint32_t location = static_cast<uint32_t>(location_.counter);
  Put32(lineNumbers_, position_.objectSourceIndex);
  Put16(lineNumbers_, static_cast<uint16_t>(position_.lineNumber));  // a 16-bit field of the format
  Put32(lineNumbers_, processor_.addressingMode == AddressingMode::Byte ? location : location / 2);
  Put16(lineNumbers_, 0);
  Put32(lineNumbers_, 0);
  ++section->lineNumberCount;
}

void ObjectFile::DataByte(uint8_t value) { contents_.push_back(static_cast<char>(value)); }

std::string ObjectFile::Headers() const {
  std::string out;
  Put16(out, kFileMagic);
  Put16(out, static_cast<uint16_t>(sections_.size()));
  Put32(out, timeStamp_);
  // Has to add up the parts in front of the symbols just as Finish joins them. Finish calls this
  // after EndOfFile, so that the entry count includes the final symbol.
  const std::size_t symbolOffset = kObjectFileHeaderSize + kObjectOptionalHeaderSize +
                                   sections_.size() * kObjectSectionHeaderSize + contents_.size() +
                                   relocations_.size() + lineNumbers_.size();
  Put32(out, static_cast<uint32_t>(symbolOffset));
  Put32(out, SymbolEntryCount());
  Put16(out, static_cast<uint16_t>(kObjectOptionalHeaderSize));
  Put16(out, flags_);
  Put16(out, kOptionalMagic);
  Put16(out, kOptionalVersion);
  Put32(out, processorType_);
  Put32(out, wordWidth_);
  Put32(out, dataWidth_);
  return out;
}

bool ObjectFile::Finish() {
  SectionClose();
  EndOfFile();
  const auto dataBase = static_cast<uint32_t>(kObjectFileHeaderSize + kObjectOptionalHeaderSize +
                                              sections_.size() * kObjectSectionHeaderSize);
  const auto relocationBase = static_cast<uint32_t>(dataBase + contents_.size());
  const auto lineBase = static_cast<uint32_t>(relocationBase + relocations_.size());

  // Written piece by piece: a copy of the whole module would double the peak memory.
  file_.Write(Headers());
  std::string piece;
  for (ObjectSection& section : sections_) {
    const bool noData = section.size == 0 || (section.attributes & kSectionUninitialisedData) != 0;
    section.rawDataOffset = noData ? 0 : section.rawDataOffset + dataBase;
    section.relocationOffset = section.relocationCount != 0 ? section.relocationOffset + relocationBase : 0;
    section.lineNumberOffset = section.lineNumberCount != 0 ? section.lineNumberOffset + lineBase : 0;
    piece.clear();
    PutSectionHeader(piece, section);
    file_.Write(piece);
    piece.clear();
    PutSectionAuxiliary(piece, section);
    const std::size_t at = (std::size_t{section.symbolEntry} + 1) * kObjectSymbolSize;
    if (at + kObjectSymbolSize <= symbols_.size()) symbols_.replace(at, kObjectSymbolSize, piece);
  }
  file_.Write(contents_);
  file_.Write(relocations_);
  file_.Write(lineNumbers_);
  file_.Write(symbols_);
  piece.clear();
  Put32(piece, stringTableSize_);
  file_.Write(piece);
  file_.Write(strings_);
  written_ = file_.Commit();
  sections_.clear();
  firstSectionOfName_.clear();
  section_.index = -1;
  return written_;
}

void ObjectFile::Delete(FileSystem& files) {
  file_.Discard();
  // Needs name_ and written_ from this run, so Delete has to come before Reset, which clears both.
  if (written_) files.Remove(name_);
  written_ = false;
}

}  // namespace kesta
