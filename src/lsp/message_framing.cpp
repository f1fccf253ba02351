/*
 * Cuts the bytes read from a descriptor into message bodies, and writes bodies out behind the same
 * kind of header. Next parses the header at the front of the buffer, calls Fill until the whole
 * body is there, then removes both, so bytes of the following message stay for the next call. Once
 * reading has ended it is not tried again, but complete messages already in the buffer are still
 * handed out.
 */
#include "lsp/message_framing.hpp"

#include <poll.h>
#include <strings.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>

namespace kesta::lsp {
namespace {

constexpr std::string_view kHeaderEnd = "\r\n\r\n";
constexpr std::string_view kLengthField = "content-length:";

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

}  // namespace

std::optional<MessageReader::Header> MessageReader::ParseHeader() const {
  const std::size_t end = buffer_.find(kHeaderEnd);
  if (end == std::string::npos) return std::nullopt;
  // The blank line counts as part of the header: "Content-Length: 5" is 17 bytes, plus 4 makes 21,
  // which is where the body starts.
  Header header{.headerBytes = end + kHeaderEnd.size(), .contentLength = std::nullopt, .valid = true};
  std::string_view fields{buffer_.data(), end};
  while (!fields.empty()) {
    const std::size_t lineEnd = fields.find("\r\n");
    const std::string_view line = fields.substr(0, lineEnd);
    // The last field has no line end of its own, because the view stops before the blank line. It
    // needs its own case, since npos + 2 would wrap around to 1 and the loop would read the field
    // again from its second byte.
    fields = lineEnd == std::string_view::npos ? std::string_view{} : fields.substr(lineEnd + 2);
    if (line.size() < kLengthField.size() || ::strncasecmp(line.data(), kLengthField.data(), kLengthField.size()) != 0)
      continue;
    const std::string_view digits = Trimmed(line.substr(kLengthField.size()));
    std::size_t length = 0;
    const auto [rest, error] = std::from_chars(digits.data(), digits.data() + digits.size(), length);
    // The digits must fill the whole field: "12x", an empty value, a negative one or one that
    // overflows makes the header invalid, and a later good field does not undo that.
    if (error != std::errc{} || rest != digits.data() + digits.size() || length > kMaxMessageBytes) {
      header.valid = false;
    } else {
      header.contentLength = length;
    }
  }
  return header;
}

bool MessageReader::HasBufferedMessage() const {
  const std::optional<Header> header = ParseHeader();
  if (!header) return false;
  // An invalid header counts as ready because Next gives up on it without reading. The header lies
  // inside the buffer, so the subtraction cannot wrap.
  return !header->valid || !header->contentLength || buffer_.size() - header->headerBytes >= *header->contentLength;
}

bool MessageReader::WaitForInput(int timeoutMs) const {
  if (ended_) return true;
  pollfd watched{.fd = fd_, .events = POLLIN, .revents = 0};
  return ::poll(&watched, 1, timeoutMs) != 0;
}

bool MessageReader::Fill() {
  if (ended_) return false;
  char chunk[65536];
  for (;;) {
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got > 0) {
      buffer_.append(chunk, static_cast<std::size_t>(got));
      return true;
    }
    if (got < 0 && errno == EINTR) continue;
    // End of input and a read error other than an interruption are treated alike, and the flag is
    // never cleared.
    ended_ = true;
    return false;
  }
}

std::optional<std::string> MessageReader::Next() {
  for (;;) {
    std::optional<Header> header = ParseHeader();
    while (!header) {
      // A header never grows this long; the input is not framed.
      if (buffer_.size() > kMaxMessageBytes || !Fill()) return std::nullopt;
      header = ParseHeader();
    }
    if (!header->valid) return std::nullopt;
    if (!header->contentLength) {
      buffer_.erase(0, header->headerBytes);
      continue;
    }
    // Fill only appends, so the offsets parsed from the header stay valid while the body arrives.
    while (buffer_.size() - header->headerBytes < *header->contentLength) {
      if (!Fill()) return std::nullopt;
    }
    std::string body = buffer_.substr(header->headerBytes, *header->contentLength);
    buffer_.erase(0, header->headerBytes + *header->contentLength);
    return body;
  }
}

bool WriteMessage(int fd, std::string_view body) {
  std::string framed = "Content-Length: " + std::to_string(body.size()) + "\r\n\r\n";
  framed += body;
  std::string_view rest{framed};
  while (!rest.empty()) {
    // A write may take only part of the message, so the loop goes on with the remainder. On
    // failure part of the message may already be out.
    const ssize_t written = ::write(fd, rest.data(), rest.size());
    if (written < 0 && errno == EINTR) continue;
    if (written <= 0) return false;
    rest.remove_prefix(static_cast<std::size_t>(written));
  }
  return true;
}

}  // namespace kesta::lsp
