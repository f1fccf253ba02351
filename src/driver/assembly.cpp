#include "driver/assembly.hpp"

#include <iomanip>
#include <sstream>

#include "source/line_fetch.hpp"

namespace kesta {

Assembly::Assembly(std::ostream& screenOut, bool terminal)
    : screen(screenOut, terminal), diag(state, settings, screen) {
  diag.SetSite(DiagnosticSite{
      .assemblyActive = {},
      .currentFileName = [this] {
        const SourceFileRecord* record = source.Current(state);
        return record ? record->name : std::string{};
      },
      .listDiagnostic = {},
      .listingToConsole = {},
  });
}

void ResetPassState(Assembly& a) {
  a.state.ResetPassFields(a.settings);
  a.source.RestartMain();
  if (!a.state.pass1) a.source.ResetLineCounters();
  a.diag.EnableAllDiagnostics();
}

void RunLines(Assembly& a) {
  std::string listingLine;
  std::string statementText;
  for (;;) {
    FetchLine(a, listingLine, statementText);
    if (a.state.fatalStop || a.state.mainFileEnded || a.state.endSeen) return;
    ProcessLine(a, listingLine, statementText);
  }
}

void ProcessLine(Assembly&, const std::string&, const std::string&) {}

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
  RunLines(a);
  if (!a.state.endSeen) a.diag.ReportError(125, "EOF encountered before END or conditional end directive");
}

namespace {

std::string Field5(unsigned value) {
  std::ostringstream out;
  out << std::setw(5) << value;
  return out.str();
}

void WriteSummary(Assembly& a, uint32_t linesAssembled) {
  const AssemblerState& s = a.state;
  a.screen.EndLine();
  a.screen.WriteLine("Errors          : " + Field5(s.errorCount));
  a.screen.WriteLine("Warnings        : " + Field5(s.warningCount) + " reported, " + Field5(s.warningsSuppressed) +
                     " suppressed");
  a.screen.WriteLine("Messages        : " + Field5(s.messageCount) + " reported, " + Field5(s.messagesSuppressed) +
                     " suppressed");
  a.screen.WriteLine("Lines Assembled : " + Field5(linesAssembled));
}

}  // namespace

int BuildOutputs(Assembly& a) {
  if (a.state.fatalStop) return 1;
  if (!a.settings.quiet) {
    a.screen.EndLine();
    a.screen.WriteLine("Building files...");
  }
  const uint32_t linesAssembled = a.source.TotalLineCount();
  if (!a.diag.CloseErrorFile()) a.state.exitCode = 1;
  if (a.state.errorCount > 0) a.state.exitCode = 1;
  a.state.pass1 = true;
  if (!a.settings.quiet) WriteSummary(a, linesAssembled);
  a.source.DiscardAll();
  a.screen.Flush();
  return a.state.exitCode;
}

int RunAssembly(Assembly& a) {
  RunPass1(a);
  RunPass2(a);
  return BuildOutputs(a);
}

}  // namespace kesta
