/*
 * Builds the hover text from two independent lookups: the symbol under the cursor, found by name,
 * and the code of the cursor's line, found by path and line number. Each yields a piece of
 * markdown or nothing, and the pieces are joined with a rule between them. A comment or blank line
 * usually yields neither, and the answer is then null.
 */
#include "lsp/hover.hpp"

#include <filesystem>

#include "base/text_helpers.hpp"
#include "lsp/source_text.hpp"

namespace kesta::lsp {
namespace {

bool HasValue(SymbolKind kind) {
  return kind == SymbolKind::AddressLabel || kind == SymbolKind::Constant || kind == SymbolKind::Variable ||
         kind == SymbolKind::Global || kind == SymbolKind::LocalName;
}

std::string SymbolText(const FoundSymbol& symbol) {
  std::string text = "**" + symbol.name + "** (" + std::string(KindName(symbol.kind)) + ")";
  if (HasValue(symbol.kind)) {
    // The size test is made on the unsigned bits, so -1 counts as 0xFFFFFFFF and goes through
    // Hex8, while the decimal form keeps its sign and shows (-1).
    const auto bits = static_cast<uint32_t>(symbol.value);
    text += "\n\nvalue 0x" + (bits <= 0xFFFF ? Hex4(bits) : Hex8(bits)) + " (" + std::to_string(symbol.value) + ")";
  }
  if (symbol.kind == SymbolKind::PlainDefine || symbol.kind == SymbolKind::ParameterDefine) {
    text += "\n\nreplaced by `" + symbol.replacement + "`";
  }
  // Shows the first recorded definition and stops, even if the symbol is set on several lines. A
  // symbol without one simply gets no such line.
  for (const SymbolUse& use : symbol.uses) {
    if (!use.definition) continue;
    text += "\n\ndefined at " + std::filesystem::path(use.place.path).filename().string() + ":" +
            std::to_string(use.place.line);
    break;
  }
  return text;
}

std::string CodeText(const LineCode& code) {
  std::string text = "address 0x" + code.address;
  if (!code.words.empty()) {
    text += code.words.size() == 1 ? ", word" : ", words";
    for (const std::string& word : code.words) text += " " + word;
  }
  return text;
}

}  // namespace

std::string_view KindName(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::AddressLabel: return "label";
    case SymbolKind::Constant: return "constant";
    case SymbolKind::ParameterDefine:
    case SymbolKind::PlainDefine: return "#define";
    case SymbolKind::Macro: return "macro";
    case SymbolKind::LocalName: return "local";
    case SymbolKind::Variable: return "variable";
    case SymbolKind::External: return "external";
    case SymbolKind::Global: return "global";
    case SymbolKind::SectionName: return "section";
    // Listed instead of a default label, so that a compiler can warn when a new kind is not
    // handled here.
    case SymbolKind::Unknown: break;
  }
  return "symbol";
}

nlohmann::json Hover(const FeatureQuery& query) {
  const std::string_view line = LineOf(query.text, query.line);
  std::vector<std::string> parts;
  const WordSpan word = WordAt(line, query.byteColumn);
  if (!word.Empty()) {
    if (const FoundSymbol* symbol = SymbolNamed(query.analysis, line.substr(word.start, word.end - word.start)))
      parts.push_back(SymbolText(*symbol));
  }
  const auto code = query.analysis.code.find(SourcePlace{query.path, static_cast<uint32_t>(query.line + 1)});
  if (code != query.analysis.code.end()) parts.push_back(CodeText(code->second));
  if (parts.empty()) return nullptr;
  std::string value = parts.front();
  for (std::size_t i = 1; i < parts.size(); ++i) value += "\n\n---\n\n" + parts[i];
  nlohmann::json hover = {{"contents", {{"kind", "markdown"}, {"value", value}}}};
  // The range covers the word even when only the line's code is shown; without a word the range is
  // left out.
  if (!word.Empty()) hover["range"] = RangeOf(query.text, query.line, word);
  return hover;
}

}  // namespace kesta::lsp
