// kesta-lsp: the language server, on standard input and output.
#include <unistd.h>

#include <csignal>

#include "lsp/server.hpp"

int main() {
  // An editor that goes away closes the pipe; the write then fails instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  kesta::lsp::Server server(STDIN_FILENO, STDOUT_FILENO);
  return server.Run();
}
