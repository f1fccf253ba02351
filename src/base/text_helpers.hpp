#pragma once
// Character classes and small text helpers shared by the reader, parser and evaluator.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace kesta {

namespace detail {
inline constexpr uint8_t kIdentifierStart = 1;
inline constexpr uint8_t kIdentifierChar = 2;
// The scanners ask for every character of every line: one table look-up each.
constexpr std::array<uint8_t, 256> IdentifierClasses() {
  std::array<uint8_t, 256> classes{};
  for (unsigned c = 0; c < classes.size(); ++c) {
    const bool start = c == '#' || c == '.' || c == '?' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') ||
                       (c >= 'a' && c <= 'z') || (c >= 0x80 && c <= 0xFE);
    const bool digit = c >= '0' && c <= '9';
    classes[c] = static_cast<uint8_t>((start ? kIdentifierStart | kIdentifierChar : 0) | (digit ? kIdentifierChar : 0));
  }
  return classes;
}
inline constexpr std::array<uint8_t, 256> kIdentifierClasses = IdentifierClasses();
}  // namespace detail

constexpr bool IsIdentifierStart(unsigned char c) {
  return (detail::kIdentifierClasses[c] & detail::kIdentifierStart) != 0;
}
constexpr bool IsIdentifierChar(unsigned char c) {
  return (detail::kIdentifierClasses[c] & detail::kIdentifierChar) != 0;
}
constexpr bool IsBlank(char c) { return c == ' ' || c == '\t'; }
constexpr char ToUpper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

std::string UpperCase(std::string_view text);

// The small helpers below run for nearly every word of every line, so they are inline.
inline bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (ToUpper(a[i]) != ToUpper(b[i])) return false;
  return true;
}

// Orders UpperCase(text) against an upper-case key as string comparison would, without the copy.
inline int CompareUpperCase(std::string_view text, std::string_view upperKey) {
  const std::size_t common = text.size() < upperKey.size() ? text.size() : upperKey.size();
  for (std::size_t i = 0; i < common; ++i) {
    const auto left = static_cast<unsigned char>(ToUpper(text[i]));
    const auto right = static_cast<unsigned char>(upperKey[i]);
    if (left != right) return left < right ? -1 : 1;
  }
  if (text.size() == upperKey.size()) return 0;
  return text.size() < upperKey.size() ? -1 : 1;
}

// Spaces and tabs, both ends.
inline std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

inline std::string_view Cut(std::string_view text, std::size_t length) {
  return text.size() > length ? text.substr(0, length) : text;
}

// Position of the comment start (0-based); text.size() when there is none. A quoted run ends
// at the next same quote not escaped by a single backslash.
std::size_t CommentPosition(std::string_view text);

// Upper-cases text outside quoted runs (a quote runs to the next same quote, no escapes).
void UpperCaseOutsideQuotes(std::string& text, std::size_t end);

// Control characters (below 0x20, and 0x7F) as "\x1B", so that a source's bytes cannot
// move the cursor or recolour a terminal; every other byte as it is.
std::string EscapeControls(std::string_view text);

std::string Hex2(unsigned value);
std::string Hex4(unsigned value);
std::string Hex8(unsigned value);

}  // namespace kesta
