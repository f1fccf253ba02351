#include <gtest/gtest.h>

#include "source/source_reader.hpp"
#include "source/text_helpers.hpp"

namespace kesta {
namespace {

TEST(SourceText, CommentPosition) {
  struct Case {
    std::string_view text;
    std::size_t expected;
  };
  const Case cases[] = {
      {"  nop ; x", 6},
      {"  nop", 5},
      {"  dt \"a;b\" ; c", 11},
      {"  movlw ';' ; it's", 12},
      {"  dt \"a\\\";b\" ;", 13},   // escaped quote keeps the string open
      {"  dt \"a\\\\\";b", 10},     // doubled backslash does not escape
      {"  dt 'unterminated ; x", 22},
      {"; only", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(CommentPosition(c.text), c.expected) << c.text;
}

TEST(SourceText, TabExpansion) {
  EXPECT_EQ(ExpandTabs("\tnop", 8), "        nop");
  EXPECT_EQ(ExpandTabs("ab\tc", 8), "ab      c");
  EXPECT_EQ(ExpandTabs("a\tb\tc", 4), "a   b   c");
  EXPECT_EQ(ExpandTabs(std::string(300, 'x'), 8).size(), 200u);
  EXPECT_EQ(ExpandTabs(std::string(199, 'x') + "\tyy", 8).size(), 200u);
}

}  // namespace
}  // namespace kesta
