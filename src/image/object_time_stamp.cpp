/*
 * Turns a broken-down local time and the text of a TZ value into the 32-bit time stamp of an
 * object module. ObjectTimeStamp counts the days and seconds itself and asks ParseTimeZone for the
 * hours to add, keeping the default when the text is empty or cannot be used.
 */
#include "image/object_time_stamp.hpp"

#include <array>
#include <charconv>
#include <string>

#include "base/text_helpers.hpp"

namespace kesta {
namespace {

constexpr int32_t kDefaultOffsetHours = 5;
constexpr int32_t kSecondsPerHour = 3600;
constexpr std::array<uint16_t, 12> kMonthDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
constexpr std::string_view kPrefix = "TZ=";

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }
bool IsLetter(char c) { return c >= 'A' && c <= 'Z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

std::optional<ZoneOffset> ParseTimeZone(std::string_view value) {
  // With the prefix in front, the zone name takes positions 3 to 5 and the hours start at 6.
  // Upper-casing comes first because IsLetter accepts capitals only.
  const std::string text = UpperCase(std::string(kPrefix) + std::string(value));
  const std::size_t n = text.size();
  if (n < 7 || !IsLetter(text[3]) || !IsLetter(text[4]) || !IsLetter(text[5])) return std::nullopt;
  std::size_t p = 6;
  if (text[p] == '+' || text[p] == '-') ++p;
  std::size_t end = 6;  // one past the last character of the hours
  if (p < n) {
    if (!IsDigit(text[p])) return std::nullopt;
    end = ++p;
    if (p < n && IsDigit(text[p])) end = ++p;
  }
  ZoneOffset zone;
  if (p < n) {
    // What follows the one or two digits must be exactly three letters, so a third digit or a
    // longer tail refuses the value.
    if (n - p != 3 || !IsLetter(text[p]) || !IsLetter(text[p + 1]) || !IsLetter(text[p + 2])) return std::nullopt;
    zone.summerTimeName = true;
  }
  std::string_view hours(text.data() + 6, end - 6);
  // from_chars accepts a minus sign but not a plus, so the plus is removed first.
  if (hours.starts_with('+')) hours.remove_prefix(1);
  int32_t parsed = 0;
  if (std::from_chars(hours.data(), hours.data() + hours.size(), parsed).ec == std::errc{}) zone.hours = parsed;
  return zone;
}

uint32_t ObjectTimeStamp(const std::tm& local, std::string_view timeZone) {
  int32_t offset = kDefaultOffsetHours * kSecondsPerHour;
  if (!timeZone.empty()) {
    if (const std::optional<ZoneOffset> zone = ParseTimeZone(timeZone)) {
      // A zone with a summer-time name is an hour nearer to universal time while summer time is on.
      const int32_t summer = zone->summerTimeName && local.tm_isdst > 0 ? 1 : 0;
      // "EST5EDT" gives 5 * 3600 = 18000 seconds, or 14400 while summer time is on.
      offset = (zone->hours - summer) * kSecondsPerHour;
    }
  }
  const int year = local.tm_year + 1900;
  const int month = local.tm_mon + 1;
  uint32_t days = static_cast<uint16_t>((year - 1970) * 365);
  for (int y = 1970; y < year; ++y) days += IsLeapYear(y) ? 1 : 0;
  for (int m = 1; m < month && m <= 12; ++m) days += kMonthDays[static_cast<std::size_t>(m - 1)];
  // The month table gives February 28 days, so a leap year adds its extra day from March on. For 1
  // March 2024 the count is 19710 + 13 + 59 + 1 = 19783 days.
  if (month > 2 && IsLeapYear(year)) ++days;
  days += static_cast<uint32_t>(local.tm_mday - 1);
  const uint32_t seconds =
      ((days * 24 + static_cast<uint32_t>(local.tm_hour)) * 60 + static_cast<uint32_t>(local.tm_min)) * 60 +
      static_cast<uint32_t>(local.tm_sec);
  // A negative offset still subtracts, because unsigned addition wraps: "CET-1" takes 3600 seconds
  // off.
  return seconds + static_cast<uint32_t>(offset);
}

}  // namespace kesta
