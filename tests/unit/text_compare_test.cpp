#include <gtest/gtest.h>

#include <array>
#include <string_view>

#include "base/text_helpers.hpp"

namespace kesta {
namespace {

int Sign(int value) { return (value > 0) - (value < 0); }

// The table searches rely on this ordering matching that of the upper-cased copy exactly,
// bytes above 0x7F included.
TEST(TextCompareUpperCase, OrdersAsTheUpperCasedCopyWould) {
  struct Case {
    std::string_view text;
    std::string_view key;
    int expected;
  };
  constexpr std::array<Case, 9> kCases{{
      {"movlw", "MOVLW", 0},
      {"MovWF", "MOVLW", 1},
      {"addwf", "ADDWFC", -1},
      {"addwfc", "ADDWF", 1},
      {"", "", 0},
      {"", "A", -1},
      {"\xE9z", "Z", 1},
      {"z", "\xE9", -1},
      {"#define", "#DEFINE", 0},
  }};
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(Sign(CompareUpperCase(c.text, c.key)), c.expected);
    EXPECT_EQ(Sign(UpperCase(c.text).compare(c.key)), c.expected);
  }
}

}  // namespace
}  // namespace kesta
