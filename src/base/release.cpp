/*
 * Builds the release strings from the header's constants.
 */
#include "base/release.hpp"

#include <algorithm>

namespace kesta {

std::string VersionText() {
  std::string text{kProductName};
  text += ' ';
  text += kReleaseText;
  return text;
}

std::string PaddedReleaseText() {
  std::string text{kReleaseText.substr(0, kReleaseColumns)};
  text.resize(kReleaseColumns, ' ');
  return text;
}

std::string BannerText() {
  constexpr std::string_view kNotice = "Two-pass assembler for 8-bit microcontrollers";
  constexpr std::size_t kColumns = 80;
  constexpr std::size_t kMostBlanks = 31;
  const std::string left = VersionText();
  const std::size_t used = left.size() + kNotice.size();
  // "KESTA 1.0" and the notice take 9 + 45 columns, leaving 26 blanks. Comparing before
  // subtracting keeps the unsigned difference from wrapping when the texts are too long.
  const std::size_t blanks = used < kColumns ? std::min(kColumns - used, kMostBlanks) : 0;
  return left + std::string(blanks, ' ') + std::string(kNotice);
}

}  // namespace kesta
