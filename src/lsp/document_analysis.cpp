#include "lsp/document_analysis.hpp"

#include <filesystem>
#include <new>
#include <sstream>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "cli/command_line.hpp"
#include "driver/assembly.hpp"
#include "source/conditionals.hpp"
#include "source/define_table.hpp"

namespace kesta::lsp {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The code field of an instruction or data line starts with its address; that of a value
// (EQU, SET, CBLOCK) is indented and shows no words.
std::optional<LineCode> CodeOf(std::string_view field) {
  if (field.empty() || !IsHexDigit(field.front())) return std::nullopt;
  LineCode code;
  std::istringstream words{std::string(field)};
  words >> code.address;
  for (std::string word; words >> word;) code.words.push_back(word);
  return code;
}

// What one run collects while it goes.
class Collector {
 public:
  Collector(Assembly& a, const OverlayFileSystem& files, Analysis& out) : a_(a), files_(files), out_(out) {}

  void Attach() {
    a_.diag.SetSite(DiagnosticSite{
        .assemblyActive = [this] { return AssemblyActive(a_); },
        .currentFileName = [this] { return CurrentName(); },
        .listDiagnostic = [this](std::string_view line) { Diagnosed(line); },
        .listingToConsole = [this] { return a_.listing.ToConsole(); },
    });
    a_.listing.SetSourceLineObserver([this](std::string_view field) { Listed(field); });
  }

  SourcePlace PlaceOfIndex(uint16_t fileIndex, uint32_t line) const {
    return SourcePlace{files_.Resolve(a_.source.NameOfIndex(fileIndex)), line};
  }

  // A failure of the run itself, shown on the main file's first line.
  void Failed(std::string text) {
    out_.diagnostics.push_back(FoundDiagnostic{.place = SourcePlace{out_.mainPath, 1},
                                               .cls = DiagnosticClass::Error,
                                               .number = 0,
                                               .text = std::move(text),
                                               .notes = {}});
  }

 private:
  std::string CurrentName() const {
    const SourceFileRecord* record = a_.source.Current();
    return record ? record->name : std::string{};
  }

  SourcePlace Here() const {
    const SourceFileRecord* record = a_.source.Current();
    return SourcePlace{record ? files_.Resolve(record->name) : out_.mainPath, a_.position.lineNumber};
  }
  SourcePlace Here(uint16_t fileIndex) const { return PlaceOfIndex(fileIndex, a_.position.lineNumber); }

  // The listing's form of a report: "Error[113]  : text".
  void Diagnosed(std::string_view line) {
    const std::size_t open = line.find('[');
    const std::size_t close = line.find(']');
    const std::size_t colon = line.find(": ");
    if (open == std::string_view::npos || close == std::string_view::npos || colon == std::string_view::npos) return;
    uint16_t number = 0;
    for (const char c : line.substr(open + 1, close - open - 1))
      number = static_cast<uint16_t>(number * 10 + (c - '0'));
    const DiagnosticRow* row = FindDiagnostic(number);
    FoundDiagnostic found{.place = Here(),
                          .cls = row ? row->cls : DiagnosticClass::Error,
                          .number = number,
                          .text = std::string(line.substr(colon + 2)),
                          .notes = {}};
    if (a_.nesting.macroDepth > 0) {
      const MacroExpansionFrame& frame = a_.macros.frames[std::min<std::size_t>(a_.nesting.macroDepth, kMaxMacroDepth)];
      if (frame.definition < a_.macros.table.Size())
        found.notes.push_back(ContextNote{
            .place = lastTopLine_, .text = "in expansion of macro " + a_.macros.table.At(frame.definition).name});
    }
    const SourceFileRecord* record = a_.source.Current();
    // The include lines that lead to the file, innermost first; a chain longer than the
    // include depth would be a loop.
    for (uint16_t file = record ? record->fileIndex : 0; found.notes.size() <= kMaxIncludeDepth + 1u;) {
      const auto includer = includedFrom_.find(file);
      if (includer == includedFrom_.end()) break;
      found.notes.push_back(
          ContextNote{.place = includer->second.place,
                      .text = std::filesystem::path(files_.Resolve(a_.source.NameOfIndex(file))).filename().string() +
                              " included here"});
      file = includer->second.fileIndex;
    }
    out_.diagnostics.push_back(std::move(found));
  }

  void Listed(std::string_view field) {
    // An INCLUDE line is listed once its file is open: the position is still the line's own.
    const SourceFileRecord* record = a_.source.Current();
    if (record && record->fileIndex != a_.position.fileIndex && !includedFrom_.contains(record->fileIndex))
      includedFrom_.emplace(record->fileIndex, Includer{a_.position.fileIndex, Here(a_.position.fileIndex)});
    // A call line is listed once its expansion has begun, one level down.
    const bool topLine = a_.nesting.macroDepth == 0 || (a_.nesting.macroCallLine && a_.nesting.macroDepth == 1);
    if (topLine) lastTopLine_ = Here();
    std::optional<LineCode> code = CodeOf(field);
    if (!code) return;
    // Words of a macro expansion belong to the line that called it.
    LineCode& line = out_.code[lastTopLine_];
    if (line.address.empty()) line.address = code->address;
    line.words.insert(line.words.end(), code->words.begin(), code->words.end());
  }

  Assembly& a_;
  const OverlayFileSystem& files_;
  Analysis& out_;
  SourcePlace lastTopLine_;
  struct Includer {
    uint16_t fileIndex = 0;
    SourcePlace place;
  };
  std::map<uint16_t, Includer> includedFrom_;  // by the included file's index
};

void TakeSymbols(const Assembly& a, const Collector& collector, Analysis& out) {
  a.symbols.ForEach([&](const SymbolEntry& entry) {
    FoundSymbol symbol{.name = entry.name,
                       .kind = entry.kind,
                       .value = entry.value,
                       .replacement = std::string(ReplacementOf(a.defines, entry.name)),
                       .uses = {}};
    for (const CrossRefEntry& ref : entry.references)
      symbol.uses.push_back(SymbolUse{.place = collector.PlaceOfIndex(ref.file, ref.line),
                                      .definition = ref.mark == ReferenceMark::Definition});
    out.symbols.emplace(entry.name, std::move(symbol));
  });
}

}  // namespace

Analysis AnalyseDocument(const AnalysisRequest& request, const BufferMap& buffers) {
  Analysis out;
  out.mainPath = request.path;
  const std::filesystem::path path{request.path};
  OverlayFileSystem files(buffers, path.parent_path().string());
  std::ostringstream screen;
  Assembly a(screen, false, files);
  ResetFileNames(a.files);
  if (request.lineBudget != 0) a.settings.maxLinesPerPass = request.lineBudget;
  Collector collector(a, files, out);
  collector.Attach();

  // The main file by its name alone, from its own directory: the name stays short, as the
  // assembler's file names must be, however deep the workspace lies.
  std::vector<std::string> arguments = request.options;
  arguments.emplace_back("--");
  arguments.push_back(path.filename().string());
  try {
    SetUp(a, arguments);
    a.symbols.SetRecordReferences(true);
    RunPass1(a);
    RunPass2(a);
    out.core = a.processor.core;
    out.caseSensitive = a.settings.caseSensitive;
    TakeSymbols(a, collector, out);
    for (const SourceFileRecord& record : a.source.Records()) out.files.push_back(files.Resolve(record.name));
    BuildOutputs(a);
  } catch (const ProgramEnd& end) {
    collector.Failed(end.Message());
  } catch (const std::bad_alloc&) {
    collector.Failed("out of memory");
  }
  return out;
}

}  // namespace kesta::lsp
