/*
 * Checks the distance between two words and the suggestions built on it. ClosestWords picks the
 * nearest entries of a word list by that distance, and DidYouMean turns such a list into the text
 * of a note.
 */
#include "base/edit_distance.hpp"

#include <gtest/gtest.h>

#include <array>

namespace kesta {
namespace {

TEST(EditDistance, CountsEachKindOfEditOnceAndIgnoresCase) {
  struct Case {
    std::string_view a, b;
    std::size_t distance;
  };
  const Case cases[] = {
      {"RETURN", "return", 0}, {"RETRUN", "RETURN", 1},  // a swap of neighbours is one edit
      {"MOVF", "MOVWF", 1},    {"MOVWFF", "MOVWF", 1},  {"MOVLX", "MOVLW", 1}, {"", "NOP", 3},
      {"GOTO", "", 4},         {"RTEURN", "RETURN", 1}, {"ADDLW", "ANDLW", 1}, {"XORWF", "IORLW", 3},
  };
  for (const Case& c : cases) {
    // Each pair is tried both ways round, since the distance must not depend on which word comes
    // first.
    EXPECT_EQ(EditDistance(c.a, c.b), c.distance) << c.a << " / " << c.b;
    EXPECT_EQ(EditDistance(c.b, c.a), c.distance) << c.b << " / " << c.a;
  }
}

TEST(EditDistance, ClosestWordsKeepsTheNearestAndNothingForShortOrExactWords) {
  constexpr std::array<std::string_view, 6> kWords = {"RETURN", "RETFIE", "RETLW", "MOVWF", "MOVF", "NOP"};
  EXPECT_EQ(ClosestWords("retrun", kWords), std::vector<std::string>{"RETURN"});
  // MOVWF is one swap away and MOVF one deletion, so both tie and are returned in list order.
  EXPECT_EQ(ClosestWords("MOVFW", kWords), (std::vector<std::string>{"MOVWF", "MOVF"}));
  EXPECT_TRUE(ClosestWords("return", kWords).empty());  // the word itself is known
  EXPECT_TRUE(ClosestWords("NO", kWords).empty());      // too short to be a typo of NOP
  EXPECT_TRUE(ClosestWords("COUNTER", kWords).empty());
}

TEST(EditDistance, DidYouMeanNamesUpToFourWords) {
  const std::vector<std::string> words = {"A", "B", "C", "D", "E"};
  EXPECT_EQ(DidYouMean(std::span(words).first(0)), "");
  EXPECT_EQ(DidYouMean(std::span(words).first(1)), "did you mean 'A'?");
  EXPECT_EQ(DidYouMean(std::span(words).first(2)), "did you mean 'A' or 'B'?");
  // The fifth word is dropped, and "or" stands before the last word shown.
  EXPECT_EQ(DidYouMean(words), "did you mean 'A', 'B', 'C' or 'D'?");
}

}  // namespace
}  // namespace kesta
