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
bool EqualsIgnoreCase(std::string_view a, std::string_view b);
// Orders UpperCase(text) against an upper-case key as string comparison would, without the copy.
int CompareUpperCase(std::string_view text, std::string_view upperKey);
std::string_view TrimBlanks(std::string_view text);  // spaces and tabs, both ends
std::string_view Cut(std::string_view text, std::size_t length);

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
