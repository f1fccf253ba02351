/*
 * Asks isatty about each standard stream; a pipe, file or closed descriptor gives false.
 */
#include "platform/terminal.hpp"

#include <unistd.h>

namespace kesta {

bool StdoutIsTerminal() { return ::isatty(STDOUT_FILENO) == 1; }
bool StderrIsTerminal() { return ::isatty(STDERR_FILENO) == 1; }
bool StdinIsTerminal() { return ::isatty(STDIN_FILENO) == 1; }

}  // namespace kesta
