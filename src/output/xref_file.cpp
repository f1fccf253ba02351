/*
 * Builds the cross-reference file: for each symbol a type letter and the source lines that mention
 * it, grouped by file, on numbered pages that end with a legend. WriteXrefFile gathers the layout
 * and file names, then feeds the symbols to one XrefText and writes out its text after each of
 * them, so the text held stays small while page and line counts carry on. In XrefText, line ends
 * go through EndLine, which keeps the line count and starts a new page when the current one is
 * full. Finish adds the legend and must come last.
 */
#include "output/xref_file.hpp"

#include <algorithm>
#include <array>
#include <cerrno>
#include <functional>
#include <utility>

#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "diag/listing_header.hpp"
#include "output/output_context.hpp"
#include "platform/clock.hpp"
#include "platform/output_file.hpp"

namespace kesta {
namespace {

struct TypeLetterRow {
  SymbolKind kind;
  char letter;
};

// Three kinds share M. A kind without a row is shown as X by TypeLetter.
constexpr std::array<TypeLetterRow, 11> kTypeLetters{{
    {SymbolKind::AddressLabel, 'A'},
    {SymbolKind::Constant, 'C'},
    {SymbolKind::ParameterDefine, 'M'},
    {SymbolKind::Macro, 'M'},
    {SymbolKind::PlainDefine, 'M'},
    {SymbolKind::LocalName, 'L'},
    {SymbolKind::Unknown, 'U'},
    {SymbolKind::Variable, 'V'},
    {SymbolKind::External, 'E'},
    {SymbolKind::Global, 'G'},
    {SymbolKind::SectionName, 'S'},
}};
// Stops the build when a row is out of the enumeration's order. A kind listed twice would still
// pass, and the lookup would take its first row.
static_assert(std::ranges::is_sorted(kTypeLetters, {}, &TypeLetterRow::kind));

// L and G have no line of their own.
constexpr std::array<std::string_view, 10> kLegend{
    "LABEL TYPES", "-----------", "A  Address ", "C  Constant", "E  External",
    "M  Macro   ", "S  Segment ", "U  Unknown ", "V  Variable", "X  Other   ",
};
static_assert(std::ranges::all_of(kLegend, [](std::string_view line) { return line.size() == 11; }));

constexpr uint16_t kMinimumWidth = 80;
// Must match the line ends Page writes for a header, or pages would break at the wrong line.
constexpr uint16_t kHeaderLines = 7;
// Finish writes 12 lines, two blank and ten of legend; asking for 14 keeps them together on one
// page with two to spare.
constexpr uint16_t kLegendLinesNeeded = 14;
constexpr std::size_t kNameColumns = 33;
constexpr std::size_t kFileNameColumns = 13;
constexpr std::size_t kReferenceColumns = 6;
// The name's 33 columns, a blank, the type letter and three blanks make 38, where file names
// start. Their 13 columns lead to 51, where references start. The heading text in Page is spaced
// to match.
constexpr std::size_t kNextFileIndent = 38;
constexpr std::size_t kContinuationIndent = 51;
// The column before any file name of the symbol has been written.
constexpr std::size_t kNoFileYet = 39;

// A text as wide as the column or wider still gets one blank, so it never touches what follows.
std::string Padded(std::string_view text, std::size_t width) {
  std::string result{text};
  result.append(text.size() < width ? width - text.size() : 1, ' ');
  return result;
}

std::string ReferenceText(const CrossRefEntry& reference) {
  std::string text = std::to_string(reference.line) + static_cast<char>(reference.mark);
  if (text.size() < kReferenceColumns) text.insert(0, kReferenceColumns - text.size(), ' ');
  return text;
}

std::string_view WithoutDirectory(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

char TypeLetter(SymbolKind kind) {
  const auto row = std::ranges::find(kTypeLetters, kind, &TypeLetterRow::kind);
  return row == kTypeLetters.end() ? 'X' : row->letter;
}

// The parameter has been moved from by the time the width is worked out, so the width reads
// layout_, which must therefore be declared before width_. Page(0) writes the first header.
XrefText::XrefText(XrefLayout layout) : layout_(std::move(layout)), width_(std::max(layout_.columns, kMinimumWidth)) {
  Page(0);
}

// Starts a new page unless the needed lines still fit; 0 forces one, and a page length of 0 means
// a single endless page. At length 60 with 59 lines written, a need of 1 still fits; with 60
// written it does not.
void XrefText::Page(uint16_t needed) {
  if (needed != 0 && (layout_.pageLength == 0 || layout_.pageLength - linesOnPage_ >= needed)) return;
  ++pageCount_;
  if (pageCount_ > 1) text_ += '\f';
  text_ += PageHeaderLine1(layout_.mainSourceName, layout_.time, pageCount_);
  text_ += "\n\n";
  text_ += std::string(26, ' ') + "KESTA Cross Reference File\n\n";
  text_ += "LABEL" + std::string(27, ' ') + " TYPE FILE NAME    SOURCE FILE REFERENCES\n";
  text_ += "-----" + std::string(27, ' ') + " ---- ---------    ----------------------\n\n";
  linesOnPage_ = kHeaderLines;
}

void XrefText::EndLine() {
  text_ += '\n';
  ++linesOnPage_;
  Page(1);
}

void XrefText::AddSymbol(const SymbolEntry& symbol, std::span<const CrossRefEntry> references) {
  std::size_t column = kNoFileYet;
  text_ += Padded(symbol.name, kNameColumns);
  text_ += ' ';
  text_ += TypeLetter(symbol.kind);
  text_ += "   ";
  // Grouped by file, recorded order kept within a file, each line once with the mark it was
  // first recorded with. Two sorts, so a source that includes files thousands of times or
  // replays a macro line as often costs no walk over the references per file or per line.
  std::vector<const CrossRefEntry*> byFile;
  for (const CrossRefEntry& reference : references) {
    // A file number without a slot in the name table is left out, which keeps the lookup by number
    // below in range.
    if (reference.file < layout_.fileNames.size()) byFile.push_back(&reference);
  }
  const auto sameLine = [](const CrossRefEntry* x, const CrossRefEntry* y) {
    return x->file == y->file && x->line == y->line;
  };
  // Stability matters: equal file and line pairs stay in recorded order, so unique keeps the
  // earliest and its mark.
  std::ranges::stable_sort(byFile, {}, [](const CrossRefEntry* r) { return std::pair(r->file, r->line); });
  byFile.erase(std::unique(byFile.begin(), byFile.end(), sameLine), byFile.end());
  // The pointers run through the references in recorded order.
  std::ranges::sort(byFile, [](const CrossRefEntry* x, const CrossRefEntry* y) {
    return x->file != y->file ? x->file < y->file : std::less<>{}(x, y);
  });
  const CrossRefEntry* previous = nullptr;
  for (const CrossRefEntry* reference : byFile) {
    if (previous == nullptr || previous->file != reference->file) {
      // The first file shares the symbol's line. Once one is written the column is at least 51, so
      // each later file starts a line of its own.
      if (column > kNoFileYet) {
        EndLine();
        text_.append(kNextFileIndent, ' ');
      }
      text_ += Padded(WithoutDirectory(layout_.fileNames[reference->file]), kFileNameColumns);
      column = kContinuationIndent;
    }
    // A line number of more digits than the column holds widens its column.
    const std::string text = ReferenceText(*reference);
    // At width 80 four six-column references reach column 75; a fifth would reach 81 and moves to
    // the next line.
    if (column + text.size() > width_) {
      EndLine();
      text_.append(kContinuationIndent, ' ');
      column = kContinuationIndent;
    }
    text_ += text;
    column += text.size();
    previous = reference;
  }
  EndLine();
}

std::string XrefText::Finish() {
  Page(kLegendLinesNeeded);
  EndLine();
  EndLine();
  for (const std::string_view line : kLegend) {
    text_ += line;
    EndLine();
  }
  // Moves the buffer out, so nothing may be added to this object afterwards.
  return std::move(text_);
}

XrefFile::XrefFile() : time_(LocalTime(StartTime())) {}

void XrefFile::SetName(std::string_view name) { name_ = name; }

// The symbol table gathers references only when there is a file to list them in, so the name and
// the switch are set together.
void SetXrefName(XrefFile& xref, SymbolTable& symbols, std::string_view name) {
  xref.SetName(name);
  symbols.SetRecordReferences(!xref.Name().empty());
}

bool WriteXrefFile(OutputContext& a) {
  const std::string& name = a.xref.Name();
  if (name.empty()) return true;
  OutputFile file;
  if (!file.Open(a.fileSystem, name, false, &a.settings.budget)) FailOpen("cross reference file", name, errno);

  XrefLayout layout{
      .mainSourceName = a.files.source,
      .time = a.xref.Time(),
      .pageLength = a.listing.options.pageLength,
      .columns = a.listing.options.columns,
      .fileNames = {},
  };
  // One walk over the records; the first record with a number names it.
  layout.fileNames.resize(a.source.FileCounter() + std::size_t{1});
  // Slots are indexed by file number. A number with no record keeps an empty name, and its
  // references would stand beside a blank file column.
  for (const SourceFileRecord& record : a.source.Records()) {
    if (record.fileIndex < layout.fileNames.size() && layout.fileNames[record.fileIndex].empty()) {
      layout.fileNames[record.fileIndex] = record.name;
    }
  }
  XrefText text(std::move(layout));
  std::vector<CrossRefEntry> references;
  a.symbols.ForEach([&](const SymbolEntry& symbol) {
    const CrossReferences::Range recorded = a.symbols.References(symbol);
    // Copied into one contiguous buffer, reused from symbol to symbol, because AddSymbol takes a
    // span and reads recorded order from the entries' addresses.
    references.assign(recorded.begin(), recorded.end());
    text.AddSymbol(symbol, references);
    file.Write(text.TakeText());
  });
  file.Write(text.Finish());
  return file.Commit();
}

}  // namespace kesta
