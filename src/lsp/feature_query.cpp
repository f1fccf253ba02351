/*
 * Looks up the symbol a word names and turns a place of the analysis into an editor location.
 */
#include "lsp/feature_query.hpp"

#include "base/text_helpers.hpp"
#include "lsp/source_text.hpp"

namespace kesta::lsp {

const FoundSymbol* SymbolNamed(const Analysis& analysis, std::string_view word) {
  if (const auto found = analysis.symbols.find(word); found != analysis.symbols.end()) return &found->second;
  if (analysis.caseSensitive) return nullptr;
  // The exact spelling was tried first; now "loop" also finds an entry stored as "LOOP".
  const auto found = analysis.symbols.find(UpperCase(word));
  return found == analysis.symbols.end() ? nullptr : &found->second;
}

nlohmann::json LocationOf(const FileView& files, const SourcePlace& place, std::string_view name, bool caseSensitive) {
  const std::string text = files.text(place.path);
  // Analysis lines count from 1, protocol lines from 0; place 0 also maps to the first line
  // instead of wrapping around.
  const std::size_t line = place.line > 0 ? place.line - 1 : 0;
  return {{"uri", files.uri(place.path)},
          {"range", RangeOf(text, line, FindWord(LineOf(text, line), name, caseSensitive))}};
}

}  // namespace kesta::lsp
