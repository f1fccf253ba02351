#pragma once
// Every assembly of one program start. With a source named it is the command line's one run;
// without, on a terminal, the form asks for the files, each F10 runs an assembly inside the
// screen's layout and ends with the closing prompt, and the form comes back until Esc.
#include <ostream>
#include <span>
#include <string>

namespace kesta {

// The exit code of the last assembly; the program's other ends come as ProgramEnd. A run the
// form started shows on its screen what would go to out and diagnosticsOut.
int RunAssemblies(std::span<const std::string> args, std::ostream& out, bool outIsTerminal,
                  std::ostream& diagnosticsOut, bool diagnosticsAreTerminal);

}  // namespace kesta
