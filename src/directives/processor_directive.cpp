/*
 * Selects the target processor and spreads that choice to the processor settings, the symbol table
 * and the object file. The directive and the pass start both go through the same selection
 * function, which normalises the name, looks up its row and applies it. A processor fixed by the
 * command line turns the directive into a mere comparison. Selection starts afresh with pass 2, so
 * a name from the command line is applied again there.
 */
#include "directives/processor_directive.hpp"

#include "base/edit_distance.hpp"
#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "directives/directive_context.hpp"

namespace kesta {
namespace {

constexpr std::string_view kFamilyPrefix = "KOB";

// Upper-cases and drops the family prefix, unless the prefix is all there is.
void Normalise(std::string& name) {
  name = UpperCase(name);
  if (name.size() > kFamilyPrefix.size() && name.starts_with(kFamilyPrefix)) name.erase(0, kFamilyPrefix.size());
}

// Gives the word width in bits for the object file. Enhanced16 counts as 8, like the byte devices,
// and an unset core gives 0.
uint8_t ObjectWordWidth(CoreKind core) {
  switch (core) {
    case CoreKind::Core12: return 12;
    case CoreKind::Core14: return 14;
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: return 16;
    case CoreKind::ByteDevice:
    case CoreKind::Enhanced16: return 8;
    case CoreKind::WordDevice: return 16;
    case CoreKind::None: break;
  }
  return 0;
}

}  // namespace

int SelectProcessor(DirectiveContext& a, std::string& name) {
  ProcessorSettings& p = a.processor;
  // Naming a processor twice is reported but does not end the selection; only a row of a different
  // core is refused below.
  if (p.Selected()) a.diag.Report(Diagnostic::RedefiningProcessor);
  if (name.size() > kMaxLineLength) name.resize(kMaxLineLength);
  Normalise(name);
  // Recorded before the search: the debug file names what was asked for, found or not.
  p.debugName = name.substr(0, kDebugProcessorNameLength);

  const ProcessorInfo* row = FindProcessor(name);
  if (row == nullptr) return 0;
  if (p.Selected() && p.core != row->core) return -1;

  // Gives sources a symbol to test: "kob16x" is normalised to "16X" and defines __16X as 1. It is
  // reached only for a row that was found and accepted.
  a.symbols.DefineSymbol("__" + name, SymbolKind::Variable, 1);
  ApplyProcessorRow(p, *row);
  p.objectInfo = ObjectProcessorInfo{
      .deviceId = row->deviceId,
      .wordWidth = ObjectWordWidth(row->core),
      .dataWidth = 8,
      .generic = name.ends_with('X'),
  };
  a.object.SetProcessor(p.objectInfo.deviceId, p.objectInfo.wordWidth, p.objectInfo.generic);
  return 1;
}

namespace {

std::vector<DiagnosticNote> ProcessorHint(const Diagnostics& diag, std::string_view name) {
  // Skips the comparison with the whole processor table when no report would show the hint.
  if (!diag.Reporting()) return {};
  std::vector<std::string_view> names;
  for (const ProcessorInfo& row : ProcessorTable()) names.push_back(row.name);
  std::string text = DidYouMean(ClosestWords(UpperCase(name), names));
  if (text.empty()) return {};
  return {DiagnosticNote{.site = {}, .text = std::move(text)}};
}

}  // namespace

void ProcessorDirective(DirectiveContext& a, std::string_view /*label*/, std::string_view operands) {
  std::string name{TrimBlanks(operands)};
  if (a.settings.processorFixed) {
    Normalise(name);
    // A substring is enough: after normalising, "KOB16X" agrees with any recorded name that
    // contains "16X". The processor stays unchanged either way.
    if (a.processor.debugName.find(name) == std::string::npos) a.diag.Report(Diagnostic::ProcessorFixedByCommandLine);
    return;
  }
  switch (SelectProcessor(a, name)) {
    case 0: a.diag.Report(Diagnostic::UnknownProcessor, name, ProcessorHint(a.diag, name)); break;
    case -1: a.diag.Report(Diagnostic::ProcessorPreviouslyDefined); break;
    default: break;
  }
}

void ProcessorPassStart(DirectiveContext& a) {
  // In pass 1 a processor fixed by the command line keeps its core; otherwise the source has to
  // select one.
  if (a.pass.pass1) {
    if (!a.settings.processorFixed) a.processor.core = CoreKind::None;
    return;
  }
  a.processor.core = CoreKind::None;
  // The first command-line define slot holds the processor name; when it is empty, selection is
  // left to the source.
  std::string name = a.commandLineDefines.names[0];
  if (!name.empty()) SelectProcessor(a, name);
}

}  // namespace kesta
