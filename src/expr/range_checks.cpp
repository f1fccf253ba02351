#include "expr/range_checks.hpp"

#include <string>

#include "driver/assembly.hpp"
#include "expr/number_words.hpp"

namespace kesta {

bool FitRange(int32_t& value, int32_t low, int32_t high) {
  if (low <= value && value <= high) return true;
  // 64 bits: the mask may have to pass 0x7FFFFFFF without wrapping.
  int64_t mask = 1;
  while (mask < high) mask = mask * 2 + 1;
  value = static_cast<int32_t>(static_cast<uint32_t>(value) & static_cast<uint32_t>(mask));
  return false;
}

bool CheckRangeError(Assembly& a, int32_t& value, int32_t low, int32_t high) {
  const int32_t original = value;
  if (FitRange(value, low, high)) return true;
  const Radix radix = a.state.radix;
  std::string text = FormatInRadix(original, radix);
  text += " not between ";
  text += FormatInRadix(low, radix);
  text += " and ";
  text += FormatInRadix(high, radix);
  a.diag.Report(Diagnostic::ArgumentOutOfRange, text);
  return false;
}

bool CheckRangeWarn(Assembly& a, int32_t& value, int32_t low, int32_t high) {
  if (FitRange(value, low, high)) return true;
  a.diag.Report(Diagnostic::LeastSignificantBitsUsed);
  return false;
}

bool CheckRegisterRange(Assembly& a, int32_t& value, int32_t low, int32_t high) {
  if (FitRange(value, low, high)) return true;
  a.diag.Report(Diagnostic::RegisterNotInBank0);
  return false;
}

}  // namespace kesta
