#include <iostream>

#include "driver/assembly.hpp"
#include "platform/terminal.hpp"
#include "ui/program_end.hpp"

int main(int argc, char** argv) {
  using namespace kesta;
  try {
    Assembly assembly(std::cout, StdoutIsTerminal());
    if (argc < 2) HaltWithText(kExitErrors, "No file specified");
    assembly.files.source = argv[1];
    if (!assembly.source.OpenMain(assembly.files.source)) FailOpen("source file", assembly.files.source);
    return RunAssembly(assembly);
  } catch (const ProgramEnd& end) {
    if (!end.Message().empty()) std::cout << end.Message() << '\n';
    return end.ExitCode();
  }
}
