#include "source/macros.hpp"

#include <new>

#include "directives/symbol_directives.hpp"
#include "driver/assembly.hpp"
#include "source/argument_text.hpp"
#include "base/limits.hpp"
#include "source/line_fetch.hpp"
#include "base/text_helpers.hpp"

namespace kesta {
namespace {

// A word of exactly these letters (any case), alone or followed by a space.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && EqualsIgnoreCase(text.substr(0, word.size()), word) &&
         (text.size() == word.size() || text[word.size()] == ' ');
}

const SourceFileRecord* CurrentFile(const Assembly& a) { return a.source.Current(a.state); }

void BindArguments(Assembly& a, MacroExpansionFrame& frame, std::string_view operands) {
  frame.arguments.clear();
  const MacroDefinition& definition = a.macros.table.At(frame.definition);
  const std::size_t parameters = definition.parameters.size();
  const std::size_t arguments = CountArguments(operands);
  if (arguments > parameters) {
    a.diag.Report(Diagnostic::TooManyArguments);
    return;
  }
  if (arguments < parameters) {
    a.diag.Report(Diagnostic::MissingArguments);
    return;
  }
  if (arguments == 0) return;
  for (const std::string& item : SplitArguments(operands)) {
    std::string argument{Cut(item, kMaxLineLength)};
    a.symbols.QualifyLocalsInArgument(argument);
    try {
      frame.arguments.push_back(std::move(argument));
    } catch (const std::bad_alloc&) {
      a.diag.Report(Diagnostic::OutOfMemory);
    }
  }
}

}  // namespace

bool IsMacroName(const Assembly& a, std::string_view word) {
  return a.macros.table.Find(Cut(word, kMaxNameLength)) != MacroTable::kNone;
}

void DefineMacro(Assembly& a, std::string_view label, std::string_view operands) {
  if (label.empty()) {
    a.diag.Report(Diagnostic::MacroNameMissing);
    return;
  }
  const std::string_view name = Cut(label, kMaxNameLength);
  if (a.macros.table.Find(name) != MacroTable::kNone) {
    a.diag.Report(Diagnostic::DuplicateMacroName, name);
    return;
  }
  MacroDefinition definition;
  definition.name = std::string(name);
  if (const SourceFileRecord* file = CurrentFile(a)) {
    definition.definingFileIndex = file->fileIndex;
    definition.objectSourceIndex = file->objectSourceIndex;
  }
  std::size_t index = 0;
  try {
    definition.parameters = ParseParameterList(operands);
    index = a.macros.table.Add(std::move(definition));
  } catch (const std::bad_alloc&) {
    a.diag.Report(Diagnostic::OutOfMemory);
    return;
  }
  a.state.macroCaptureActive = true;
  a.state.macroBeingDefined = static_cast<int32_t>(index);
  a.symbols.DefineSymbol(name, SymbolKind::Macro, 1);
}

void CaptureMacroLine(Assembly& a, std::string_view listingLine) {
  const std::string_view first = Cut(TrimBlanks(listingLine.substr(0, listingLine.find(';'))), kMaxNameLength);
  if (StartsWithWord(first, "ENDM")) {
    a.state.macroCaptureActive = false;
    a.state.macroBeingDefined = -1;
    a.state.endmPending = true;
    return;
  }
  if (a.state.macroBeingDefined < 0) return;
  const SourceFileRecord* file = CurrentFile(a);
  MacroDefinition& definition = a.macros.table.At(static_cast<std::size_t>(a.state.macroBeingDefined));
  try {
    definition.body.push_back(MacroBodyLine{std::string(Cut(listingLine, kMaxLineLength)), file ? file->lineCounter : uint16_t{0}});
  } catch (const std::bad_alloc&) {
    a.diag.Report(Diagnostic::OutOfMemory);
  }
}

void EndMacroDirective(Assembly& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
  if (!a.state.endmPending) a.diag.Report(Diagnostic::UnmatchedEndm);
  a.state.macroCaptureActive = false;
  a.state.macroBeingDefined = -1;
  a.state.endmPending = false;
}

