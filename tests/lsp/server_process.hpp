#pragma once
// kesta-lsp run as an editor runs it: messages written to its standard input through a pipe,
// every message it writes read back until it ends.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace kesta::lsp::testing {

struct ServerRun {
  std::vector<nlohmann::json> messages;  // in the order written
  int exitCode = -1;
  bool framingIntact = true;  // every byte of the output belonged to a whole message
};

// The messages are framed and written in order, then the input is closed.
ServerRun RunServer(const std::vector<nlohmann::json>& input);

// The text of a message as an editor sends it: bytes that are not UTF-8 become U+FFFD.
std::string Framed(const nlohmann::json& message);

}  // namespace kesta::lsp::testing
