/*
 * Answers a completion request with the names that suit the field at the cursor: instructions,
 * directives and macros for an operation, other symbols for a label or operand, and nothing inside
 * a comment. Completion finds where the typed word starts, and FieldAt judges the field from the
 * text before that point. Items filters each candidate by what has been typed and drops repeats,
 * so the functions feeding it can offer whole tables.
 */
#include "lsp/completion.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "base/text_helpers.hpp"
#include "codegen/instruction_set.hpp"
#include "directives/directive_table.hpp"
#include "lsp/hover.hpp"
#include "lsp/source_text.hpp"

namespace kesta::lsp {
namespace {

// The protocol's item kinds.
constexpr int kItemKeyword = 14;
constexpr int kItemFunction = 3;
constexpr int kItemConstant = 21;
constexpr int kItemVariable = 6;
constexpr int kItemModule = 9;

enum class Field { Label, Operation, Operand, Comment };

// Which field the cursor is in: the first word of an indented line is the operation, as is
// the second of a line with a label in column 1.
Field FieldAt(std::string_view line, std::size_t wordStart) {
  const std::string_view before = line.substr(0, wordStart);
  if (CommentPosition(before) < before.size()) return Field::Comment;
  std::size_t words = 0;
  // Counts the words before the cursor's word, with a colon separating like a blank. In "loop: mo"
  // one word precedes "mo" on a labelled line, so it is an operation; in an indented "movlw fo"
  // the one word before "fo" makes it an operand.
  for (std::size_t i = 0; i < before.size();) {
    if (before[i] == ' ' || before[i] == '\t' || before[i] == ':') {
      ++i;
      continue;
    }
    ++words;
    while (i < before.size() && before[i] != ' ' && before[i] != '\t' && before[i] != ':') ++i;
  }
  const bool labelled = !line.empty() && line.front() != ' ' && line.front() != '\t';
  // This must precede the count test, which would call the start of an empty line an operation.
  if (wordStart == 0) return Field::Label;
  if (words == (labelled ? 1u : 0u)) return Field::Operation;
  return Field::Operand;
}

class Items {
 public:
  // Without the emptiness test, all_of would be true for no characters and select lower case.
  // Digits and underscores do not count as capitals.
  Items(std::string_view typed)
      : typed_(typed),
        lower_(!typed.empty() &&
               std::all_of(typed.begin(), typed.end(), [](unsigned char c) { return !std::isupper(c); })) {}

  // An upper-case word of the language, offered in the letter case the user types in.
  void AddWord(std::string_view word, int kind, std::string_view detail) {
    std::string label{word};
    if (lower_)
      std::transform(label.begin(), label.end(), label.begin(), [](unsigned char c) { return std::tolower(c); });
    Add(label, kind, detail);
  }

  void Add(const std::string& label, int kind, std::string_view detail) {
    // Letter case is ignored in matching the prefix. A label shorter than the typed text is
    // compared whole and so does not match.
    if (!typed_.empty() &&
        CompareUpperCase(label.substr(0, std::min(label.size(), typed_.size())), UpperCase(typed_)) != 0)
      return;
    // The first entry for a label wins, so a name found in several tables keeps the detail it was
    // first offered with. Labels differing only in case count as different.
    if (!seen_.insert(label).second) return;
    items_.push_back({{"label", label}, {"kind", kind}, {"detail", detail}});
  }

  // Moves the list out, so it is called once, at the end. Marking the list complete lets the
  // client narrow it by itself as typing goes on.
  nlohmann::json Take() { return {{"isIncomplete", false}, {"items", std::move(items_)}}; }

 private:
  std::string typed_;
  bool lower_;
  std::set<std::string> seen_;
  nlohmann::json items_ = nlohmann::json::array();
};

std::vector<CoreKind> CoresOffered(CoreKind selected) {
  // With no processor selected, the words of all the cores are offered; those they share are
  // reduced to one by Items.
  if (selected != CoreKind::None) return {selected};
  return {CoreKind::Core12, CoreKind::Core14, CoreKind::Core16, CoreKind::Core16Multiplier, CoreKind::Enhanced16};
}

void AddOperations(const Analysis& analysis, Items& items) {
  for (const CoreKind core : CoresOffered(analysis.core)) {
    for (const InstructionEntry& row : InstructionTable(core)) items.AddWord(row.mnemonic, kItemKeyword, "instruction");
    for (const SpecialMnemonicEntry& row : SpecialMnemonicTable(core))
      items.AddWord(row.mnemonic, kItemKeyword, "special mnemonic");
  }
  // Directive rows are numbered from 1, so the count itself is the last valid row.
  for (uint16_t row = 1; row <= kDirectiveCount; ++row)
    items.AddWord(DirectiveRow(row).name, kItemKeyword, "directive");
  for (const auto& [name, symbol] : analysis.symbols)
    if (symbol.kind == SymbolKind::Macro) items.Add(name, kItemModule, "macro");
}

int ItemKind(SymbolKind kind) {
  switch (kind) {
    case SymbolKind::AddressLabel: return kItemFunction;
    case SymbolKind::Variable: return kItemVariable;
    case SymbolKind::Macro: return kItemModule;
    default: return kItemConstant;
  }
}

// A macro's LOCAL names carry the number of their expansion; they are in no scope here.
bool InScope(const FoundSymbol& symbol) {
  // A name such as _1foo is left out, while _loop stays. The length test guards the read of the
  // second character.
  return symbol.kind != SymbolKind::LocalName &&
         !(symbol.name.size() > 1 && symbol.name[0] == '_' && std::isdigit(static_cast<unsigned char>(symbol.name[1])));
}

void AddSymbols(const Analysis& analysis, Items& items) {
  for (const auto& [name, symbol] : analysis.symbols)
    if (symbol.kind != SymbolKind::Macro && InScope(symbol))
      items.Add(name, ItemKind(symbol.kind), KindName(symbol.kind));
}

}  // namespace

nlohmann::json Completion(const FeatureQuery& query) {
  const std::string_view line = LineOf(query.text, query.line);
  // A cursor reported beyond the end of the line is treated as being at its end.
  const std::size_t column = std::min(query.byteColumn, line.size());
  const WordSpan word = WordAt(line, column);
  // Between words the typed part is empty, so nothing is filtered. Inside a word only the text
  // left of the cursor counts: with the cursor after "mov" in "movlw", the filter is "mov".
  const std::size_t start = word.Empty() ? column : word.start;
  Items items(line.substr(start, column - start));
  switch (FieldAt(line, start)) {
    case Field::Comment: break;
    case Field::Operation: AddOperations(query.analysis, items); break;
    case Field::Label:
    case Field::Operand: AddSymbols(query.analysis, items); break;
  }
  return items.Take();
}

}  // namespace kesta::lsp
