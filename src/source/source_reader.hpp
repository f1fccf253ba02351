#pragma once
// Source files: one record per file, the include stack, and reading one line at a time.
#include <array>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/limits.hpp"
#include "base/run_records.hpp"
#include "diag/diagnostic_record.hpp"
#include "platform/file_system.hpp"

namespace kesta {

class Diagnostics;

struct SourceFileRecord {
  uint16_t fileIndex = 0;
  std::string name;       // the path as the user or the source wrote it, shown in every message
  std::string debugPath;  // the path a debugger finds the file by
  uint32_t lineCounter = 0;
  uint32_t lineCount = 0;
  uint32_t objectSourceIndex = 0;
};

// A file being read: one per include level, so a file that includes itself keeps one read
// position per level. It is read in pieces, so a pass holds no more than a piece of it.
// How much of a source file is read at a time.
inline constexpr std::size_t kSourcePieceSize = std::size_t{64} * 1024;

struct OpenSource {
  SourceFileRecord* record = nullptr;
  std::unique_ptr<ReadStream> stream;
  std::string buffer;  // read, not yet handed out from offset on
  std::size_t offset = 0;
  std::string longLine;  // the kept start of a line longer than a piece

  // Reads the next piece when the buffer is used up; a failed read ends the run.
  bool AtEnd();
  // Reads on until the buffer holds a line end or the file has ended; false at the end.
  bool Refill();
};

class SourceReader {
 public:
  // INCLUDE also searches the given directories, which the caller may fill before a pass.
  SourceReader(const FileSystem& files, const std::vector<std::string>& includeDirectories)
      : files_(files), includeDirectories_(includeDirectories) {}

  // Creates the main file's record; false when the file cannot be read.
  bool OpenMain(const std::string& name);
  // The main file's record for a text read beforehand (standard input), kept for both passes.
  void OpenMainText(const std::string& name, std::string text);
  // Re-opens the main file from its beginning for a new pass.
  bool RestartMain();

  // Start of each pass: no include open, no file counted, fixed statement format.
  void ResetPass();

  // The next physical line of the innermost file; sets mainFileEnded at the end of the main
  // file into text: tab-expanded, cut at 200 characters, the line's position published.
  void ReadFileLine(PassState& pass, LinePosition& position, int32_t locationCounter, Diagnostics& diag,
                    bool enhancedCore, bool showProgress, std::string& text);

  // The INCLUDE directive.
  void OpenInclude(std::string_view operand, const PassState& pass, Diagnostics& diag);

  const SourceFileRecord* Current() const;
  // The INCLUDE lines that led to the file being read, innermost first; empty in the main file.
  std::vector<SourceSite> IncludeChain() const;
  // Files opened so far in this pass, the main file not counted.
  uint16_t FileCounter() const { return static_cast<uint16_t>(fileCounter_); }

  // LIST F=: statements in fixed columns or free format.
  bool fixedFormat = true;
  SourceFileRecord& Main() { return records_.front(); }
  std::string NameOfIndex(uint16_t index) const;  // empty when no file has it
  void ResetLineCounters();
  uint32_t TotalLineCount() const;
  void DiscardAll();
  const std::deque<SourceFileRecord>& Records() const { return records_; }

  // The object module's file entries: a file opened by INCLUDE in pass 1 is registered (the
  // returned entry number becomes its object source index), and the end of each include file
  // is marked. Unset, nothing is registered.
  void SetObjectHooks(std::function<uint32_t(std::string_view)> fileSymbol, std::function<void()> endOfFile) {
    objectFileSymbol_ = std::move(fileSymbol);
    objectEndOfFile_ = std::move(endOfFile);
  }

  int16_t TabSize() const { return tabSize_; }
  void SetTabSize(int16_t size) { tabSize_ = size; }

 private:
  std::optional<std::string> LocateInclude(const std::string& name) const;
  std::string DebugPathOf(const std::string& name) const;
  SourceFileRecord* FindRecord(std::string_view name, std::size_t opening);
  bool OpenAt(std::size_t depth, SourceFileRecord& record);
  void CloseAll();
  // A view into the file's contents, valid while the file stays open.
  static std::string_view NextRawLine(OpenSource& file);

  const FileSystem& files_;
  const std::vector<std::string>& includeDirectories_;
  std::optional<std::string> mainText_;   // the main file's text when it is no file
  std::deque<SourceFileRecord> records_;  // creation order, main file first
  std::array<OpenSource, kMaxIncludeDepth + 1> stack_{};
  int16_t tabSize_ = 8;
  uint8_t includeDepth_ = 0;
  // Includes opened in this pass; the files carry it cut to 16 bits as their number.
  std::size_t fileCounter_ = 0;
  std::function<uint32_t(std::string_view)> objectFileSymbol_;
  std::function<void()> objectEndOfFile_;
};

// The address a listing line shows: the byte location counter on the enhanced 16-bit core,
// the word address (half of it) on every other core.
uint16_t ListedAddressOf(int32_t locationCounter, bool enhancedCore);

// The line into out with tabs replaced by spaces up to the next multiple of the tab size;
// cut at 200 characters.
void ExpandTabs(std::string_view line, int tabSize, std::string& out);

}  // namespace kesta
