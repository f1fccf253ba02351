#include "driver/assembly.hpp"
#include "source/define_directives.hpp"
#include "source/line_fetch.hpp"
#include "source/macros.hpp"
#include "platform/break_flag.hpp"

namespace kesta {

void ResetPassState(Assembly& a) {
  a.state.ResetPassFields(a.settings);
  a.source.RestartMain();
  a.symbols.ResetLocalScopes();
  if (!a.state.pass1) {
    a.source.ResetLineCounters();
    DiscardAllMacros(a);
    a.symbols.PurgeBeforePass2();
  }
  // Selects the command-line processor again, which defines its symbol: after the purge.
  ProcessorPassStart(a);
  if (!a.state.pass1) RestartDefinitions(a);
  a.listing.ResetExpansionListing();
  a.diag.EnableAllDiagnostics();
}

void RunLines(Assembly& a) {
  std::string listingLine;
  std::string statementText;
  for (uint32_t lines = 0;; ++lines) {
    CheckForBreak();
    FetchLine(a, listingLine, statementText);
    if (a.state.fatalStop || a.state.mainFileEnded || a.state.endSeen) return;
    // Each WHILE and macro level is bounded, but nested ones multiply (256 to the eighth
    // power): a pass that never ends is stopped here instead.
    if (lines == a.settings.maxLinesPerPass) {
      a.diag.Report(Diagnostic::GeneralError, "more than " + std::to_string(lines) + " lines in one pass");
      a.state.endSeen = true;
      return;
    }
    ProcessLine(a, listingLine, statementText);
  }
}

void RunPass1(Assembly& a) {
  if (a.state.fatalStop) return;
  if (!a.settings.quiet) a.screen.Write("Checking " + a.source.Main().name + " for symbols...");
  a.state.pass1 = true;
  ResetPassState(a);
  RunLines(a);
  a.source.Main().lineCount = a.source.Main().lineCounter;
  if (!a.settings.quiet) a.screen.EndLine();
}

void RunPass2(Assembly& a) {
  if (a.state.fatalStop) return;
  if (!a.settings.quiet) a.screen.WriteLine("Assembling...");
  a.state.pass1 = false;
  ResetPassState(a);
  a.listing.OpenLineRecords();
  a.listing.StartPage(0);
  RunLines(a);
  if (!a.state.endSeen)
    a.diag.Report(Diagnostic::IllegalCondition, "EOF encountered before END or conditional end directive");
}

int RunAssembly(Assembly& a) {
  RunPass1(a);
  RunPass2(a);
  return BuildOutputs(a);
}

}  // namespace kesta
