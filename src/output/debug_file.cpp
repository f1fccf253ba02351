#include "output/debug_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string>
#include <utility>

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

constexpr std::size_t kShortEntrySize = 16;
constexpr std::size_t kShortNameSize = 13;
constexpr std::size_t kLineRecordSize = 6;
constexpr std::size_t kLineRecordsPerRecord = 85;
constexpr std::size_t kFileNameSlots = 8;
constexpr std::size_t kFileNameSlotSize = 64;
constexpr std::size_t kMessageHeaderSize = 6;

constexpr std::array<std::string_view, 12> kMonths = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                      "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// A length-prefixed text cut to fit its field, zero-filled to the field's end.
template <std::size_t N>
std::array<uint8_t, N> TextField(std::string_view text) {
  std::array<uint8_t, N> field{};
  const std::string_view kept = Cut(text, N - 1);
  field[0] = static_cast<uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), field.begin() + 1);
  return field;
}

template <std::size_t N>
void PutText(ImageRecord& record, std::size_t offset, std::string_view text) {
  const std::array<uint8_t, N> field = TextField<N>(text);
  std::copy(field.begin(), field.end(), record.begin() + static_cast<std::ptrdiff_t>(offset));
}

template <std::size_t N>
void SetHeaderText(CodeImage& image, std::size_t offset, std::string_view text) {
  const std::array<uint8_t, N> field = TextField<N>(text);
  image.SetHeaderBytes(offset, field);
}

std::string TwoDigits(int value) {
  return {static_cast<char>('0' + value / 10 % 10), static_cast<char>('0' + value % 10)};
}

// Numbers the records after the image as the tables make them and hands them to the writer.
// Without a writer it only counts: the directory block needs every table's range before
// the first table is written.
class RecordSink {
 public:
  RecordSink(std::size_t firstFree, const DebugRecordWriter* write) : next_(firstFree), write_(write) {}
  // Record numbers are 16-bit fields of the file.
  uint16_t NextFree() const { return static_cast<uint16_t>(next_); }
  uint16_t Append(const ImageRecord& record) {
    if (write_ != nullptr) (*write_)(record);
    return static_cast<uint16_t>(next_++);
  }

 private:
  std::size_t next_;
  const DebugRecordWriter* write_;
};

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
// and last at 0. ForEach calls its argument with each entry.
template <typename Entry, typename ForEach, typename Fits, typename Put>
TableRange WriteTable(RecordSink& sink, const ForEach& forEach, Fits fits, Put put) {
  TableRange range{.first = sink.NextFree()};
  ImageRecord record{};
  std::size_t used = 0;
  bool pending = false;
  forEach([&](const Entry& entry) {
    if (pending && !fits(entry, used)) {
      range.last = sink.Append(record);
      record = ImageRecord{};
      used = 0;
    }
    used = put(record, used, entry);
    pending = true;
  });
  if (pending) range.last = sink.Append(record);
  return range;
}

TableRange WriteShortSymbols(RecordSink& sink, const DebugContents& contents) {
  return WriteTable<DebugSymbol>(
      sink, contents.forEachSymbol,
      [](const DebugSymbol&, std::size_t used) { return used + kShortEntrySize <= kRecordSize; },
      [](ImageRecord& record, std::size_t used, const DebugSymbol& symbol) {
        PutText<kShortNameSize>(record, used, symbol.name);
        record[used + kShortNameSize] = symbol.kind;
        SetRecordField(record, used + kShortNameSize + 1, static_cast<uint16_t>(symbol.value));
        return used + kShortEntrySize;
      });
}

std::size_t LongEntrySize(const DebugSymbol& symbol) { return Cut(symbol.name, kMaxNameLength).size() + 7; }

