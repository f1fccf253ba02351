/*
 * Runs the server program as a child process and returns its messages and exit code. RunServer
 * frames the input, feeds it from a second thread while it reads the output to its end, then
 * collects the exit status and has the bytes cut into messages. Each unused pipe end must be
 * closed in both processes, since an end of input is seen only when the last writer is gone.
 */
#include "server_process.hpp"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <stdexcept>
#include <thread>

namespace kesta::lsp::testing {
namespace {

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) return;  // the server has gone; what it answered is checked by the caller
    done += static_cast<std::size_t>(n);
  }
}

std::string ReadAll(int fd) {
  std::string bytes;
  char chunk[65536];
  // A read of 0 means that every copy of the write end is closed, which is normally when the
  // server ends.
  for (ssize_t n; (n = ::read(fd, chunk, sizeof chunk)) > 0;) bytes.append(chunk, static_cast<std::size_t>(n));
  return bytes;
}

void Parse(std::string_view bytes, ServerRun& run) {
  while (!bytes.empty()) {
    const std::size_t headerEnd = bytes.find("\r\n\r\n");
    constexpr std::string_view kField = "Content-Length: ";
    if (headerEnd == std::string_view::npos || !bytes.starts_with(kField)) {
      run.framingIntact = false;
      return;
    }
    const std::size_t length = std::stoul(std::string(bytes.substr(kField.size(), headerEnd - kField.size())));
    // The 4 is the length of the blank line's bytes. For a body {} after "Content-Length: 2",
    // headerEnd is 17 and the message takes 17 + 4 + 2 = 23 bytes.
    if (bytes.size() < headerEnd + 4 + length) {
      run.framingIntact = false;
      return;
    }
    run.messages.push_back(nlohmann::json::parse(bytes.substr(headerEnd + 4, length)));
    bytes.remove_prefix(headerEnd + 4 + length);
  }
}

}  // namespace

std::string Framed(const nlohmann::json& message) {
  // Dumped before it is measured, because the length counts bytes and a replaced byte grows to the
  // three of U+FFFD.
  const std::string body = message.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
  return "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n" + body;
}

ServerRun RunServer(const std::vector<nlohmann::json>& input) {
  int toServer[2];
  int fromServer[2];
  if (::pipe(toServer) != 0 || ::pipe(fromServer) != 0) throw std::runtime_error("pipe");
  // With the signal ignored, writing to a server that has ended makes write fail instead of
  // killing the test.
  std::signal(SIGPIPE, SIG_IGN);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    ::dup2(toServer[0], STDIN_FILENO);
    ::dup2(fromServer[1], STDOUT_FILENO);
    // A copy of toServer[1] left open in the child would keep its own standard input from ever
    // ending.
    for (const int fd : {toServer[0], toServer[1], fromServer[0], fromServer[1]}) ::close(fd);
    ::execl(KESTA_LSP_PROGRAM, KESTA_LSP_PROGRAM, static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(toServer[0]);
  ::close(fromServer[1]);
  std::string framed;
  for (const nlohmann::json& message : input) framed += Framed(message);
  // Writing on this thread could deadlock: with both pipes full, the test and the server would
  // each wait for the other to read.
  std::thread writer([&] {
    WriteAll(toServer[1], framed);
    ::close(toServer[1]);
  });
  const std::string output = ReadAll(fromServer[0]);
  writer.join();
  ::close(fromServer[0]);
  ServerRun run;
  int status = 0;
  ::waitpid(child, &status, 0);
  // A death by signal maps to 128 plus its number, so SIGABRT, 6, gives 134; 127 also comes from a
  // failed exec.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
  Parse(output, run);
  return run;
}

}  // namespace kesta::lsp::testing
