/*
 * Lays out the symbolic debug file as fixed-size records: the program memory image comes first,
 * then the tables are appended behind it, and record 0 is told where they lie. Header fields are
 * written into the image early, at program start and set-up, while messages pile up in
 * DebugMessageRecords as lines are assembled. At the end DebugFileRecords takes the image's
 * records, renews the names in the directory chain and runs the table writers through one
 * RecordSink, which hands out record numbers. The ranges they return go into record 0 last, and
 * the finished vector is written out and committed.
 */
#include "output/debug_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "base/release.hpp"
#include "base/text_helpers.hpp"
#include "output/output_context.hpp"
#include "platform/clock.hpp"
#include "platform/output_file.hpp"

namespace kesta {
namespace {

// Header fields of every directory block.
constexpr std::size_t kSourceNameOffset = 256;
constexpr std::size_t kSourceNameSize = 64;
constexpr std::size_t kDateOffset = 320;
// The eight bytes are a length byte and seven characters, as in 05Mar24.
constexpr std::size_t kDateSize = 8;
constexpr std::size_t kTimeOffset = 328;
constexpr std::size_t kVersionOffset = 330;
constexpr std::size_t kVersionSize = 20;
constexpr std::size_t kCompilerOffset = 350;
constexpr std::size_t kCompilerSize = 12;
constexpr std::size_t kFormatMarkOffset = 438;
constexpr uint8_t kFormatMark = 4;
constexpr std::size_t kProcessorOffset = 453;
constexpr std::size_t kProcessorSize = 9;

// Table ranges, meaningful in record 0 only.
constexpr std::size_t kShortSymbolsFirst = 426;
constexpr std::size_t kShortSymbolsLast = 428;
constexpr std::size_t kFileNamesFirst = 430;
constexpr std::size_t kFileNamesLast = 432;
constexpr std::size_t kLineRecordsFirst = 434;
constexpr std::size_t kLineRecordsLast = 436;
constexpr std::size_t kLongSymbolsFirst = 462;
constexpr std::size_t kLongSymbolsLast = 464;
constexpr std::size_t kMessagesFirst = 466;
constexpr std::size_t kMessagesLast = 468;

// 13 bytes of name field, one of kind and two of value. The name field's first byte is its length,
// so a short symbol name keeps at most 12 characters.
constexpr std::size_t kShortEntrySize = 16;
constexpr std::size_t kShortNameSize = 13;
constexpr std::size_t kLineRecordSize = 6;
// 85 entries of 6 bytes take 510 bytes; what is left of the record stays zero.
constexpr std::size_t kLineRecordsPerRecord = 85;
constexpr std::size_t kFileNameSlots = 8;
constexpr std::size_t kFileNameSlotSize = 64;
constexpr std::size_t kMessageHeaderSize = 6;

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A length-prefixed text cut to fit its field, zero-filled to the field's end.
template <std::size_t N>
std::array<uint8_t, N> TextField(std::string_view text) {
  // One byte of the field goes to the length, which leaves N - 1 for characters. Zeroing the array
  // first gives a short text its zero tail.
  std::array<uint8_t, N> field{};
  const std::string_view kept = Cut(text, N - 1);
  field[0] = static_cast<uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), field.begin() + 1);
  return field;
}

