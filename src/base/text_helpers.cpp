/*
 * Text routines that work character by character and share no state. Two of them track quotes with
 * a single variable holding the open quote character, or 0 outside quotes, but only the comment
 * search honours backslash escapes. The fixed-width hex functions and the control-character
 * escaping all get their digits from one helper.
 */
#include "base/text_helpers.hpp"

#include <algorithm>

namespace kesta {

std::string UpperCase(std::string_view text) {
  std::string result{text};
  for (char& c : result) c = ToUpper(c);
  return result;
}

std::size_t CommentPosition(std::string_view text) {
  // Most lines have no semicolon, or none after a quote: decided without the quote walk.
  const std::size_t semicolon = text.find(';');
  if (semicolon == std::string_view::npos) return text.size();
  const std::string_view before = text.substr(0, semicolon);
  if (before.find('"') == std::string_view::npos && before.find('\'') == std::string_view::npos) return semicolon;
  char quote = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (quote) {
      if (c == quote) {
        // One backslash keeps the quote open, while two directly before it let it close, as the
        // first then escapes the second.
        const bool escaped = i >= 1 && text[i - 1] == '\\' && !(i >= 2 && text[i - 2] == '\\');
        if (!escaped) quote = 0;
      }
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      return i;
    }
  }
  // A semicolon inside a quote that never closes starts no comment.
  return text.size();
}

void UpperCaseOutsideQuotes(std::string& text, std::size_t end) {
  char quote = 0;
  for (std::size_t i = 0; i < end && i < text.size(); ++i) {
    char& c = text[i];
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else {
      c = ToUpper(c);
    }
  }
}

namespace {
std::string HexDigits(unsigned value, int width) {
  constexpr std::string_view kDigits = "0123456789ABCDEF";
  std::string text(static_cast<std::size_t>(width), '0');
  // Fills from the right, four bits a step, so higher digits that do not fit are dropped: 0x1F at
  // width 4 gives 001F.
  for (int i = width - 1; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = kDigits[value & 0xFu];
  return text;
}
}  // namespace

std::string EscapeControls(std::string_view text) {
  std::string shown;
  shown.reserve(text.size());
  for (const char c : text) {
    // Where char is signed, bytes from 0x80 up would be negative and pass for control characters
    // without this cast.
    const auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte == 0x7F) {
      shown += "\\x";
      shown += HexDigits(byte, 2);
    } else {
      shown += c;
    }
  }
  return shown;
}

std::string Hex2(unsigned value) { return HexDigits(value & 0xFFu, 2); }
std::string Hex4(unsigned value) { return HexDigits(value & 0xFFFFu, 4); }
std::string Hex8(unsigned value) { return HexDigits(value, 8); }

}  // namespace kesta
