// kesta-lsp: the language server, on standard input and output.
#include <fcntl.h>
#include <unistd.h>

#include <csignal>
#include <cstdio>

#include "lsp/server.hpp"

int main() {
  // An editor that goes away closes the pipe; the write then fails instead of ending the process.
  std::signal(SIGPIPE, SIG_IGN);
  // The protocol keeps standard output to itself: what an assembly would show there (a
  // listing named CON, say) goes to the null device instead of into the message stream.
  const int protocol = ::dup(STDOUT_FILENO);
  const int null = ::open("/dev/null", O_WRONLY);
  if (protocol < 0 || null < 0 || ::dup2(null, STDOUT_FILENO) < 0) {
    std::perror("kesta-lsp");
    return 1;
  }
  ::close(null);
  kesta::lsp::Server server(STDIN_FILENO, protocol);
  return server.Run();
}
