/*
 * Decides whether diagnostics are coloured and connects the assembly's diagnostic printer to its
 * diagnostics. An explicit mode wins outright; only the automatic one asks the environment and the
 * terminal.
 */
#include "cli/diagnostic_output.hpp"

#include <cstdlib>

#include "driver/assembly.hpp"

namespace kesta {

std::optional<ColourMode> ParseColourOption(std::string_view argument) {
  if (argument == "--color" || argument == "--color=always") return ColourMode::Always;
  if (argument == "--color=auto") return ColourMode::Auto;
  if (argument == "--color=never") return ColourMode::Never;
  return std::nullopt;
}

bool UseColour(ColourMode mode, bool terminal, const char* noColour, const char* term) {
  switch (mode) {
    case ColourMode::Always: return true;
    case ColourMode::Never: return false;
    case ColourMode::Auto: break;
  }
  // A NO_COLOR that is set but empty does not count.
  if (noColour && *noColour) return false;
  if (term && std::string_view(term) == "dumb") return false;
  return terminal;
}

void ShowDiagnosticsOnStderr(Assembly& a) {
  a.diagnosticPrinter.SetColour(
      UseColour(a.settings.colour, a.diagnosticsTerminal, std::getenv("NO_COLOR"), std::getenv("TERM")));
  // A progress line on the same terminal would run into the first diagnostic.
  if (a.diagnosticsTerminal) a.diagnosticPrinter.SetBeforeLines([&a] { a.screen.ClearOpenLine(); });
  // Removing the printer first keeps it from being registered twice when this runs again.
  a.diag.RemoveSink(a.diagnosticPrinter);
  a.diag.AddSink(a.diagnosticPrinter);
}

}  // namespace kesta
