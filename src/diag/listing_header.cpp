/*
 * Builds the page header line from left to right, padding the source name and page number so that
 * usual lengths keep their columns.
 */
#include "diag/listing_header.hpp"

#include "base/release.hpp"

namespace kesta {
namespace {

// Text already at or over the width is returned whole, so page 100 takes three columns.
std::string RightAligned(std::string text, std::size_t width) {
  if (text.size() < width) text.insert(0, width - text.size(), ' ');
  return text;
}

std::string TwoDigits(int value) {
  std::string digits = std::to_string(value);
  return digits.size() < 2 ? "0" + digits : digits;
}

}  // namespace

std::string PageHeaderLine1(std::string_view sourceName, const std::tm& time, uint16_t page) {
  const auto slash = sourceName.rfind('/');
  const std::string_view baseName = slash == std::string_view::npos ? sourceName : sourceName.substr(slash + 1);

  std::string line{kProductName};
  line += ' ';
  line += PaddedReleaseText();
  line += "  ";
  // Names longer than the 12 columns are shown whole rather than cut.
  line += RightAligned(std::string(baseName), 12);
  line += "   ";
  // tm_mon counts from 0 and tm_year from 1900, hence the two offsets.
  line +=
      std::to_string(time.tm_mon + 1) + "-" + std::to_string(time.tm_mday) + "-" + std::to_string(time.tm_year + 1900);
  line += "  ";
  // Hours stay unpadded: five past nine gives 9:05:00.
  line += std::to_string(time.tm_hour) + ":" + TwoDigits(time.tm_min) + ":" + TwoDigits(time.tm_sec);
  line += "         PAGE ";
  line += RightAligned(std::to_string(page), 2);
  return line;
}

}  // namespace kesta
