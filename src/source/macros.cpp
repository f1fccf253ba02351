/*
 * Records macro bodies and replays them with arguments. DefineMacro enters a definition and starts
 * the capture, CaptureMacroLine stores lines until ENDM, and BeginMacroExpansion later opens a
 * frame for a call. From then on NextMacroLine hands out the body lines one at a time, and
 * FindArgument supplies the values of the parameters. The nesting depth selects the frame, and an
 * open frame has its own entry on the context stack, so depth and stack must rise and fall
 * together. EndMacroExpansion lowers both, whether the body has run out or EXITM was met.
 */
#include "source/macros.hpp"

#include <new>

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "source/argument_text.hpp"
#include "source/diagnostic_context.hpp"
#include "source/line_fetch.hpp"
#include "source/source_context.hpp"

namespace kesta {
namespace {

// A word of exactly these letters (any case), alone or followed by a space.
bool StartsWithWord(std::string_view text, std::string_view word) {
  return text.size() >= word.size() && EqualsIgnoreCase(text.substr(0, word.size()), word) &&
         (text.size() == word.size() || text[word.size()] == ' ');
}

const SourceFileRecord* CurrentFile(const SourceContext& a) { return a.source.Current(); }

// On a wrong argument count the frame keeps no arguments, yet the expansion goes on; FindArgument
// then matches none of this macro's parameters.
void BindArguments(SourceContext& a, MacroExpansionFrame& frame, std::string_view operands) {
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

bool IsMacroName(const MacroState& macros, std::string_view word) {
  return macros.table.Find(Cut(word, kMaxNameLength)) != MacroTable::kNone;
}

void DefineMacro(SourceContext& a, std::string_view label, std::string_view operands) {
  if (label.empty()) {
    a.diag.Report(Diagnostic::MacroNameMissing);
    return;
  }
  // This view points into the label, not into the definition, so DefineSymbol can still use it
  // after the definition has been moved into the table.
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
  // Capture starts only once the definition is in the table, since CaptureMacroLine finds it by
  // this index. The error returns above leave capture as it was.
  a.macros.capture.active = true;
  a.macros.capture.definition = static_cast<int32_t>(index);
  a.macros.capture.opened = CurrentOrigin(a);
  a.symbols.DefineSymbol(name, SymbolKind::Macro, 1);
}

void CaptureMacroLine(SourceContext& a, std::string_view listingLine) {
  // Only the text before the first semicolon is tested, so ENDM in a comment does not end the
  // body.
  const std::string_view first = Cut(TrimBlanks(listingLine.substr(0, listingLine.find(';'))), kMaxNameLength);
  if (StartsWithWord(first, "ENDM")) {
    a.macros.capture = MacroCapture{};
    // This mark tells EndMacroDirective that the ENDM closed a capture; without it the directive
    // reports an unmatched ENDM.
    a.macros.capture.endmPending = true;
    return;
  }
  if (a.macros.capture.definition < 0) return;
  const SourceFileRecord* file = CurrentFile(a);
  MacroDefinition& definition = a.macros.table.At(static_cast<std::size_t>(a.macros.capture.definition));
  try {
    definition.body.push_back(
        MacroBodyLine{std::string(Cut(listingLine, kMaxLineLength)), file ? file->lineCounter : uint32_t{0}});
  } catch (const std::bad_alloc&) {
    a.diag.Report(Diagnostic::OutOfMemory);
  }
}

void EndMacroDirective(SourceContext& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
  if (!a.macros.capture.endmPending) a.diag.Report(Diagnostic::UnmatchedEndm);
  a.macros.capture = MacroCapture{};
}

void BeginMacroExpansion(SourceContext& a, std::string_view name, std::string_view operands) {
  // A call at depth 15 takes frame 16, the last one in the array; a call at depth 16 is refused
  // before it can write past the end.
  if (a.nesting.macroDepth >= kMaxMacroDepth) {
    a.diag.Report(Diagnostic::MacrosNestedTooDeep);
    return;
  }
  const std::size_t index = a.macros.table.Find(Cut(name, kMaxNameLength));
  if (index == MacroTable::kNone) return;
  // "ADD2 MACRO x" is parsed as a call when ADD2 is already a macro, so a repeated definition is
  // recognised here by its operands.
  if (operands.size() > 4 && StartsWithWord(operands, "MACRO")) {
    a.diag.Report(Diagnostic::DuplicateMacroName, name);
    return;
  }
  // Taken before the expansion is open, while the call line is still the current line.
  const LineOrigin origin = CurrentOrigin(a);
  a.nesting.macroCallLine = true;
  const uint16_t depth = ++a.nesting.macroDepth;
  ++a.nesting.macroCallCounter;
  // The counter goes up with each call, so two successive calls at the same depth still get
  // different local scope numbers.
  a.symbols.SetLocalScopeId(depth, a.nesting.macroCallCounter);

  MacroExpansionFrame& frame = a.macros.frames[depth];
  frame.definition = index;
  frame.call = origin;
  frame.nextLine = 0;
  BindArguments(a, frame, operands);
  a.contexts.PushContext(ContextKind::MacroExpansion);
  a.symbols.RecordReference(Cut(name, kMaxNameLength), ReferenceMark::Reference);
}

const std::string* NextMacroLine(SourceContext& a) {
  MacroExpansionFrame& frame = a.macros.frames[a.nesting.macroDepth];
  const MacroDefinition& definition = a.macros.table.At(frame.definition);
  if (frame.nextLine >= definition.body.size()) {
    if (a.contexts.Top() != ContextKind::MacroExpansion) {
      // Closed first, so the report is not silenced by an IF level left open in the body.
      a.contexts.UnwindContext(ContextKind::MacroExpansion);
      a.diag.Report(Diagnostic::IllegalNesting, "ENDM");
    }
    EndMacroExpansion(a);
    return nullptr;
  }
  const MacroBodyLine& line = definition.body[frame.nextLine++];
  a.position.lineNumber = line.lineNumber;
  const SourceFileRecord* file = CurrentFile(a);
  a.position.fileIndex = a.settings.objectMode && file ? file->fileIndex : definition.definingFileIndex;
  a.position.objectSourceIndex = definition.objectSourceIndex;
  a.position.listedAddress = ListedAddress(a);
  return &line.text;
}

// The macro's own context must be on top here, because PopContext is not told which kind to
// remove. NextMacroLine and ExitMacro therefore unwind to it before calling this.
void EndMacroExpansion(SourceContext& a) {
  if (a.nesting.macroDepth == 0) return;
  a.macros.frames[a.nesting.macroDepth].arguments.clear();
  --a.nesting.macroDepth;
  a.contexts.PopContext();
}

void ExitMacro(SourceContext& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.Report(Diagnostic::TooManyArguments, operands);
  if (a.nesting.macroDepth == 0) {
    a.diag.Report(Diagnostic::UnmatchedExitm);
    return;
  }
  a.contexts.UnwindContext(ContextKind::MacroExpansion);
  EndMacroExpansion(a);
  a.nesting.exitmOnThisLine = true;
}

// Inner parameters hide outer ones, and names must match in exact case. If A binds X to 5 and
// calls B, which has no X, the search goes from depth 2 to depth 1 and finds 5. The pointer leads
// into the frame, whose arguments are cleared when that expansion ends.
const std::string* FindArgument(const SourceContext& a, std::string_view word) {
  for (uint16_t depth = a.nesting.macroDepth; depth >= 1; --depth) {
    const MacroExpansionFrame& frame = a.macros.frames[depth];
    const std::vector<std::string>& parameters = a.macros.table.At(frame.definition).parameters;
    const std::size_t bound = std::min(parameters.size(), frame.arguments.size());
    for (std::size_t i = 0; i < bound; ++i)
      if (parameters[i] == word) return &frame.arguments[i];
  }
  return nullptr;
}

std::string LookUpArgument(const SourceContext& a, std::string_view word) {
  const std::string* argument = FindArgument(a, word);
  return argument ? *argument : std::string(word);
}

std::string ScopedLocalName(const SourceContext& a, std::string_view name) {
  // Scope number 12 and the name LOOP give _12LOOP. The prefix counts towards the limit of 32, so
  // a name of 30 characters loses its last one.
  const std::string scoped = "_" + std::to_string(a.symbols.LocalScopeId(a.nesting.macroDepth)) + std::string(name);
  return std::string(Cut(scoped, kMaxNameLength));
}

// Open frames refer to definitions by index, so no expansion may still be in use when the table is
// emptied.
void DiscardAllMacros(MacroState& macros) { macros.table.Clear(); }

}  // namespace kesta
