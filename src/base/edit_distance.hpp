#pragma once
// How close a mistyped word is to the words that were meant: for "did you mean" hints.
#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

// Insertions, deletions, substitutions and swaps of two neighbours needed to turn one word into
// the other, letter case ignored.
std::size_t EditDistance(std::string_view a, std::string_view b);

// The candidates nearest to word, in their given order: those within maxDistance edits and no
// more edits than a third of the word's length (so a short word is not "close" to everything).
// Empty when the word is itself a candidate or nothing is close.
std::vector<std::string> ClosestWords(std::string_view word, std::span<const std::string_view> candidates,
                                      std::size_t maxDistance = 2);

// "did you mean 'A', 'B' or 'C'?" for up to four of the words; empty when there are none.
std::string DidYouMean(std::span<const std::string> words);

}  // namespace kesta