// Copies the whole field, zero tail included, so a shorter text leaves nothing behind of a longer
// one written there before.
template <std::size_t N>
void PutText(ImageRecord& record, std::size_t offset, std::string_view text) {
  const std::array<uint8_t, N> field = TextField<N>(text);
  std::copy(field.begin(), field.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

// The same field as PutText makes, but set through the image while it is still being built instead
// of in a finished record.
template <std::size_t N>
void SetHeaderText(CodeImage& image, std::size_t offset, std::string_view text) {
  const std::array<uint8_t, N> field = TextField<N>(text);
  image.SetHeaderBytes(offset, field);
}

// Keeps the last two digits of a non-negative value and pads with a zero: 7 gives "07", 124 gives
// "24".
std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Appends records to the file image and keeps the range they take.
class RecordSink {
 public:
  // The vector belongs to the caller. Append can move its storage, so a reference to a record must
  // not be held across a call.
  explicit RecordSink(std::vector<ImageRecord>& records) : records_(records) {}
  uint16_t NextFree() const { return static_cast<uint16_t>(records_.size()); }
  uint16_t Append(const ImageRecord& record) {
    records_.push_back(record);
    return static_cast<uint16_t>(records_.size() - 1);
  }

 private:
  std::vector<ImageRecord>& records_;
};

// Both record numbers are inclusive. The 0 and 0 it starts with stand for no messages; the other
// tables mark emptiness by a last of 0 with first set.
struct TableRange {
  uint16_t first = 0;
  uint16_t last = 0;
};

void PutRange(ImageRecord& record, std::size_t firstOffset, std::size_t lastOffset, TableRange range) {
  SetRecordField(record, firstOffset, range.first);
  SetRecordField(record, lastOffset, range.last);
}

// Fills records one entry at a time: Fits says whether the entry still goes into the record
// at the given fill, Put writes it there. An empty table keeps first at the next free record
// and last at 0.
template <typename Entries, typename Fits, typename Put>
TableRange WriteTable(RecordSink& sink, const Entries& entries, Fits fits, Put put) {
  // first is taken before anything is appended, so it is the number the table's first record will
  // get.
  TableRange range{.first = sink.NextFree()};
  ImageRecord record{};
  std::size_t used = 0;
  bool pending = false;
  for (const auto& entry : entries) {
    // An entry goes into an empty record without asking fits, so no blank record is ever appended
    // ahead of it.
    if (pending && !fits(entry, used)) {
      range.last = sink.Append(record);
      record = ImageRecord{};
      used = 0;
    }
    used = put(record, used, entry);
    pending = true;
  }
  // The last record is appended here even when full, because the loop appends one only when a
  // further entry does not fit.
  if (pending) range.last = sink.Append(record);
  return range;
}

// Both symbol tables are laid out from this one list, so they hold the same symbols in the order
// ForEach visits them.
std::vector<DebugSymbol> DebugSymbols(const SymbolTable& symbols) {
  std::vector<DebugSymbol> kept;
  symbols.ForEach([&](const SymbolEntry& entry) {
    if (!IsMacroKind(entry.kind))
      kept.push_back({std::string(entry.name), static_cast<uint8_t>(entry.kind), entry.value});
  });
  return kept;
}

TableRange WriteShortSymbols(RecordSink& sink, const std::vector<DebugSymbol>& symbols) {
  return WriteTable(
      sink, symbols, [](const DebugSymbol&, std::size_t used) { return used + kShortEntrySize <= kRecordSize; },
      [](ImageRecord& record, std::size_t used, const DebugSymbol& symbol) {
        PutText<kShortNameSize>(record, used, symbol.name);
        record[used + kShortNameSize] = symbol.kind;
        // The field takes the low 16 bits of the value: 0x12345 is stored as 0x2345, and -1 as
        // 0xFFFF.
        SetRecordField(record, used + kShortNameSize + 1, static_cast<uint16_t>(symbol.value));
        return used + kShortEntrySize;
      });
}

// The 7 bytes besides the name are its length, the kind, three zeros and two of value. The name
// must be cut here exactly as WriteLongSymbols cuts it, or the fill would drift from the bytes
// written.
std::size_t LongEntrySize(const DebugSymbol& symbol) { return Cut(symbol.name, kMaxNameLength).size() + 7; }

// Entries vary in length and are not split between records. A four-letter name at fill 0 puts its
// length at byte 0, the letters at 1 to 4, the kind at 5, zeros at 6 to 8 and the value at 9 and
// 10, so the next entry starts at 11.
TableRange WriteLongSymbols(RecordSink& sink, const std::vector<DebugSymbol>& symbols) {
  return WriteTable(
      sink, symbols,
      [](const DebugSymbol& symbol, std::size_t used) { return used + LongEntrySize(symbol) <= kRecordSize; },
      [](ImageRecord& record, std::size_t used, const DebugSymbol& symbol) {
        const std::string_view name = Cut(symbol.name, kMaxNameLength);
        const auto value = static_cast<uint32_t>(symbol.value);
        record[used] = static_cast<uint8_t>(name.size());
        std::copy(name.begin(), name.end(), record.begin() + static_cast<std::ptrdiff_t>(used + 1));
        const std::size_t tail = used + 1 + name.size();
        record[tail] = symbol.kind;
        // Three zero bytes, then the low 16 bits high byte first.
        record[tail + 4] = static_cast<uint8_t>((value >> 8) & 0xFF);
        record[tail + 5] = static_cast<uint8_t>(value & 0xFF);
        return used + LongEntrySize(symbol);
      });
}

TableRange WriteMessages(RecordSink& sink, const DebugMessageRecords& messages) {
  // Without messages the range is 0 and 0, unlike the other tables, whose first then names the
  // next free record.
  if (messages.Empty()) return {};
  TableRange range{.first = sink.NextFree()};
  for (const ImageRecord& record : messages.Records()) range.last = sink.Append(record);
  return range;
}

// A name's place comes from its file number, which is not stored with it: number 10 goes to slot
// 2, byte 128, of the table's second record. That holds as long as the list runs in rising number
// order and does not skip a slot 7, since filling that slot is what closes a record.
TableRange WriteFileNames(RecordSink& sink, const std::vector<DebugFileName>& files) {
  TableRange range{.first = sink.NextFree()};
  ImageRecord record{};
  bool pending = false;
  for (const DebugFileName& file : files) {
    const std::size_t slot = file.number % kFileNameSlots;
    PutText<kFileNameSlotSize>(record, slot * kFileNameSlotSize, file.name);
    pending = true;
    if (slot == kFileNameSlots - 1) {
      range.last = sink.Append(record);
      record = ImageRecord{};
      pending = false;
    }
  }
  if (pending) range.last = sink.Append(record);
  return range;
}

// With 200 lines and 40 records already present, the table fills records 40 and 41 with 85 entries
// and record 42 with the remaining 30, and the range returned is 40 to 42.
TableRange WriteLineRecords(RecordSink& sink, const std::vector<LineRecord>& lines) {
  return WriteTable(
      sink, lines,
      [](const LineRecord&, std::size_t used) {
        return used + kLineRecordSize <= kLineRecordsPerRecord * kLineRecordSize;
      },
      [](ImageRecord& record, std::size_t used, const LineRecord& line) {
        record[used] = line.fileNumber;
        record[used + 1] = line.flags;
        SetRecordField(record, used + 2, line.lineNumber);
        SetRecordField(record, used + 4, line.listedAddress);
        return used + kLineRecordSize;
      });
}

// A long path would not fit the field: the name and extension alone are kept.
std::string_view SourceNameField(std::string_view name) {
  // The field holds 63 characters, so a name of 63 is kept whole and one of 64 loses its
  // directory. If what remains is still too long, TextField cuts its end.
  return name.size() >= kSourceNameSize ? name.substr(DirectoryPart(name).size()) : name;
}

// The names are final only after both passes; every directory block of the chain gets them.
void PutNames(std::vector<ImageRecord>& records, std::string_view sourceName, std::string_view processorName) {
  // The chain starts at record 0, so a link of 0 can only mean its end. The size check ends the
  // walk at a link past the records; it runs before tables are appended, so the limit is the
  // image's own count.
  uint16_t record = 0;
  do {
    ImageRecord& directory = records[record];
    PutText<kSourceNameSize>(directory, kSourceNameOffset, SourceNameField(sourceName));
    PutText<kProcessorSize>(directory, kProcessorOffset, processorName);
    record = RecordField(directory, kDirNextPage);
  } while (record != 0 && record < records.size());
}

}  // namespace

// Shortens the name just as PutNames does later, so the image's header and the finished file agree
// for the same name.
void SetSourceName(CodeImage& image, std::string_view name) {
  SetHeaderText<kSourceNameSize>(image, kSourceNameOffset, SourceNameField(name));
}

void DebugMessageRecords::Add(uint16_t wordAddress, char kind, std::string_view text) {
  const std::string_view kept = Cut(text, kMaxLineLength);
  // The test is >=, so an entry that would end exactly at the record's end opens a new one, and at
  // least one zero byte follows the last entry of a record.
  if (records_.empty() || kept.size() + used_ + kMessageHeaderSize >= kRecordSize) {
    records_.emplace_back();
    used_ = 0;
  }
  ImageRecord& record = records_.back();
  // The entry's first two bytes stay zero. The address follows high byte first: 0x1234 is stored
  // as 0x12, 0x34.
  record[used_ + 2] = static_cast<uint8_t>(wordAddress >> 8);
  record[used_ + 3] = static_cast<uint8_t>(wordAddress & 0xFF);
  record[used_ + 4] = static_cast<uint8_t>(kind);
  record[used_ + 5] = static_cast<uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), record.begin() + static_cast<std::ptrdiff_t>(used_ + kMessageHeaderSize));
  // used_ counts within the last record alone: after a first message of 10 characters it is 16,
  // where the next header begins.
  used_ += kMessageHeaderSize + kept.size();
}

