/*
 * Turns #DEFINE operands and command-line definitions into table entries, and takes entries out
 * again. DefineDirective splits its operands and hands the parts to DefineText, which
 * RestartDefinitions also uses, so both sources meet the same length limits and duplicate check. A
 * name registered by DefineText lives in the definition table and in the symbol table, and
 * UndefineDirective removes it from both.
 */
#include "source/define_directives.hpp"

#include <new>
#include <string>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "source/argument_text.hpp"
#include "source/source_context.hpp"

namespace kesta {
namespace {

std::string_view SkipSpaces(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  return text;
}

}  // namespace

void DefineDirective(SourceContext& a, std::string_view, std::string_view operands) {
  // The first space or parenthesis decides the form: "SQ(X) X*X" has the parameter X and the text
  // "X*X", while "A (1)" is a plain definition with the text "(1)".
  const std::size_t nameEnd = operands.find_first_of(" (");
  const std::string_view name = Cut(TrimBlanks(operands.substr(0, nameEnd)), kMaxNameLength);
  const bool hasParameters = nameEnd != std::string_view::npos && operands[nameEnd] == '(';
  std::string_view rest = nameEnd == std::string_view::npos ? std::string_view{} : operands.substr(nameEnd + 1);
  if (nameEnd != std::string_view::npos && !hasParameters) rest = operands.substr(nameEnd);

  std::string_view parameterText;
  rest = SkipSpaces(rest);
  if (hasParameters) {
    const std::size_t close = rest.find(')');
    // Without a ")" the replacement ends up empty, so the check below reports as well and nothing
    // is defined.
    if (close == std::string_view::npos) a.diag.Report(Diagnostic::UnmatchedOpenParenthesis);
    parameterText = TrimBlanks(rest.substr(0, close));
    rest = close == std::string_view::npos ? std::string_view{} : rest.substr(close + 1);
  }
  const std::string_view replacement = SkipSpaces(rest);
  // A plain definition may have no text: "DEBUG" alone is entered with an empty replacement.
  if (hasParameters && replacement.empty()) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  DefineText(a, name, parameterText, replacement, true);
}

void DefineText(SourceContext& a, std::string_view name, std::string_view parameterText, std::string_view replacement,
                bool registerName) {
  name = Cut(name, kMaxNameLength);
  if (a.defines.Find(name)) {
    a.diag.Report(Diagnostic::DuplicateLabel,
                  "\"" + std::string(name) + "\" or redefining symbol that cannot be redefined");
    return;
  }
  DefineEntry entry;
  // The entry is built before either table is touched, so running out of memory here leaves both
  // unchanged.
  try {
    entry.name = std::string(name);
    entry.parameters = ParseParameterList(parameterText);
    entry.replacement = std::string(Cut(replacement, kMaxLineLength));
  } catch (const std::bad_alloc&) {
    a.diag.Report(Diagnostic::OutOfMemory);
    return;
  }
  // Empty parentheses yield no parameters, so such a name counts as plain too.
  const SymbolKind kind = entry.parameters.empty() ? SymbolKind::PlainDefine : SymbolKind::ParameterDefine;
  if (registerName) a.symbols.DefineSymbol(name, kind, 1);
  a.defines.Insert(std::move(entry));
}

void UndefineDirective(SourceContext& a, std::string_view, std::string_view operands) {
  // Recorded first, while the name can still be in the symbol table.
  a.symbols.RecordReference(operands, ReferenceMark::Reference);
  if (a.defines.Remove(operands)) {
    a.symbols.RemoveSymbol(operands);
  } else {
    a.diag.Report(Diagnostic::UndefinedSymbolWarning, operands);
  }
}

void RestartDefinitions(SourceContext& a) {
  a.defines.Clear();
  const CommandLineDefines& defines = a.commandLineDefines;
  // Command-line definitions are numbered from 1, so slot 0 is skipped.
  for (uint16_t i = 1; i <= defines.count && i < defines.names.size(); ++i)
    DefineText(a, defines.names[i], {}, defines.values[i], true);
}

}  // namespace kesta
