#pragma once
// Number and character literals of the source: prefixed, suffixed, quoted and escaped forms.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "base/settings.hpp"

namespace kesta {

class Diagnostics;

struct NumericLiteral {
  std::string_view text;  // the digits, or the contents of the quotes, in the scanned text
  int32_t value = 0;
};

// Reads the literal at the position (0-based), one that starts with a digit, a quote, a dot, a
// backslash, or one of A B D H O Q directly followed by an apostrophe, and moves the position
// past it; nothing when no literal starts there. Bad digits are reported and skipped.
std::optional<NumericLiteral> ScanNumericLiteral(Diagnostics& diag, Radix radix, std::string_view text,
                                                 std::size_t& position);

// The end (one past the closing quote) of the quoted run whose opening quote is at `open`;
// text.size() when it is not closed. A quote escaped by a single backslash does not close.
std::size_t QuotedRunEnd(std::string_view text, std::size_t open);

// base 2, 8, 10 or 16; each illegal digit is error 107 and is skipped. Wraps in 32 bits.
int32_t ConvertDigits(Diagnostics& diag, std::string_view digits, int base);

}  // namespace kesta