DebugFile::DebugFile(CodeImage& image) {
  const std::tm now = LocalTime(StartTime());
  // tm_mon runs from 0 to 11 and indexes the month table directly; tm_year counts from 1900, so
  // 124 gives "24".
  const std::string date = TwoDigits(now.tm_mday) + std::string(kMonths[static_cast<std::size_t>(now.tm_mon) % 12]) +
                           TwoDigits(now.tm_year % 100);
  SetHeaderText<kDateSize>(image, kDateOffset, date);
  // 14:05 becomes 1405, or 0x057D, and is stored low byte first as 0x7D, 0x05, the opposite order
  // to the message addresses.
  const auto time = static_cast<uint16_t>(now.tm_hour * 100 + now.tm_min);
  const std::array<uint8_t, 2> timeBytes = {static_cast<uint8_t>(time & 0xFF), static_cast<uint8_t>(time >> 8)};
  image.SetHeaderBytes(kTimeOffset, timeBytes);
  SetHeaderText<kVersionSize>(image, kVersionOffset, PaddedReleaseText());
  SetHeaderText<kCompilerSize>(image, kCompilerOffset, "KESTA");
  const std::array<uint8_t, 1> mark = {kFormatMark};
  image.SetHeaderBytes(kFormatMarkOffset, mark);
}

