#pragma once
// The base protocol's framing: a header of "Name: value" lines with Content-Length, a blank
// line, then that many bytes of body.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace kesta::lsp {

// A body larger than this ends the input: no editor sends one, and reading it would only
// exhaust memory.
inline constexpr std::size_t kMaxMessageBytes = std::size_t{64} << 20;

class MessageReader {
 public:
  explicit MessageReader(int fd) : fd_(fd) {}

  // The next body; nothing once the input has ended or cannot be framed any more. A header
  // without Content-Length is skipped.
  std::optional<std::string> Next();
  // Whether a whole message waits in the buffer, so Next will not block.
  bool HasBufferedMessage() const;
  // Waits up to timeoutMs for input; true when some arrived (or the input ended).
  bool WaitForInput(int timeoutMs) const;

 private:
  bool Fill();
  // The body length of the header at the buffer's start and the header's size; nothing
  // while the header is incomplete. contentLength is nothing for a header without one.
  struct Header {
    std::size_t headerBytes = 0;
    std::optional<std::size_t> contentLength;
    bool valid = true;
  };
  std::optional<Header> ParseHeader() const;

  int fd_;
  std::string buffer_;
  bool ended_ = false;
};

// Writes one framed message; false when the output is gone.
bool WriteMessage(int fd, std::string_view body);

}  // namespace kesta::lsp
