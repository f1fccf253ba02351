/*
 * Drives the two passes over the source and then the build step. Each pass sets its indicator,
 * resets the state and feeds lines from FetchLine to ProcessLine until a stop flag is raised. Pass
 * 1 leaves symbols for pass 2, which reads the same main file again and produces the listing. A
 * stopped run has its outputs removed before the exception travels on.
 */
#include "base/program_end.hpp"
#include "directives/processor_directive.hpp"
#include "driver/assembly.hpp"
#include "driver/run_outputs.hpp"
#include "platform/break_flag.hpp"
#include "source/define_directives.hpp"
#include "source/diagnostic_context.hpp"
#include "source/line_fetch.hpp"
#include "source/macros.hpp"

namespace kesta {

// The records are assigned in place because components hold references to them. Macro definitions
// stay here; only an unfinished capture is dropped.
void ResetPassFields(Assembly& a) {
  a.pass.ResetForPass();
  a.position = LinePosition{};
  a.nesting = MacroNesting{};
  a.section = SectionPosition{};
  a.location = LocationCounter{};
  a.eval = EvalState{.radix = a.settings.commandLineRadix};
  // Counting restarts, so after pass 2 the totals no longer contain what pass 1 reported.
  a.diag.counts = DiagnosticCounts{};
  a.listing.ResetOptions();
  a.source.ResetPass();
  a.macros.capture = MacroCapture{};
  a.loops.captureActive = false;
  a.loops.depth = 0;
  a.ifLevels.depth = 0;
  a.contexts.ResetPass();
  a.cblock.first = true;
  a.cblock.inside = false;
  a.ram.maximumRam = -1;
}

// The pass indicator must be set before the call, since it decides whether the pass 2 clean-up
// runs.
void ResetPassState(Assembly& a) {
  ResetPassFields(a);
  a.source.RestartMain();
  a.symbols.ResetLocalScopes();
  if (!a.pass.pass1) {
    a.source.ResetLineCounters();
    DiscardAllMacros(a.macros);
    a.symbols.PurgeBeforePass2();
  }
  // Selects the command-line processor again, which defines its symbol: after the purge.
  ProcessorPassStart(a);
  if (!a.pass.pass1) RestartDefinitions(a);
  a.listing.ResetExpansionListing();
  a.diag.EnableAllDiagnostics();
}

// A flag raised while a line is processed is seen only after the next fetch, whose text is then
// dropped.
void RunLines(Assembly& a) {
  std::string listingLine;
  std::string statementText;
  const WorkBudget& budget = a.settings.budget;
  const std::string_view passName = a.pass.pass1 ? "pass 1" : "pass 2";
  for (uint64_t lines = 0;; ++lines) {
    if (budget.onCheckpoint) budget.onCheckpoint(passName, lines);
    CheckForBreak();
    FetchLine(a, listingLine, statementText);
    if (a.pass.fatalStop || a.pass.mainFileEnded || a.pass.endSeen) return;
    // Each WHILE and macro level is bounded, but nested ones multiply (256 to the eighth
    // power): a pass that would not end in a lifetime is stopped here instead.
    if (lines == budget.lines) {
      StopAtBudget(a.diag.Place(), "more than " + std::to_string(lines) + " lines in one pass", "--max-lines=N");
    }
    ProcessLine(a, listingLine, statementText);
  }
}

void RunPass1(Assembly& a) {
  if (a.pass.fatalStop) return;
  if (!a.settings.quiet) a.screen.Write("Checking " + a.source.Main().name + " for symbols...");
  a.pass.pass1 = true;
  ResetPassState(a);
  RunLines(a);
  // Keeps the count reached in pass 1 before pass 2 calls ResetLineCounters.
  a.source.Main().lineCount = a.source.Main().lineCounter;
  if (!a.settings.quiet) a.screen.EndLine();
}

void RunPass2(Assembly& a) {
  if (a.pass.fatalStop) return;
  if (!a.settings.quiet) a.screen.WriteLine("Assembling...");
  a.pass.pass1 = false;
  ResetPassState(a);
  // The line records and the first page must be open before RunLines lists anything.
  a.listing.OpenLineRecords();
  a.listing.StartPage(0);
  RunLines(a);
  if (!a.pass.endSeen)
    a.diag.ReportRegardlessOfConditions(Diagnostic::IllegalCondition,
                                        "EOF encountered before END or conditional end directive",
                                        UnclosedBlockNotes(a, {.macroDefinition = true, .loops = true, .ifs = true}));
}

int RunAssembly(Assembly& a) {
  try {
    RunPass1(a);
    RunPass2(a);
    const int exitCode = BuildOutputs(a);
    // A signal after the last write still means the run did not finish as asked.
    CheckForBreak();
    return exitCode;
  } catch (const RunStopped&) {
    RemoveRunOutputs(a);
    throw;
  }
}

}  // namespace kesta
