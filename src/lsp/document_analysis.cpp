#include "lsp/document_analysis.hpp"

#include <filesystem>
#include <new>
#include <sstream>
#include <unordered_set>

#include "base/program_end.hpp"
#include "cli/command_line.hpp"
#include "diag/diagnostic_record.hpp"
#include "driver/assembly.hpp"
#include "source/define_table.hpp"

namespace kesta::lsp {
namespace {

bool IsHexDigit(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// The code field of an instruction or data line starts with its address; that of a value
// (EQU, SET, CBLOCK) is indented and shows no words.
std::optional<LineCode> CodeOf(std::string_view field) {
  // The first character decides: "0010 3055 0086" gives address "0010" and the words "3055" and
  // "0086", while an empty or indented field gives nothing.
  if (field.empty() || !IsHexDigit(field.front())) return std::nullopt;
  LineCode code;
  std::istringstream words{std::string(field)};
  words >> code.address;
  for (std::string word; words >> word;) code.words.push_back(word);
  return code;
}

// What one run collects while it goes: every diagnostic reported and each line's code.
class Collector final : public DiagnosticSink {
 public:
  // Both registrations keep a pointer to this object, so it cannot be copied and has to go before
  // the Assembly does. AnalyseDocument ensures that by declaring it after the Assembly.
  Collector(Assembly& a, const OverlayFileSystem& files, Analysis& out) : a_(a), files_(files), out_(out) {
    a_.diag.AddSink(*this);
    a_.listing.SetSourceLineObserver([this](std::string_view field) { Listed(field); });
  }
  Collector(const Collector&) = delete;
  Collector& operator=(const Collector&) = delete;
  ~Collector() override {
    a_.diag.RemoveSink(*this);
    a_.listing.SetSourceLineObserver({});
  }

  // Cross-references hold a file index instead of a name. Resolving it here gives uses the same
  // path form as diagnostics and code lines, so features can compare places directly.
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

  void Deliver(const DiagnosticRecord& record) override {
    FoundDiagnostic found{
        .place = PlaceOf(record.site), .cls = record.cls, .number = record.number, .text = record.text, .notes = {}};
    for (const ContextFrame& frame : record.frames) {
      found.notes.push_back(ContextNote{.place = PlaceOf(frame.site),
                                        .text = frame.kind == ContextFrameKind::MacroExpansion
                                                    ? "in expansion of macro " + frame.macroName
                                                    : "in this WHILE loop"});
    }
    // Each include note names the file that was pulled in, which is the file of the step before.
    // For an error in c.inc, included by b.inc, included by main.asm, the notes read "c.inc
    // included here" at a line of b.inc, then "b.inc included here" at a line of main.asm.
    std::string included = record.site.fileName;
    for (const SourceSite& site : record.includes) {
      found.notes.push_back(ContextNote{
          .place = PlaceOf(site), .text = std::filesystem::path(included).filename().string() + " included here"});
      included = site.fileName;
    }
    for (const DiagnosticNote& note : record.notes)
      found.notes.push_back(ContextNote{.place = PlaceOf(note.site), .text = note.text});
    out_.diagnostics.push_back(std::move(found));
  }

 private:
  SourcePlace PlaceOf(const SourceSite& site) const {
    // A site without a file name is placed in the main file.
    return SourcePlace{site.fileName.empty() ? out_.mainPath : files_.Resolve(site.fileName), site.line};
  }

  SourcePlace Here() const {
    const SourceFileRecord* record = a_.source.Current();
    return SourcePlace{record ? files_.Resolve(record->name) : out_.mainPath, a_.position.lineNumber};
  }

  void Listed(std::string_view field) {
    // A call line is listed once its expansion has begun, one level down.
    const bool topLine = a_.nesting.macroDepth == 0 || (a_.nesting.macroCallLine && a_.nesting.macroDepth == 1);
    if (topLine) lastTopLine_ = Here();
    std::optional<LineCode> code = CodeOf(field);
    // Returning before the map is indexed matters, because operator[] would create an empty entry
    // for a line that has no code.
    if (!code) return;
    // Words of a macro expansion belong to the line that called it.
    LineCode& line = out_.code[lastTopLine_];
    // The first address stays and later words are appended, so a line listed several times shows
    // where its code begins.
    if (line.address.empty()) line.address = code->address;
    line.words.insert(line.words.end(), code->words.begin(), code->words.end());
  }

  Assembly& a_;
  const OverlayFileSystem& files_;
  Analysis& out_;
  SourcePlace lastTopLine_;
};

void TakeSymbols(const Assembly& a, const Collector& collector, Analysis& out) {
  a.symbols.ForEach([&](const SymbolEntry& entry) {
    FoundSymbol symbol{.name = std::string(entry.name),
                       .kind = entry.kind,
                       .value = entry.value,
                       .replacement = std::string(ReplacementOf(a.defines, entry.name)),
                       .uses = {}};
    // A macro body line is recorded again by each expansion; the editor lists each place once.
    std::unordered_set<uint64_t> seen;
    for (const CrossRefEntry& ref : a.symbols.References(entry)) {
      const bool definition = ref.mark == ReferenceMark::Definition;
      if (!seen.insert(uint64_t{ref.file} << 33 | uint64_t{ref.line} << 1 | uint64_t{definition}).second) continue;
      symbol.uses.push_back(SymbolUse{.place = collector.PlaceOfIndex(ref.file, ref.line), .definition = definition});
    }
    out.symbols.emplace(entry.name, std::move(symbol));
  });
}

}  // namespace

Analysis AnalyseDocument(const AnalysisRequest& request, const BufferMap& buffers) {
  Analysis out;
  out.mainPath = request.path;
  const std::filesystem::path path{request.path};
  OverlayFileSystem files(buffers, path.parent_path().string());
  // Both output streams of the assembly go to this string, which nobody reads, so nothing written
  // to them reaches the output of the process.
  std::ostringstream screen;
  Assembly a(screen, false, files, screen);
  ResetFileNames(a.files);
  if (request.lineBudget != 0) a.settings.budget.lines = request.lineBudget;
  // Created before SetUp so that diagnostics about the options are collected too.
  Collector collector(a, files, out);

  // The main file by its name alone, from its own directory: the name stays short, as the
  // assembler's file names must be, however deep the workspace lies.
  std::vector<std::string> arguments = request.options;
  // By the usual convention "--" ends the options, so a file name that begins with a dash is still
  // taken as a file.
  arguments.emplace_back("--");
  arguments.push_back(path.filename().string());
  try {
    SetUp(a, arguments);
    // Has to be switched on before pass 1; the recorded references are what fills the uses of each
    // symbol, and with them definitions, references and the outline.
    a.symbols.SetRecordReferences(true);
    RunPass1(a);
    RunPass2(a);
    out.core = a.processor.core;
    out.caseSensitive = a.settings.caseSensitive;
    TakeSymbols(a, collector, out);
    for (const SourceFileRecord& record : a.source.Records()) out.files.push_back(files.Resolve(record.name));
    // Comes last so that its diagnostics are still collected, while an exception from it finds the
    // core, symbols and files already filled in.
    BuildOutputs(a);
  } catch (const ProgramEnd& end) {
    // The result is kept rather than dropped: diagnostics and code collected up to this point are
    // returned along with the failure.
    collector.Failed(end.Message());
  } catch (const std::bad_alloc&) {
    collector.Failed("out of memory");
  }
  return out;
}

}  // namespace kesta::lsp
