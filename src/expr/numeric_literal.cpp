/*
 * Recognises and converts numeric and character literals. ScanNumericLiteral checks whether one
 * starts at the position, picks the form by its first character, moves the position past it and
 * returns the digits or contents with the value. All digit forms end in ConvertDigits, which
 * checks each digit against the base. Malformed literals are reported but still yield a literal,
 * so the caller can go on.
 */
#include "expr/numeric_literal.hpp"

#include <array>

#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {
namespace {

struct Escape {
  char letter;  // upper case
  uint8_t value;
};

// Letters are matched after upper-casing, so either case works. The table serves only escapes of
// exactly one character after the backslash.
constexpr std::array<Escape, 12> kEscapes = {{
    {'A', 7},
    {'B', 8},
    {'F', 12},
    {'N', 10},
    {'R', 13},
    {'T', 9},
    {'V', 11},
    {'0', 0},
    {'"', '"'},
    {'\'', '\''},
    {'?', '?'},
    {'\\', '\\'},
}};

struct RadixPrefix {
  char letter;  // upper case
  int base;
};

constexpr std::array<RadixPrefix, 5> kRadixPrefixes = {{
    {'B', 2},
    {'D', 10},
    {'H', 16},
    {'O', 8},
    {'Q', 8},
}};

constexpr bool IsDigit(char c) { return c >= '0' && c <= '9'; }
constexpr bool IsHexDigit(char c) { return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'); }

// Gives a null character past the end, so that looking ahead needs no bounds test.
char At(std::string_view text, std::size_t index) { return index < text.size() ? text[index] : '\0'; }

// 0 means that the letter is no radix prefix. A is not in the table; its quoted form is a
// character, not a number.
int PrefixBase(char c) {
  const char upper = ToUpper(c);
  for (const RadixPrefix& row : kRadixPrefixes) {
    if (row.letter == upper) return row.base;
  }
  return 0;
}

int RadixBase(Radix radix) {
  switch (radix) {
    case Radix::Decimal: return 10;
    case Radix::Octal: return 8;
    case Radix::Hexadecimal: break;
  }
  return 16;
}

// Completes the text of a digit error: the digit 9 in an octal number is shown as "9 in octal".
std::string_view BaseName(int base) {
  switch (base) {
    case 2: return " in binary";
    case 8: return " in octal";
    case 10: return " in decimal";
    default: break;
  }
  return " in hexidecimal";
}

// -1 stands for a character that is no digit of the base, such as 8 in octal.
int DigitValue(char c, int base) {
  const char upper = ToUpper(c);
  int digit = -1;
  if (IsDigit(upper)) digit = upper - '0';
  if (upper >= 'A' && upper <= 'F') digit = upper - 'A' + 10;
  return digit < base ? digit : -1;
}

// Takes hex digits whatever the base, so a digit too large for the base stays in the literal and
// is reported instead of ending it early.
std::size_t HexRunEnd(std::string_view text, std::size_t start) {
  while (start < text.size() && IsHexDigit(text[start])) ++start;
  return start;
}

// A quote after a single backslash does not close the run: in '\'' the third character is skipped
// and the fourth closes. In '\\' the backslash before the last quote is itself escaped, so that
// quote closes.
std::optional<std::size_t> ClosingQuote(std::string_view text, std::size_t open) {
  const char quote = text[open];
  for (std::size_t j = open + 1; j < text.size(); ++j) {
    // The opening quote is never a backslash, so looking back past it is harmless.
    if (text[j] == quote && !(text[j - 1] == '\\' && text[j - 2] != '\\')) return j;
  }
  return std::nullopt;
}

// Contents of the quoted run opened at `open`; the position moves past the closing quote.
std::string_view QuotedContents(Diagnostics& diag, std::string_view text, std::size_t open, std::size_t& position) {
  const std::size_t start = open + 1;
  const auto close = ClosingQuote(text, open);
  if (!close) {
    diag.Report(Diagnostic::MissingQuote);
    // Without a closing quote the rest of the text is the contents, and nothing is left to scan.
    position = text.size();
    return text.substr(start);
  }
  position = *close + 1;
  return text.substr(start, *close - start);
}

int32_t CharacterValue(Diagnostics& diag, std::string_view contents) {
  if (!contents.empty() && contents.front() == '\\') {
    if (contents.size() == 1) {
      diag.Report(Diagnostic::IllegalCharacter, "\\");
      return 0;
    }
    const char second = contents[1];
    // With one character after the backslash the table decides; longer contents are an octal or
    // hex code. So '\101' reads 101 in base 8 and '\x41' reads 41 in base 16, both giving 65.
    if (contents.size() == 2) {
      const char upper = ToUpper(second);
      for (const Escape& row : kEscapes) {
        if (row.letter == upper) return row.value;
      }
      diag.Report(Diagnostic::IllegalDigit, std::string_view(&contents[1], 1));
      return 0;
    }
    if (second >= '0' && second <= '7') return ConvertDigits(diag, contents.substr(1, 3), 8);
    if (second == 'x' || second == 'X') return ConvertDigits(diag, contents.substr(2, 2), 16);
    diag.Report(Diagnostic::IllegalCharacter, "\\");
    return 0;
  }
  // The cast keeps characters above 127 positive. Empty contents give 0 and longer ones their
  // first character, both with a diagnostic.
  const int32_t value = contents.empty() ? 0 : static_cast<unsigned char>(contents.front());
  if (contents.size() != 1) diag.Report(Diagnostic::IllegalArgument, "expected single character");
  return value;
}

NumericLiteral DigitLiteral(Diagnostics& diag, Radix radix, std::string_view text, std::size_t& position) {
  const std::size_t start = position;
  const char next = At(text, start + 1);
  if ((next == 'x' || next == 'X') && start + 2 < text.size()) {
    const std::size_t end = HexRunEnd(text, start + 2);
    position = end;
    const std::string_view digits = text.substr(start + 2, end - start - 2);
    return {digits, ConvertDigits(diag, digits, 16)};
  }
  const std::size_t end = HexRunEnd(text, start);
  std::string_view digits = text.substr(start, end - start);
  position = end;
  const char after = ToUpper(At(text, end));
  int base = RadixBase(radix);
  // H, O and Q are not hex digits, so they end the run and stand just after it. B and D are
  // already inside it and count as suffixes only when the radix is not hexadecimal: 101B is 5 in
  // decimal radix, but 0x101B in hexadecimal. A following H is tested first, so 101BH is
  // hexadecimal in any radix.
  if (after == 'H') {
    base = 16;
    ++position;
  } else if (after == 'O' || after == 'Q') {
    base = 8;
    ++position;
  } else if (radix != Radix::Hexadecimal && (ToUpper(digits.back()) == 'B' || ToUpper(digits.back()) == 'D')) {
    base = ToUpper(digits.back()) == 'B' ? 2 : 10;
    digits.remove_suffix(1);
  }
  return {digits, ConvertDigits(diag, digits, base)};
}

// A dot (decimal) or a backslash (octal) followed by a run of digit characters.
NumericLiteral MarkedLiteral(Diagnostics& diag, std::string_view text, std::size_t& position, int base) {
  const std::size_t start = position + 1;
  const std::size_t end = HexRunEnd(text, start);
  position = end;
  const std::string_view digits = text.substr(start, end - start);
  if (digits.empty()) {
    diag.Report(Diagnostic::IllegalDigit);
    return {};
  }
  return {digits, ConvertDigits(diag, digits, base)};
}

bool StartsNumericLiteral(std::string_view text, std::size_t position) {
  if (position >= text.size()) return false;
  const char c = text[position];
  if (IsDigit(c) || c == '"' || c == '\'' || c == '.' || c == '\\') return true;
  // A letter starts a literal only with a single quote right after it; otherwise it is left to be
  // read as a name.
  return At(text, position + 1) == '\'' && (ToUpper(c) == 'A' || PrefixBase(c) != 0);
}

}  // namespace

// Applies the same closing rule as the literals but reports nothing, so text can be skipped here
// and scanned later without a double message.
std::size_t QuotedRunEnd(std::string_view text, std::size_t open) {
  const auto close = ClosingQuote(text, open);
  return close ? *close + 1 : text.size();
}

std::optional<NumericLiteral> ScanNumericLiteral(Diagnostics& diag, Radix radix, std::string_view text,
                                                 std::size_t& position) {
  if (!StartsNumericLiteral(text, position)) return std::nullopt;
  const char c = text[position];
  if (IsDigit(c)) return DigitLiteral(diag, radix, text, position);
  if (c == '.') return MarkedLiteral(diag, text, position, 10);
  if (c == '\\') return MarkedLiteral(diag, text, position, 8);
  if (c == '"' || c == '\'' || ToUpper(c) == 'A') {
    const std::size_t open = c == '"' || c == '\'' ? position : position + 1;
    const std::string_view contents = QuotedContents(diag, text, open, position);
    return NumericLiteral{contents, CharacterValue(diag, contents)};
  }
  const std::string_view contents = QuotedContents(diag, text, position + 1, position);
  // The base cannot be 0 here, as StartsNumericLiteral accepted the letter. H'1F' gives 31.
  return NumericLiteral{contents, ConvertDigits(diag, contents, PrefixBase(c))};
}

// A bad digit is reported and left out, so 129 in octal gives 10, the value of 12. The unsigned
// sum wraps: nine hex digits 1FFFFFFFF keep the low 32 bits and give -1. No digits give 0.
int32_t ConvertDigits(Diagnostics& diag, std::string_view digits, int base) {
  uint32_t value = 0;
  for (const char c : digits) {
    const int digit = DigitValue(c, base);
    if (digit < 0) {
      std::string text(1, c);
      text += BaseName(base);
      diag.Report(Diagnostic::IllegalDigit, text);
      continue;
    }
    value = value * static_cast<uint32_t>(base) + static_cast<uint32_t>(digit);
  }
  return static_cast<int32_t>(value);
}

}  // namespace kesta