void AddDebugMessage(OutputContext& a, char kind, std::string_view text) {
  if (a.pass.pass1) return;
  // Halves the byte counter to a word address: 0x1FFE gives 0x0FFF. Going through an unsigned type
  // keeps a sign bit from being shifted in, and the result keeps 16 bits.
  const auto wordAddress = static_cast<uint16_t>(static_cast<uint32_t>(a.location.counter) >> 1);
  a.debug.Messages().Add(wordAddress, kind, text);
}

// The image is const and stays as it was; names and ranges go into the local records. The tables
// may stand in any order, since their places are found through the ranges, but they must follow
// the image's records, whose numbers the directory links use.
std::vector<ImageRecord> DebugFileRecords(const CodeImage& image, const DebugContents& contents,
                                          const DebugMessageRecords& messages) {
  std::vector<ImageRecord> records = image.Records();
  PutNames(records, contents.sourceName, contents.processorName);
  RecordSink sink(records);
  const TableRange shortSymbols = WriteShortSymbols(sink, contents.symbols);
  const TableRange longSymbols = WriteLongSymbols(sink, contents.symbols);
  const TableRange messageRange = WriteMessages(sink, messages);
  const TableRange fileNames = WriteFileNames(sink, contents.files);
  const TableRange lines = WriteLineRecords(sink, contents.lines);

  // Taken after the last append, because growing the vector would leave an earlier reference
  // dangling. The image must supply at least one record.
  ImageRecord& directory = records.front();
  PutRange(directory, kShortSymbolsFirst, kShortSymbolsLast, shortSymbols);
  PutRange(directory, kLongSymbolsFirst, kLongSymbolsLast, longSymbols);
  PutRange(directory, kMessagesFirst, kMessagesLast, messageRange);
  PutRange(directory, kFileNamesFirst, kFileNamesLast, fileNames);
  PutRange(directory, kLineRecordsFirst, kLineRecordsLast, lines);
  return records;
}

std::vector<ImageRecord> DebugFileRecords(const OutputContext& a) {
  DebugContents contents;
  contents.sourceName = a.files.source;
  contents.processorName = a.processor.debugName;
  contents.symbols = DebugSymbols(a.symbols);
  // fileIndex becomes the number that WriteFileNames turns into a slot.
  for (const SourceFileRecord& file : a.source.Records()) contents.files.push_back({file.fileIndex, file.debugPath});
  contents.lines = a.listing.LineRecords();
  return DebugFileRecords(a.image, contents, a.debug.Messages());
}

bool WriteDebugRecords(FileSystem& files, const std::string& name, const std::vector<ImageRecord>& records,
                       const WorkBudget* budget) {
  OutputFile file;
  // errno has to be read straight after the failed Open, before another call can change it.
  if (!file.Open(files, name, true, budget)) FailOpen("debug file", name, errno);
  for (const ImageRecord& record : records) {
    file.Write(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
  }
  // Single writes are not checked in the loop; Commit's result answers for the file as a whole.
  return file.Commit();
}

bool FinishDebugFile(OutputContext& a) {
  const std::string& name = a.image.FileName();
  // An empty name means no debug file is wanted, which counts as success.
  if (name.empty()) return true;
  return WriteDebugRecords(a.fileSystem, name, DebugFileRecords(a), &a.settings.budget);
}

void RemoveDebugFile(FileSystem& fileSystem, const CodeImage& image) {
  if (!image.FileName().empty()) fileSystem.Remove(image.FileName());
}

}  // namespace kesta
