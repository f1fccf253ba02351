/*
 * Supplies source lines from the main file and its nested includes, and resolves include names to
 * paths. ReadFileLine takes a line from the innermost file on stack_, goes back to the including
 * file when an include ends, and fills in the line's position. Entries of stack_ point at records
 * that outlive the open files, so records must keep their addresses meanwhile. Pass 1 creates the
 * include records and pass 2 finds them again by opening number. The main file must be opened
 * first; ResetPass, ResetLineCounters and RestartMain put depth, counters and file back for
 * another pass.
 */
#include "source/source_reader.hpp"

#include <algorithm>

#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"
#include "platform/file_system.hpp"

namespace kesta {
namespace {

std::string_view FileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "C:/dir/x.inc": a drive path written for another system.
bool HasDrivePrefix(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' &&
         ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

// The cast comes first so that the shift is unsigned, and the result keeps 16 bits: counter
// 0x12346 is listed as 0x2346 in bytes and as 0x91A3 in words.
uint16_t ListedAddressOf(int32_t locationCounter, bool enhancedCore) {
  const auto bytes = static_cast<uint32_t>(locationCounter);
  return static_cast<uint16_t>(enhancedCore ? bytes : bytes >> 1);
}

void ExpandTabs(std::string_view line, int tabSize, std::string& out) {
  const std::size_t size = tabSize > 0 ? static_cast<std::size_t>(tabSize) : 1;
  out.clear();
  // The runs between tabs are copied whole.
  while (out.size() < kMaxLineLength) {
    const std::size_t tab = std::min(line.find('\t'), line.size());
    out.append(line.substr(0, std::min(tab, kMaxLineLength - out.size())));
    if (tab == line.size() || out.size() >= kMaxLineLength) break;
    // With a size of 8, a tab after 2 characters adds 6 blanks and one after 8 characters adds 8,
    // so the next text starts on a multiple of 8.
    out.append(size - out.size() % size, ' ');
    line.remove_prefix(tab + 1);
  }
  if (out.size() > kMaxLineLength) out.resize(kMaxLineLength);
}

// Drops the used front of the buffer and appends a piece, so views of the buffer from earlier
// lines are no longer valid. True means that at least one new byte arrived.
bool OpenSource::Refill() {
  if (!stream) return false;
  buffer.erase(0, offset);
  offset = 0;
  const std::size_t kept = buffer.size();
  buffer.resize(kept + kSourcePieceSize);
  const std::size_t got = stream->Read(buffer.data() + kept, kSourcePieceSize);
  buffer.resize(kept + got);
  if (got > 0) return true;
  // A failed read can also yield zero bytes, so it is told apart from a normal end before the
  // stream is dropped.
  if (stream->Failed()) FailOpen("source file", record ? record->name : std::string{});
  stream.reset();
  return false;
}

// May read from the file. False means an unread byte is waiting, so a newline at the very end of a
// file does not produce an extra empty line.
bool OpenSource::AtEnd() { return offset >= buffer.size() && !Refill(); }

bool SourceReader::OpenAt(std::size_t depth, SourceFileRecord& record) {
  auto stream = depth == 0 && mainText_ ? TextStream(*mainText_) : files_.OpenRead(record.name);
  const bool opened = stream != nullptr;
  stack_[depth] = OpenSource{};
  stack_[depth].record = &record;
  stack_[depth].stream = std::move(stream);
  return opened;
}

void SourceReader::CloseAll() {
  for (OpenSource& file : stack_) file = OpenSource{};
}

bool SourceReader::OpenMain(const std::string& name) {
  mainText_.reset();
  records_.clear();
  CloseAll();
  SourceFileRecord& main = records_.emplace_back();
  main.name = name;
  main.debugPath = name;
  return OpenAt(0, main);
}

void SourceReader::OpenMainText(const std::string& name, std::string text) {
  OpenMain(name);
  // Set after OpenMain, which clears it and whose result is not needed here; opening depth 0 again
  // then reads this text instead of a file.
  mainText_ = std::move(text);
  OpenAt(0, records_.front());
}

// Keeps records_, unlike OpenMain, because pass 2 looks its includes up there.
bool SourceReader::RestartMain() {
  if (records_.empty()) return false;
  CloseAll();
  return OpenAt(0, records_.front());
}

// The returned view holds only until the file is read again. Callers check AtEnd first, since at
// the end this would return an empty line.
std::string_view SourceReader::NextRawLine(OpenSource& file) {
  std::size_t searched = file.offset;
  std::size_t end = file.buffer.find('\n', searched);
  while (end == std::string::npos) {
    // Only the start of a line longer than a piece is kept; the rest is read past.
    if (file.buffer.size() - file.offset >= kSourcePieceSize) {
      file.longLine.assign(file.buffer, file.offset, kMaxLineLength);
      do {
        end = file.buffer.find('\n', file.offset);
        file.offset = end == std::string::npos ? file.buffer.size() : end + 1;
      } while (end == std::string::npos && file.Refill());
      return file.longLine;
    }
    // Refill moves the unread bytes to the front, so the search can resume behind them: with
    // offset 90 in a buffer of 100, the 10 bytes already searched are skipped.
    searched = file.buffer.size() - file.offset;
    if (!file.Refill()) {
      end = file.buffer.size();
      break;
    }
    end = file.buffer.find('\n', searched);
  }
  std::string_view line(file.buffer.data() + file.offset, end - file.offset);
  file.offset = end < file.buffer.size() ? end + 1 : end;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return Cut(line, kMaxLineLength);
}

// The opening counter starts again so that the includes of pass 2 get the same numbers as in pass
// 1.
void SourceReader::ResetPass() {
  includeDepth_ = 0;
  fileCounter_ = 0;
  fixedFormat = true;
}

void SourceReader::ReadFileLine(PassState& pass, LinePosition& position, int32_t locationCounter, Diagnostics& diag,
                                bool enhancedCore, bool showProgress, std::string& text) {
  std::optional<std::string_view> line;
  // An include that has ended gives no line of its own; the loop falls back to the including file
  // within the same call.
  while (includeDepth_ > 0 && !line) {
    OpenSource& file = stack_[includeDepth_];
    if (file.AtEnd()) {
      file.record->lineCount = file.record->lineCounter;
      file = OpenSource{};
      --includeDepth_;
      if (pass.pass1 && objectEndOfFile_) objectEndOfFile_();
    } else {
      line = NextRawLine(file);
    }
  }
  OpenSource& main = stack_[0];
  if (!line) {
    if (main.AtEnd()) {
      main.record->lineCount = main.record->lineCounter;
      line = std::string_view{};
      pass.mainFileEnded = true;
    } else {
      line = NextRawLine(main);
    }
  }
  SourceFileRecord& record = *stack_[includeDepth_].record;
  ++record.lineCounter;
  if (showProgress) diag.ShowProgress(record.name, record.lineCounter);

  position.lineNumber = record.lineCounter;
  position.listedAddress = ListedAddressOf(locationCounter, enhancedCore);
  position.fileIndex = record.fileIndex;
  position.objectSourceIndex = record.objectSourceIndex;
  ExpandTabs(*line, tabSize_, text);
}

// The name as written (from the current directory); for a name without a directory, the main
// file's directory and the program's; then the including file's directory and each include
// directory, for any relative name. The result is named as the search built it, so a path
// stays relative when everything the user wrote was.
std::optional<std::string> SourceReader::LocateInclude(const std::string& name) const {
  if (auto found = files_.FindAnyCase(name)) return found;
  if (name.starts_with('/')) return std::nullopt;
  // "C:/dir/x.inc" is reduced to x.inc, which then counts as a name without a directory.
  const std::string relative = HasDrivePrefix(name) ? std::string(FileNamePart(name.substr(2))) : name;
  std::vector<std::string> directories;
  if (DirectoryPart(relative).empty()) {
    directories.emplace_back(records_.empty() ? std::string_view{} : DirectoryPart(records_.front().name));
    directories.push_back(files_.ProgramDirectory());
  }
  if (const SourceFileRecord* including = Current()) directories.emplace_back(DirectoryPart(including->name));
  for (const std::string& directory : includeDirectories_) {
    directories.push_back(directory.empty() || directory.ends_with('/') ? directory : directory + '/');
  }
  for (const std::string& directory : directories) {
    if (auto found = files_.FindAnyCase(directory + relative)) return found;
  }
  return std::nullopt;
}

std::string SourceReader::DebugPathOf(const std::string& name) const {
  return name.starts_with('/') ? name : files_.CurrentDirectory() + name;
}

SourceFileRecord* SourceReader::FindRecord(std::string_view name, std::size_t opening) {
  // A file included twice has one record per opening; pass 2 takes the one of the same opening,
  // so each inclusion counts its lines from 1 again. Records are made in opening order, so the
  // record of that opening usually stands at its index: found without a search, whose cost
  // would grow with every include.
  if (opening < records_.size() && records_[opening].name == name) return &records_[opening];
  const auto fileIndex = static_cast<uint16_t>(opening);
  SourceFileRecord* byName = nullptr;
  for (SourceFileRecord& record : records_) {
    if (record.name != name) continue;
    if (record.fileIndex == fileIndex) return &record;
    if (!byName) byName = &record;
  }
  return byName;
}

void SourceReader::OpenInclude(std::string_view operand, const PassState& pass, Diagnostics& diag) {
  if (includeDepth_ >= kMaxIncludeDepth) {
    diag.Report(Diagnostic::IncludesNestedTooDeep);
    return;
  }
  std::string name{operand};
  if (name.size() >= 2 && ((name.front() == '"' && name.back() == '"') || (name.front() == '<' && name.back() == '>')))
    name = name.substr(1, name.size() - 2);
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::string_view file = FileNamePart(name);
  // Only the last part is looked at: "lib.d/defs" becomes "lib.d/defs.ASM" despite the dot in its
  // directory.
  if (file.find('.') == std::string_view::npos) name += ".ASM";

  // Searched before includeDepth_ goes up, while Current() is still the including file whose
  // directory LocateInclude tries.
  const auto path = LocateInclude(name);
  if (!path) {
    diag.Report(Diagnostic::CannotOpenFile, "Include File \"" + name + "\" not found");
    return;
  }
  const std::string failure = "Include File \"" + *path + "\"";
  ++includeDepth_;
  ++fileCounter_;
  SourceFileRecord* record = nullptr;
  if (pass.pass1) {
    record = &records_.emplace_back();
    record->fileIndex = static_cast<uint16_t>(fileCounter_);
    record->name = *path;
    record->debugPath = DebugPathOf(*path);
  } else {
    record = FindRecord(*path, fileCounter_);
  }
  if (record && OpenAt(includeDepth_, *record)) {
    if (pass.pass1 && objectFileSymbol_) record->objectSourceIndex = objectFileSymbol_(record->name);
    return;
  }
  // Only the depth is taken back. The opening number stays used, and in pass 1 the record stays
  // too, so record positions and opening numbers remain in step.
  stack_[includeDepth_] = OpenSource{};
  --includeDepth_;
  diag.Report(Diagnostic::CannotOpenFile, failure);
}

const SourceFileRecord* SourceReader::Current() const { return stack_[includeDepth_].record; }

// The direct includer comes first, and its counter still stands at the line with the include. At
// depth 2 this lists stack_[1] and then stack_[0]; in the main file it is empty.
std::vector<SourceSite> SourceReader::IncludeChain() const {
  std::vector<SourceSite> chain;
  for (std::size_t depth = includeDepth_; depth > 0; --depth) {
    const SourceFileRecord* including = stack_[depth - 1].record;
    if (including) chain.push_back(SourceSite{.fileName = including->name, .line = including->lineCounter});
  }
  return chain;
}

std::string SourceReader::NameOfIndex(uint16_t index) const {
  // Records are made in the order of their indices, so the one asked for usually stands there.
  if (index < records_.size() && records_[index].fileIndex == index) return records_[index].name;
  for (const SourceFileRecord& record : records_)
    if (record.fileIndex == index) return record.name;
  return {};
}

// Needed between passes, because the records are kept and their counters would otherwise run on
// from pass 1.
void SourceReader::ResetLineCounters() {
  for (SourceFileRecord& record : records_) record.lineCounter = 0;
}

// lineCount is stored when a file reaches its end, so a file that has not been read that far adds
// nothing.
uint32_t SourceReader::TotalLineCount() const {
  uint32_t total = 0;
  for (const SourceFileRecord& record : records_) total += record.lineCount;
  return total;
}

void SourceReader::DiscardAll() {
  records_.clear();
  CloseAll();
}

}  // namespace kesta
