/*
 * Takes the start time from the environment or the system clock, and splits a time into local
 * fields.
 */
#include "platform/clock.hpp"

#include <cerrno>
#include <cstdlib>

namespace kesta {

std::time_t StartTime() {
  if (const char* epoch = std::getenv("SOURCE_DATE_EPOCH"); epoch && *epoch) {
    char* end = nullptr;
    errno = 0;
    const long long value = std::strtoll(epoch, &end, 10);
    // Trailing text as in "12x", a negative number or an overflow falls back to the clock.
    if (errno == 0 && end && *end == '\0' && value >= 0) return static_cast<std::time_t>(value);
  }
  return std::time(nullptr);
}

std::tm LocalTime(std::time_t when) {
  std::tm result{};
  localtime_r(&when, &result);
  return result;
}

}  // namespace kesta
