#pragma once
// The diagnostics of a command-line run on standard error: the --color option and the choice
// of colour.
#include <optional>
#include <string_view>

#include "base/settings.hpp"

namespace kesta {

struct Assembly;

// "--color" (always), "--color=auto", "--color=always", "--color=never"; none for anything
// else, a command-line error.
std::optional<ColourMode> ParseColourOption(std::string_view argument);

// noColour and term are the environment's NO_COLOR and TERM, null when unset.
bool UseColour(ColourMode mode, bool terminal, const char* noColour, const char* term);

// Every diagnostic of the run is shown on the assembly's diagnostics stream from here on.
void ShowDiagnosticsOnStderr(Assembly& a);

}  // namespace kesta
