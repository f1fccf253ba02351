#include "source/source_reader.hpp"

#include <algorithm>

#include "diag/diagnostics.hpp"
#include "driver/assembler_state.hpp"
#include "platform/file_system.hpp"
#include "base/text_helpers.hpp"

namespace kesta {
namespace {

std::string_view FileNamePart(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// "C:/dir/x.inc": a drive path written for another system.
bool HasDrivePrefix(std::string_view name) {
  return name.size() >= 2 && name[1] == ':' && ((name[0] >= 'A' && name[0] <= 'Z') || (name[0] >= 'a' && name[0] <= 'z'));
}

}  // namespace

uint16_t ListedAddressOf(int32_t locationCounter, bool enhancedCore) {
  const auto bytes = static_cast<uint32_t>(locationCounter);
  return static_cast<uint16_t>(enhancedCore ? bytes : bytes >> 1);
}

std::string ExpandTabs(std::string_view line, int tabSize) {
  const int size = tabSize > 0 ? tabSize : 1;
  std::string out;
  out.reserve(line.size());
  for (const char c : line) {
    if (out.size() >= kMaxLineLength) break;
    if (c == '\t') {
      out.append(size - static_cast<int>(out.size() % size), ' ');
    } else {
      out += c;
    }
  }
  if (out.size() > kMaxLineLength) out.resize(kMaxLineLength);
  return out;
}

bool SourceReader::OpenAt(std::size_t depth, SourceFileRecord& record) {
  auto contents = ReadWholeFile(record.name);
  stack_[depth] = OpenSource{&record, contents ? std::move(*contents) : std::string{}, 0};
  return contents.has_value();
}

bool SourceReader::OpenMain(const std::string& name) {
  records_.clear();
  stack_.fill(OpenSource{});
  SourceFileRecord& main = records_.emplace_back();
  main.name = name;
  return OpenAt(0, main);
}

bool SourceReader::RestartMain() {
  if (records_.empty()) return false;
  stack_.fill(OpenSource{});
  return OpenAt(0, records_.front());
}

std::string_view SourceReader::NextRawLine(OpenSource& file) {
  const std::string& text = file.contents;
  const std::size_t end = std::min(text.find('\n', file.offset), text.size());
  std::string_view line(text.data() + file.offset, end - file.offset);
  file.offset = end < text.size() ? end + 1 : end;
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return Cut(line, kMaxLineLength);
}

std::string SourceReader::ReadFileLine(AssemblerState& state, Diagnostics& diag, bool enhancedCore,
                                       bool showProgress) {
  std::optional<std::string_view> line;
  while (state.includeDepth > 0 && !line) {
    OpenSource& file = stack_[state.includeDepth];
    if (file.AtEnd()) {
      file.record->lineCount = file.record->lineCounter;
      file = OpenSource{};
      --state.includeDepth;
      if (state.pass1 && objectEndOfFile_) objectEndOfFile_();
    } else {
      line = NextRawLine(file);
    }
  }
  OpenSource& main = stack_[0];
  if (!line) {
    if (main.AtEnd()) {
      main.record->lineCount = main.record->lineCounter;
      line = std::string_view{};
      state.mainFileEnded = true;
    } else {
      line = NextRawLine(main);
    }
  }
  SourceFileRecord& record = *stack_[state.includeDepth].record;
  ++record.lineCounter;
  if (showProgress) diag.ShowProgress(record.name, record.lineCounter);

  state.currentLineNumber = record.lineCounter;
  state.listedAddress = ListedAddressOf(state.locationCounter, enhancedCore);
  state.currentFileIndex = record.fileIndex;
  state.currentObjectSourceIndex = record.objectSourceIndex;
  return ExpandTabs(*line, tabSize_);
}

std::optional<std::string> SourceReader::LocateInclude(const std::string& name) const {
  if (auto found = FindFileAnyCase(name)) {
    if (DirectoryPart(name).empty()) return CurrentDirectory() + *found;
    return found;
  }
  std::string bare = name;
  if (HasDrivePrefix(name)) {
    bare = std::string(FileNamePart(name.substr(2)));
  } else if (!DirectoryPart(name).empty()) {
    return std::nullopt;
  }
  const std::string mainDir{records_.empty() ? std::string_view{} : DirectoryPart(records_.front().name)};
  for (const std::string& dir : {mainDir.empty() ? CurrentDirectory() : mainDir, ProgramDirectory()}) {
    if (auto found = FindFileAnyCase(dir + bare)) return found;
  }
  return std::nullopt;
}

SourceFileRecord* SourceReader::FindRecord(std::string_view name, uint16_t fileIndex) {
  // A file included twice has one record per opening; pass 2 takes the one of the same opening,
  // so each inclusion counts its lines from 1 again.
  // Records are made in opening order, so the record of that opening usually stands at its index.
  if (fileIndex < records_.size()) {
    SourceFileRecord& same = records_[fileIndex];
    if (same.fileIndex == fileIndex && same.name == name) return &same;
  }
  SourceFileRecord* byName = nullptr;
  for (SourceFileRecord& record : records_) {
    if (record.name != name) continue;
    if (record.fileIndex == fileIndex) return &record;
    if (!byName) byName = &record;
  }
  return byName;
}

void SourceReader::OpenInclude(std::string_view operand, AssemblerState& state, Diagnostics& diag) {
  if (state.includeDepth >= kMaxIncludeDepth) {
    diag.Report(Diagnostic::IncludesNestedTooDeep);
    return;
  }
  std::string name{operand};
  if (name.size() >= 2 && ((name.front() == '"' && name.back() == '"') || (name.front() == '<' && name.back() == '>')))
    name = name.substr(1, name.size() - 2);
  std::replace(name.begin(), name.end(), '\\', '/');
  const std::string_view file = FileNamePart(name);
  if (file.find('.') == std::string_view::npos) name += ".ASM";

  const auto path = LocateInclude(name);
  if (!path) {
    diag.Report(Diagnostic::CannotOpenFile, "Include File \"" + name + "\" not found");
    return;
  }
  const std::string failure = "Include File \"" + *path + "\"";
  ++state.includeDepth;
  ++state.fileCounter;
  SourceFileRecord* record = nullptr;
  if (state.pass1) {
    record = &records_.emplace_back();
    record->fileIndex = state.fileCounter;
    record->name = *path;
  } else {
    record = FindRecord(*path, state.fileCounter);
  }
  if (record && OpenAt(state.includeDepth, *record)) {
    if (state.pass1 && objectFileSymbol_) record->objectSourceIndex = objectFileSymbol_(record->name);
    return;
  }
  stack_[state.includeDepth] = OpenSource{};
  --state.includeDepth;
  diag.Report(Diagnostic::CannotOpenFile, failure);
}

const SourceFileRecord* SourceReader::Current(const AssemblerState& state) const {
  return stack_[state.includeDepth].record;
}

std::string SourceReader::NameOfIndex(uint16_t index) const {
  for (const SourceFileRecord& record : records_)
    if (record.fileIndex == index) return record.name;
  return {};
}

void SourceReader::ResetLineCounters() {
  for (SourceFileRecord& record : records_) record.lineCounter = 0;
}

uint32_t SourceReader::TotalLineCount() const {
  uint32_t total = 0;
  for (const SourceFileRecord& record : records_) total += record.lineCount;
  return total;
}

void SourceReader::DiscardAll() {
  records_.clear();
  stack_.fill(OpenSource{});
}

}  // namespace kesta
