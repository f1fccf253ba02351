#include "expr/range_checks.hpp"

#include <string>

#include "diag/diagnostics.hpp"
#include "expr/number_words.hpp"

namespace kesta {

// The mask grows through 1, 3, 7 and so on until it reaches high. For 0 to 255 it is 255, so 300
// becomes 44 and -1 becomes 255; for an upper bound of 5 it is 7.
bool FitRange(int32_t& value, int32_t low, int32_t high) {
  if (low <= value && value <= high) return true;
  // 64 bits: the mask may have to pass 0x7FFFFFFF without wrapping.
  int64_t mask = 1;
  while (mask < high) mask = mask * 2 + 1;
  value = static_cast<int32_t>(static_cast<uint32_t>(value) & static_cast<uint32_t>(mask));
  return false;
}

bool CheckRangeError(Diagnostics& diag, Radix radix, int32_t& value, int32_t low, int32_t high) {
  const int32_t original = value;
  if (FitRange(value, low, high)) return true;
  // In the first pass the report is dropped, and so would be its text.
  if (!diag.Reporting()) {
    diag.Report(Diagnostic::ArgumentOutOfRange);
    return false;
  }
  std::string text = FormatInRadix(original, radix);
  text += " not between ";
  text += FormatInRadix(low, radix);
  text += " and ";
  text += FormatInRadix(high, radix);
  diag.Report(Diagnostic::ArgumentOutOfRange, text);
  return false;
}

bool CheckRangeWarn(Diagnostics& diag, int32_t& value, int32_t low, int32_t high) {
  if (FitRange(value, low, high)) return true;
  diag.Report(Diagnostic::LeastSignificantBitsUsed);
  return false;
}

bool CheckRegisterRange(Diagnostics& diag, int32_t& value, int32_t low, int32_t high) {
  if (FitRange(value, low, high)) return true;
  diag.Report(Diagnostic::RegisterNotInBank0);
  return false;
}

}  // namespace kesta