void BeginMacroExpansion(Assembly& a, std::string_view name, std::string_view operands) {
  if (a.state.macroDepth >= kMaxMacroDepth) {
    a.diag.Report(Diagnostic::MacrosNestedTooDeep);
    return;
  }
  const std::size_t index = a.macros.table.Find(Cut(name, kMaxNameLength));
  if (index == MacroTable::kNone) return;
  if (operands.size() > 4 && StartsWithWord(operands, "MACRO")) {
    a.diag.Report(Diagnostic::DuplicateMacroName, name);
    return;
  }
  a.state.macroCallLine = true;
  const uint16_t depth = ++a.state.macroDepth;
  ++a.state.macroCallCounter;
  a.symbols.SetLocalScopeId(depth, a.state.macroCallCounter);

  MacroExpansionFrame& frame = a.macros.frames[depth];
  frame.definition = index;
  frame.nextLine = 0;
  BindArguments(a, frame, operands);
  a.contexts.PushContext(a.state, ContextKind::MacroExpansion);
  a.symbols.RecordReference(Cut(name, kMaxNameLength), ReferenceMark::Reference);
}

std::optional<std::string> NextMacroLine(Assembly& a) {
  MacroExpansionFrame& frame = a.macros.frames[a.state.macroDepth];
  const MacroDefinition& definition = a.macros.table.At(frame.definition);
  if (frame.nextLine >= definition.body.size()) {
    if (a.contexts.Top(a.state) != ContextKind::MacroExpansion) {
      // Closed first, so the report is not silenced by an IF level left open in the body.
      a.contexts.UnwindContext(a.state, ContextKind::MacroExpansion);
      a.diag.Report(Diagnostic::IllegalNesting, "ENDM");
    }
    EndMacroExpansion(a);
    return std::nullopt;
  }
  const MacroBodyLine& line = definition.body[frame.nextLine++];
  a.state.currentLineNumber = line.lineNumber;
  const SourceFileRecord* file = CurrentFile(a);
  a.state.currentFileIndex = a.settings.objectMode && file ? file->fileIndex : definition.definingFileIndex;
  a.state.currentObjectSourceIndex = definition.objectSourceIndex;
  a.state.listedAddress = ListedAddress(a);
  return line.text;
}

void EndMacroExpansion(Assembly& a) {
  if (a.state.macroDepth == 0) return;
  a.macros.frames[a.state.macroDepth].arguments.clear();
  --a.state.macroDepth;
  a.contexts.PopContext(a.state);
}

void ExitMacro(Assembly& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
  if (a.state.macroDepth == 0) {
    a.diag.Report(Diagnostic::UnmatchedExitm);
    return;
  }
  a.contexts.UnwindContext(a.state, ContextKind::MacroExpansion);
  EndMacroExpansion(a);
  a.state.exitmOnThisLine = true;
}

const std::string* FindArgument(const Assembly& a, std::string_view word) {
  for (uint16_t depth = a.state.macroDepth; depth >= 1; --depth) {
    const MacroExpansionFrame& frame = a.macros.frames[depth];
    const std::vector<std::string>& parameters = a.macros.table.At(frame.definition).parameters;
    const std::size_t bound = std::min(parameters.size(), frame.arguments.size());
    for (std::size_t i = 0; i < bound; ++i)
      if (parameters[i] == word) return &frame.arguments[i];
  }
  return nullptr;
}

std::string LookUpArgument(const Assembly& a, std::string_view word) {
  const std::string* argument = FindArgument(a, word);
  return argument ? *argument : std::string(word);
}

std::string ScopedLocalName(const Assembly& a, std::string_view name) {
  const std::string scoped = "_" + std::to_string(a.symbols.LocalScopeId(a.state.macroDepth)) + std::string(name);
  return std::string(Cut(scoped, kMaxNameLength));
}

void LocalDirective(Assembly& a, std::string_view, std::string_view operands) {
  DefineValueList(a, operands, ValueListKind::Local);
}

void DiscardAllMacros(Assembly& a) { a.macros.table.Clear(); }

}  // namespace kesta
