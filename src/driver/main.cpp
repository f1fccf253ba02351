/*
 * Runs one assembly from the command line, passing on the arguments without the program name. A
 * ProgramEnd thrown during set-up or the run supplies the exit code and an optional message.
 */
#include <iostream>
#include <string>
#include <vector>

#include "driver/assembly.hpp"
#include "platform/terminal.hpp"
#include "ui/command_line.hpp"
#include "ui/program_end.hpp"

int main(int argc, char** argv) {
  using namespace kesta;
  try {
    Assembly assembly(std::cout, StdoutIsTerminal());
    ResetFileNames(assembly.files);
    const std::vector<std::string> args(argv + 1, argv + argc);
    SetUp(assembly, args);
    return RunAssembly(assembly);
  } catch (const ProgramEnd& end) {
    if (!end.Message().empty()) std::cout << end.Message() << '\n';
    std::cout.flush();
    return end.ExitCode();
  }
}
