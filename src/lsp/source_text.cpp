/*
 * Cuts a text into lines and words by scanning it from the front on each call, and converts byte
 * offsets to UTF-16 columns and back. Lines come back as views and words as byte offsets into the
 * caller's text, so the text must outlive the views. Both column conversions step through the line
 * with CodePointAt, which keeps the two directions in agreement about malformed bytes. RangeOf
 * joins the line lookup and the column conversion into JSON.
 */
#include "lsp/source_text.hpp"

#include <strings.h>

#include "base/text_helpers.hpp"

namespace kesta::lsp {
namespace {

// Length of the UTF-8 sequence at i and its width in UTF-16 units; invalid bytes are one of each.
std::pair<std::size_t, std::size_t> CodePointAt(std::string_view line, std::size_t i) {
  const auto lead = static_cast<unsigned char>(line[i]);
  std::size_t length = 1;
  if (lead >= 0xF0 && lead <= 0xF4)
    length = 4;
  else if (lead >= 0xE0)
    length = 3;
  else if (lead >= 0xC2 && lead < 0xE0)
    length = 2;
  // Leads below 0xC2 are ASCII, stray continuation bytes or overlong forms. The size test must
  // come before the loop, which reads up to length bytes from i.
  if (lead < 0xC2 || lead > 0xF4 || i + length > line.size()) return {1, 1};
  for (std::size_t k = 1; k < length; ++k)
    if ((static_cast<unsigned char>(line[i + k]) & 0xC0) != 0x80) return {1, 1};
  // A four-byte sequence lies above U+FFFF and takes a surrogate pair; a three-byte one such as
  // the euro sign is a single unit.
  return {length, length == 4 ? 2 : 1};
}

}  // namespace

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  while (true) {
    const std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    if (line.ends_with('\r')) line.remove_suffix(1);
    lines.push_back(line);
    // The rest after the last LF is a line too: "a\n" gives "a" and an empty line, and an empty
    // text gives one empty line.
    if (end == std::string_view::npos) return lines;
    text.remove_prefix(end + 1);
  }
}

std::string_view LineOf(std::string_view text, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t end = text.find('\n');
    if (end == std::string_view::npos) return {};
    text.remove_prefix(end + 1);
  }
  std::string_view line = text.substr(0, text.find('\n'));
  if (line.ends_with('\r')) line.remove_suffix(1);
  return line;
}

std::size_t Utf16Column(std::string_view line, std::size_t byteColumn) {
  std::size_t units = 0;
  // A byteColumn inside a sequence counts the whole sequence; one past the end gives the width of
  // the line.
  for (std::size_t i = 0; i < line.size() && i < byteColumn;) {
    const auto [length, width] = CodePointAt(line, i);
    i += length;
    units += width;
  }
  return units;
}

std::size_t ByteColumn(std::string_view line, std::size_t utf16Column) {
  std::size_t units = 0;
  std::size_t i = 0;
  // A column between the halves of a surrogate pair moves on to the byte after it: column 1 of a
  // four-byte character gives 4.
  while (i < line.size() && units < utf16Column) {
    const auto [length, width] = CodePointAt(line, i);
    i += length;
    units += width;
  }
  return i;
}

WordSpan WordAt(std::string_view line, std::size_t byteColumn) {
  const auto isWord = [&](std::size_t i) {
    return i < line.size() && IsIdentifierChar(static_cast<unsigned char>(line[i]));
  };
  std::size_t start = std::min(byteColumn, line.size());
  // With the cursor right after "ab" in "ab cd", byte 2 is a space, so the search starts from byte
  // 1 and finds 0 to 2.
  if (!isWord(start) && start > 0 && isWord(start - 1)) --start;
  if (!isWord(start)) return {start, start};
  while (start > 0 && isWord(start - 1)) --start;
  std::size_t end = start;
  while (isWord(end)) ++end;
  return {start, end};
}

WordSpan FindWord(std::string_view line, std::string_view name, bool caseSensitive) {
  // Only the tail is cut off, so offsets found here also hold in the full line.
  line = line.substr(0, CommentPosition(line));
  if (name.empty()) return {};
  // This bound keeps every candidate at the full length of name; strncasecmp needs that, since the
  // views have no terminating NUL.
  for (std::size_t at = 0; at + name.size() <= line.size(); ++at) {
    const std::string_view candidate = line.substr(at, name.size());
    const bool same =
        caseSensitive ? candidate == name : ::strncasecmp(candidate.data(), name.data(), name.size()) == 0;
    if (!same) continue;
    const bool startsWord = at == 0 || !IsIdentifierChar(static_cast<unsigned char>(line[at - 1]));
    const std::size_t end = at + name.size();
    const bool endsWord = end == line.size() || !IsIdentifierChar(static_cast<unsigned char>(line[end]));
    // "count" in "counter count" is passed over at 0, where "e" follows, and found at 8.
    if (startsWord && endsWord) return {at, end};
  }
  return {};
}

nlohmann::json RangeOf(std::string_view text, std::size_t n, WordSpan span) {
  const std::string_view line = LineOf(text, n);
  return {{"start", {{"line", n}, {"character", Utf16Column(line, span.start)}}},
          {"end", {{"line", n}, {"character", Utf16Column(line, span.end)}}}};
}

nlohmann::json LineRange(std::string_view text, std::size_t n) {
  const std::string_view line = LineOf(text, n);
  // On a blank line the search gives npos, which becomes the line's size: an empty range at its
  // end.
  const std::size_t start = std::min(line.find_first_not_of(" \t"), line.size());
  return RangeOf(text, n, WordSpan{start, line.size()});
}

}  // namespace kesta::lsp