TableRange WriteLongSymbols(RecordSink& sink, const DebugContents& contents) {
  return WriteTable<DebugSymbol>(
      sink, contents.forEachSymbol,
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
  if (messages.Empty()) return {};
  TableRange range{.first = sink.NextFree()};
  for (const ImageRecord& record : messages.Records()) range.last = sink.Append(record);
  return range;
}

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

TableRange WriteLineRecords(RecordSink& sink, const LineRecordList& lines) {
  return WriteTable<LineRecord>(
      sink,
      [&](const auto& visit) {
        for (const LineRecord& line : lines) visit(line);
      },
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

struct TableRanges {
  TableRange shortSymbols;
  TableRange longSymbols;
  TableRange messages;
  TableRange fileNames;
  TableRange lines;
};

// The tables in file order.
TableRanges WriteTables(RecordSink& sink, const DebugContents& contents, const DebugMessageRecords& messages) {
  return {
      .shortSymbols = WriteShortSymbols(sink, contents),
      .longSymbols = WriteLongSymbols(sink, contents),
      .messages = WriteMessages(sink, messages),
      .fileNames = WriteFileNames(sink, contents.files),
      .lines = WriteLineRecords(sink, contents.lines),
  };
}

// A long path would not fit the field: the name and extension alone are kept.
std::string_view SourceNameField(std::string_view name) {
  return name.size() >= kSourceNameSize ? name.substr(DirectoryPart(name).size()) : name;
}

// The image's directory blocks, found along the page chain from record 0.
std::vector<bool> DirectoryBlocks(const std::vector<ImageRecord>& records) {
  std::vector<bool> directory(records.size());
  uint16_t record = 0;
  do {
    directory[record] = true;
    record = RecordField(records[record], kDirNextPage);
  } while (record != 0 && record < records.size());
  return directory;
}

}  // namespace

void SetSourceName(CodeImage& image, std::string_view name) {
  SetHeaderText<kSourceNameSize>(image, kSourceNameOffset, SourceNameField(name));
}

void DebugMessageRecords::Add(uint16_t wordAddress, char kind, std::string_view text) {
  const std::string_view kept = Cut(text, kMaxLineLength);
  if (records_.empty() || kept.size() + used_ + kMessageHeaderSize >= kRecordSize) {
    records_.emplace_back();
    used_ = 0;
  }
  ImageRecord& record = records_.back();
  record[used_ + 2] = static_cast<uint8_t>(wordAddress >> 8);
  record[used_ + 3] = static_cast<uint8_t>(wordAddress & 0xFF);
  record[used_ + 4] = static_cast<uint8_t>(kind);
  record[used_ + 5] = static_cast<uint8_t>(kept.size());
  std::copy(kept.begin(), kept.end(), record.begin() + static_cast<std::ptrdiff_t>(used_ + kMessageHeaderSize));
  used_ += kMessageHeaderSize + kept.size();
}

DebugFile::DebugFile(CodeImage& image) {
  const std::tm now = LocalTime(StartTime());
  const std::string date = TwoDigits(now.tm_mday) + std::string(kMonths[static_cast<std::size_t>(now.tm_mon) % 12]) +
                           TwoDigits(now.tm_year % 100);
  SetHeaderText<kDateSize>(image, kDateOffset, date);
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
  const auto wordAddress = static_cast<uint16_t>(static_cast<uint32_t>(a.location.counter) >> 1);
  a.debug.Messages().Add(wordAddress, kind, text);
}

DebugContents AssemblyDebugContents(const OutputContext& a) {
  std::vector<DebugFileName> files;
  for (const SourceFileRecord& file : a.source.Records()) files.push_back({file.fileIndex, file.debugPath});
  const SymbolTable& symbols = a.symbols;
  return DebugContents{
      .sourceName = a.files.source,
      .processorName = a.processor.debugName,
      .forEachSymbol =
          [&symbols](const DebugSymbolVisitor& visit) {
            symbols.ForEach([&](const SymbolEntry& entry) {
              if (!IsMacroKind(entry.kind)) visit({entry.name, static_cast<uint8_t>(entry.kind), entry.value});
            });
          },
      .files = std::move(files),
      .lines = a.listing.LineRecords(),
  };
}

void WriteDebugRecords(const CodeImage& image, const DebugContents& contents, const DebugMessageRecords& messages,
                       const DebugRecordWriter& write) {
  const std::vector<ImageRecord>& records = image.Records();
  RecordSink counter(records.size(), nullptr);
  const TableRanges ranges = WriteTables(counter, contents, messages);

  // The names are final only after both passes; every directory block of the chain gets them.
  const std::vector<bool> directory = DirectoryBlocks(records);
  for (std::size_t i = 0; i < records.size(); ++i) {
    if (!directory[i]) {
      write(records[i]);
      continue;
    }
    ImageRecord block = records[i];
    PutText<kSourceNameSize>(block, kSourceNameOffset, SourceNameField(contents.sourceName));
    PutText<kProcessorSize>(block, kProcessorOffset, contents.processorName);
    if (i == 0) {
      PutRange(block, kShortSymbolsFirst, kShortSymbolsLast, ranges.shortSymbols);
      PutRange(block, kLongSymbolsFirst, kLongSymbolsLast, ranges.longSymbols);
      PutRange(block, kMessagesFirst, kMessagesLast, ranges.messages);
      PutRange(block, kFileNamesFirst, kFileNamesLast, ranges.fileNames);
      PutRange(block, kLineRecordsFirst, kLineRecordsLast, ranges.lines);
    }
    write(block);
  }
  RecordSink sink(records.size(), &write);
  WriteTables(sink, contents, messages);
}

bool WriteDebugFile(FileSystem& files, const std::string& name, const CodeImage& image, const DebugContents& contents,
                    const DebugMessageRecords& messages, const WorkBudget* budget) {
  OutputFile file;
  if (!file.Open(files, name, true, budget)) FailOpen("debug file", name, errno);
  WriteDebugRecords(image, contents, messages, [&file](const ImageRecord& record) {
    file.Write(std::string_view(reinterpret_cast<const char*>(record.data()), record.size()));
  });
  return file.Commit();
}

bool FinishDebugFile(OutputContext& a) {
  const std::string& name = a.image.FileName();
  if (name.empty()) return true;
  return WriteDebugFile(a.fileSystem, name, a.image, AssemblyDebugContents(a), a.debug.Messages(), &a.settings.budget);
}

void RemoveDebugFile(FileSystem& fileSystem, const CodeImage& image) {
  if (!image.FileName().empty()) fileSystem.Remove(image.FileName());
}

}  // namespace kesta
