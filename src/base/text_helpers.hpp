#pragma once
// Character classes and small text helpers shared by the reader, parser and evaluator.
#include <string>
#include <string_view>

namespace kesta {

constexpr bool IsIdentifierStart(unsigned char c) {
  return c == '#' || c == '.' || c == '?' || c == '@' || c == '_' || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
         (c >= 0x80 && c <= 0xFE);
}
constexpr bool IsIdentifierChar(unsigned char c) { return IsIdentifierStart(c) || (c >= '0' && c <= '9'); }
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
