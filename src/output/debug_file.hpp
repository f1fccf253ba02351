#pragma once
// The symbolic debug file: the program memory image's records followed by the symbol tables,
// the source file names, the listing's line records and the debug messages, with their
// record ranges entered in the directory block of record 0.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "diag/listing.hpp"
#include "image/code_image.hpp"

namespace kesta {

class FileSystem;
struct OutputContext;

// Debug messages are kept in memory as the records they will occupy in the file.
class DebugMessageRecords {
 public:
  // One entry at a word address; kind is the single character given to BCDIRECT and text
  // the message without its quotes (cut at 200 characters).
  void Add(uint16_t wordAddress, char kind, std::string_view text);
  // The records in file order, the partly filled last one included; empty without messages.
  const std::vector<ImageRecord>& Records() const { return records_; }
  bool Empty() const { return records_.empty(); }

 private:
  std::vector<ImageRecord> records_;
  std::size_t used_ = 0;  // bytes used in the last record
};

class DebugFile {
 public:
  // Program start: the date, time, version, compiler name and format mark of the header.
  explicit DebugFile(CodeImage& image);

  DebugMessageRecords& Messages() { return messages_; }
  const DebugMessageRecords& Messages() const { return messages_; }

 private:
  DebugMessageRecords messages_;
};

// BCDIRECT: records a message at the current word address; pass 1 adds nothing.
void AddDebugMessage(OutputContext& a, char kind, std::string_view text);

// Set-up: the main source file's name goes into the directory header, where the hex
// writer's S0 and ASCII headers also read it.
void SetSourceName(CodeImage& image, std::string_view name);

// Build step, after the image flush, the cross-reference file and the listing: writes the
// whole file. A file that could not be written completely is removed and false returned.
bool FinishDebugFile(OutputContext& a);

// Object-file assembly and a fatal stop leave no debug file behind.
void RemoveDebugFile(FileSystem& fileSystem, const CodeImage& image);

// What a debug file holds besides the image and the messages, read from its maker: the
// assembly's tables, or the linker's view of its modules. Names are views into the maker's
// own tables, which outlive the writing.
struct DebugSymbol {
  std::string_view name;
  uint8_t kind = 0;  // the symbol kind code
  int32_t value = 0;
};
using DebugSymbolVisitor = std::function<void(const DebugSymbol&)>;
struct DebugFileName {
  std::size_t number = 0;  // the file number line records give
  std::string_view name;
};
struct DebugContents {
  std::string_view sourceName;
  std::string_view processorName;
  // Visits the symbols in name order; the writer walks them once for each table it lays out.
  std::function<void(const DebugSymbolVisitor&)> forEachSymbol;
  std::vector<DebugFileName> files;
  const LineRecordList& lines;
};

// The assembly's contents: its symbol table without the macros, its source files and the
// listing's line records.
DebugContents AssemblyDebugContents(const OutputContext& a);

// Hands the records of the file to write one by one in file order, never holding the file.
using DebugRecordWriter = std::function<void(const ImageRecord&)>;
void WriteDebugRecords(const CodeImage& image, const DebugContents& contents, const DebugMessageRecords& messages,
                       const DebugRecordWriter& write);

// Writes the file; FailOpen ("debug file") when it cannot be created, false (and no file)
// when it could not be completed.
bool WriteDebugFile(FileSystem& files, const std::string& name, const CodeImage& image, const DebugContents& contents,
                    const DebugMessageRecords& messages, const WorkBudget* budget = nullptr);

}  // namespace kesta
