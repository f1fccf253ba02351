#pragma once
// The object module's time stamp: a day count from the local date and time, shifted by an
// offset in hours taken from the TZ variable (5 hours when it gives none).
#include <cstdint>
#include <ctime>
#include <optional>
#include <string_view>

namespace kesta {

struct ZoneOffset {
  int32_t hours = 0;
  bool summerTimeName = false;
};

// Parses a TZ value such as "EST5EDT" or "CET-1"; empty when the value is not usable.
std::optional<ZoneOffset> ParseTimeZone(std::string_view value);

// Seconds since 1970 of the local time, plus the offset TZ gives, or 5 hours without one.
uint32_t ObjectTimeStamp(const std::tm& local, std::string_view timeZone);

}  // namespace kesta
