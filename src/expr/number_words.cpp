/*
 * Turns radix words and switch words into settings values and formats numbers for messages. Words
 * that are not recognized are treated differently: a radix word gives an empty result without a
 * report, while a switch word is reported and still yields a value.
 */
#include "expr/number_words.hpp"

#include <array>

#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"

namespace kesta {
namespace {

struct RadixWord {
  std::string_view word;
  Radix radix;
};

constexpr std::array<RadixWord, 9> kRadixWords = {{
    {"D", Radix::Decimal},
    {"DEC", Radix::Decimal},
    {"DECIMAL", Radix::Decimal},
    {"H", Radix::Hexadecimal},
    {"HEX", Radix::Hexadecimal},
    {"HEXADECIMAL", Radix::Hexadecimal},
    {"O", Radix::Octal},
    {"OCT", Radix::Octal},
    {"OCTAL", Radix::Octal},
}};

// Fills the string from the right, three bits per digit, so zeros pad the left and bits beyond
// count digits are dropped.
std::string OctalDigits(uint32_t value, int count) {
  std::string digits(static_cast<std::size_t>(count), '0');
  for (int k = 0; k < count; ++k) {
    digits[static_cast<std::size_t>(count - 1 - k)] = static_cast<char>('0' + ((value >> (3 * k)) & 7u));
  }
  return digits;
}

}  // namespace

// The whole word has to match a row; a shortened form such as "HE" gives nothing.
std::optional<Radix> ParseRadixWord(std::string_view word) {
  const std::string upper = UpperCase(word);
  for (const RadixWord& row : kRadixWords) {
    if (row.word == upper) return row.radix;
  }
  return std::nullopt;
}

bool ParseOnOff(Diagnostics& diag, std::string_view word) {
  if (word == "ON") return true;
  if (word == "OFF") return false;
  std::string text = "\"ON\" or \"OFF\", got \"";
  text += word;
  text += '"';
  diag.Report(Diagnostic::Expected, text);
  return true;
}

std::string FormatInRadix(int32_t value, Radix radix) {
  const auto bits = static_cast<uint32_t>(value);
  switch (radix) {
    case Radix::Decimal: return std::to_string(value);
    case Radix::Hexadecimal: return Hex4(bits);
    case Radix::Octal: break;
  }
  // The upper half picks the width: 8 has none and gives 00010, while 65536 has an upper half of 1
  // and gives 0000200000.
  const auto high = static_cast<int16_t>(bits >> 16);
  return high > 0 ? OctalDigits(bits, 10) : OctalDigits(bits & 0x7FFFu, 5);
}

}  // namespace kesta
