/*
 * Defines symbols from labels, from value lists and from blocks of constants. EQU and SET take
 * their name from the label, while CONSTANT, VARIABLE, LOCAL, EXTERN and GLOBAL share one walk
 * over "name=value" items. Blocks of constants keep their state in the context between lines:
 * CBLOCK sets the counter and opens the block, each name takes the counter and advances it, and
 * ENDC closes the block. The value of the first symbol defined on a line is also shown in the
 * listing.
 */
#include "directives/symbol_directives.hpp"

#include <string>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "directives/directive_context.hpp"
#include "expr/evaluator.hpp"

namespace kesta {
namespace {

SymbolKind KindOf(ValueListKind kind) {
  switch (kind) {
    case ValueListKind::Constant: return SymbolKind::Constant;
    case ValueListKind::Variable: return SymbolKind::Variable;
    case ValueListKind::Local: return SymbolKind::LocalName;
    case ValueListKind::External: return SymbolKind::External;
    case ValueListKind::Global: return SymbolKind::Global;
  }
  return SymbolKind::Constant;
}

void DefineEquated(DirectiveContext& a, std::string_view label, std::string_view operands, SymbolKind kind) {
  if (label.empty()) {
    a.diag.Report(Diagnostic::MissingSymbol);
    return;
  }
  const int32_t value = Evaluate(a, operands);
  a.listing.SetCodeField("  " + Hex8(static_cast<uint32_t>(value)));
  a.symbols.DefineSymbol(label, kind, value);
}

// The text from position to the next of the separators (or the end), and where it ended.
std::size_t FieldEnd(std::string_view text, std::size_t position, std::string_view separators) {
  // With no separator left the result is the text size. Callers step one past the result, which
  // may lie beyond the end, so their loops must test position before cutting again.
  const std::size_t end = text.find_first_of(separators, position);
  return end == std::string_view::npos ? text.size() : end;
}

}  // namespace

void EquDirective(DirectiveContext& a, std::string_view label, std::string_view operands) {
  DefineEquated(a, label, operands, SymbolKind::Constant);
}

void SetDirective(DirectiveContext& a, std::string_view label, std::string_view operands) {
  DefineEquated(a, label, operands, SymbolKind::Variable);
}

void ConstantDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  DefineValueList(a, operands, ValueListKind::Constant);
}

void VariableDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  DefineValueList(a, operands, ValueListKind::Variable);
}

// For VARIABLE, "A=1, B" defines A as 1 and B as 0; for CONSTANT the bare B is reported and not
// defined. A faulty item is skipped and the walk goes on, since position has already moved past
// it.
void DefineValueList(DirectiveContext& a, std::string_view operands, ValueListKind kind) {
  bool firstDefined = true;
  std::size_t position = 0;
  while (position < operands.size()) {
    const std::size_t nameEnd = FieldEnd(operands, position, ",=");
    const std::string name(Cut(TrimBlanks(operands.substr(position, nameEnd - position)), kMaxNameLength));
    const bool hasValue = nameEnd < operands.size() && operands[nameEnd] == '=';
    int32_t value = 0;
    bool skip = false;
    if (hasValue) {
      const std::size_t valueEnd = FieldEnd(operands, nameEnd + 1, ",");
      const std::string_view valueText = operands.substr(nameEnd + 1, valueEnd - nameEnd - 1);
      position = valueEnd + 1;
      // EXTERN and GLOBAL accept bare names only, so a value is reported without being evaluated
      // and the name is not defined.
      if (kind == ValueListKind::External || kind == ValueListKind::Global) {
        a.diag.Report(Diagnostic::TooManyArguments, "external \"" + name + "\"");
        skip = true;
      } else if (TrimBlanks(valueText).empty()) {
        a.diag.Report(Diagnostic::MissingArguments);
        skip = true;
      } else {
        value = Evaluate(a, valueText);
      }
    } else {
      position = nameEnd + 1;
      if (kind == ValueListKind::Constant) {
        a.diag.Report(Diagnostic::MissingArguments, "value for \"" + name + "\"");
        skip = true;
      }
    }
    if (skip) continue;
    if (name.empty()) {
      a.diag.Report(Diagnostic::MissingArguments);
      continue;
    }
    // A local name carries the scope number of the current macro depth, which keeps expansions
    // apart: "tmp" in scope 7 becomes "_7tmp".
    const std::string defined =
        kind == ValueListKind::Local ? "_" + std::to_string(a.symbols.LocalScopeId(a.nesting.macroDepth)) + name : name;
    a.symbols.DefineSymbol(defined, KindOf(kind), value);
    // Later names do not overwrite the field. Only the low 16 bits are shown, though the symbol
    // keeps the full value.
    if (firstDefined) {
      a.listing.SetCodeField("  " + Hex4(static_cast<uint32_t>(value) & 0xFFFFu));
      firstDefined = false;
    }
  }
  // The loop stops before the empty item behind a final comma. A lone "," is left out because the
  // loop has already reported it.
  if (operands.size() >= 2 && operands.back() == ',') a.diag.Report(Diagnostic::MissingArguments);
}

void CblockDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  // Without an operand, a later CBLOCK continues where the previous block stopped; only the first
  // one of a pass is reported and starts at 0.
  if (!TrimBlanks(operands).empty()) {
    a.cblock.counter = Evaluate(a, operands);
  } else if (a.cblock.first) {
    a.diag.Report(Diagnostic::CblockStartsAtZero);
    a.cblock.counter = 0;
  }
  a.cblock.inside = true;
  a.cblock.first = false;
}

void EndcDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
  if (!a.cblock.inside) a.diag.Report(Diagnostic::UnmatchedEndc);
  // Cleared even after an unmatched ENDC, so the state is the same on both paths.
  a.cblock.inside = false;
}

// Handles one line of an open block. With the counter at 0x20, "buf:4, next" defines buf as 0x20
// and next as 0x24: the number after the colon is how far the counter moves, not the value of the
// name.
void CblockLine(DirectiveContext& a, std::string_view text) {
  a.listing.ClearCodeField();
  const std::size_t start = text.find_first_not_of(" \t");
  // A blank or comment-only line inside the block names nothing.
  if (start == std::string_view::npos) return;
  const std::string_view word = text.substr(start, 4);
  // The character after the word is tested so that a name such as ENDCOUNT is not taken for the
  // end of the block.
  if (UpperCase(word) == "ENDC" && (start + 4 == text.size() || text[start + 4] == ' ')) {
    if (start == 0) a.diag.Report(Diagnostic::DirectiveInColumn1, "ENDC");
    EndcDirective(a, {}, TrimBlanks(text.substr(start + 4)));
    return;
  }
  bool firstName = true;
  std::size_t position = 0;
  while (position < text.size()) {
    const std::size_t nameEnd = FieldEnd(text, position, ",:");
    const std::string_view name = TrimBlanks(text.substr(position, nameEnd - position));
    // An empty name is reported and leaves the counter alone, so the following names keep their
    // values.
    if (name.empty()) {
      a.diag.Report(Diagnostic::MissingArguments);
      position = nameEnd + 1;
      continue;
    }
    int16_t increment = 1;
    if (nameEnd < text.size() && text[nameEnd] == ':') {
      const std::size_t incrementEnd = FieldEnd(text, nameEnd + 1, ",");
      const int32_t value = Evaluate(a, text.substr(nameEnd + 1, incrementEnd - nameEnd - 1));
      // The low 16 bits are read as a signed number, so 0xFFFF moves the counter back by 1.
      increment = static_cast<int16_t>(static_cast<uint16_t>(static_cast<uint32_t>(value) & 0xFFFFu));
      position = incrementEnd + 1;
    } else {
      position = nameEnd + 1;
    }
    a.symbols.DefineSymbol(name, SymbolKind::Constant, a.cblock.counter);
    if (firstName) {
      a.listing.SetCodeField("  " + Hex8(static_cast<uint32_t>(a.cblock.counter)));
      firstName = false;
    }
    // Added as unsigned so that the counter wraps at 32 bits instead of overflowing a signed
    // integer; a negative increment still subtracts.
    a.cblock.counter =
        static_cast<int32_t>(static_cast<uint32_t>(a.cblock.counter) + static_cast<uint32_t>(int32_t{increment}));
  }
  // The text is known to hold a non-blank character here, so back() is valid.
  if (text.back() == ',') a.diag.Report(Diagnostic::ExtraComma);
}

void LocalDirective(DirectiveContext& a, std::string_view, std::string_view operands) {
  DefineValueList(a, operands, ValueListKind::Local);
}

}  // namespace kesta
