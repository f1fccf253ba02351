/*
 * Lists the symbols that one file defines as a flat array for the editor. It goes through the
 * symbols of the whole program, keeps those with a definition in the given path, sorts them by
 * line, and then searches that line of the text for the name to get its range.
 */
#include "lsp/outline.hpp"

#include <algorithm>

#include "lsp/hover.hpp"
#include "lsp/source_text.hpp"

namespace kesta::lsp {
namespace {

// The protocol's symbol kinds.
int OutlineKind(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::AddressLabel: return 12;  // function
    case SymbolKind::Macro: return 6;          // method
    case SymbolKind::SectionName: return 3;    // namespace
    case SymbolKind::Variable: return 13;      // variable
    // Covers both kinds of #define and global symbols as well as constants.
    default: return 14;                        // constant
  }
}

bool InOutline(SymbolKind kind) {
  return kind != SymbolKind::Unknown && kind != SymbolKind::LocalName && kind != SymbolKind::External;
}

}  // namespace

nlohmann::json DocumentSymbols(const Analysis& analysis, const std::string& path, std::string_view text) {
  struct Entry {
    uint32_t line;
    const FoundSymbol* symbol;
  };
  std::vector<Entry> entries;
  for (const auto& [name, symbol] : analysis.symbols) {
    if (!InOutline(symbol.kind)) continue;
    // Takes the first definition in this file, so a variable set on many lines appears once.
    const auto use = std::find_if(symbol.uses.begin(), symbol.uses.end(),
                                  [&](const SymbolUse& u) { return u.definition && u.place.path == path; });
    if (use != symbol.uses.end() && use->place.line > 0) entries.push_back({use->place.line, &symbol});
  }
  // The name settles ties, so symbols defined on the same line come in a fixed order.
  std::sort(entries.begin(), entries.end(), [](const Entry& l, const Entry& r) {
    return l.line != r.line ? l.line < r.line : l.symbol->name < r.symbol->name;
  });
  nlohmann::json symbols = nlohmann::json::array();
  for (const Entry& entry : entries) {
    const std::size_t line = entry.line - 1;
    const WordSpan name = FindWord(LineOf(text, line), entry.symbol->name, analysis.caseSensitive);
    // A name the line does not spell (the processor's own symbol) is not the user's to find.
    if (name.Empty()) continue;
    // The range spans the whole line because the protocol requires it to contain the selection
    // range, which is just the name.
    symbols.push_back({{"name", entry.symbol->name},
                       {"detail", KindName(entry.symbol->kind)},
                       {"kind", OutlineKind(entry.symbol->kind)},
                       {"range", RangeOf(text, line, WordSpan{0, LineOf(text, line).size()})},
                       {"selectionRange", RangeOf(text, line, name)}});
  }
  return symbols;
}

}  // namespace kesta::lsp
