/*
 * Scores how far a typed word lies from known words and phrases the nearest ones as a question.
 * ClosestWords calls EditDistance for the candidates and keeps those tied at the smallest
 * distance; DidYouMean joins such a list into one text.
 */
#include "base/edit_distance.hpp"

#include <algorithm>

#include "base/text_helpers.hpp"

namespace kesta {

std::size_t EditDistance(std::string_view a, std::string_view b) {
  // Three rows of the table suffice: a swap looks two rows back.
  std::vector<std::size_t> before(b.size() + 1), previous(b.size() + 1), current(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) previous[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    current[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const bool same = ToUpper(a[i - 1]) == ToUpper(b[j - 1]);
      current[j] = std::min({previous[j] + 1, current[j - 1] + 1, previous[j - 1] + (same ? 0 : 1)});
      // Turning "ab" into "ba" takes 1 here, before[0] + 1, where two substitutions would cost 2.
      if (i > 1 && j > 1 && ToUpper(a[i - 1]) == ToUpper(b[j - 2]) && ToUpper(a[i - 2]) == ToUpper(b[j - 1]))
        current[j] = std::min(current[j], before[j - 2] + 1);
    }
    // After both swaps, before holds row i - 1 and previous row i; current holds a stale row that
    // the next round overwrites.
    std::swap(before, previous);
    std::swap(previous, current);
  }
  return previous[b.size()];
}

std::vector<std::string> ClosestWords(std::string_view word, std::span<const std::string_view> candidates,
                                      std::size_t maxDistance) {
  // A word of five letters allows one edit; below three letters the limit is 0, so nothing can be
  // suggested.
  const std::size_t limit = std::min(maxDistance, word.size() / 3);
  std::size_t best = limit;
  std::vector<std::string> closest;
  for (const std::string_view candidate : candidates) {
    const std::size_t distance = EditDistance(word, candidate);
    if (distance == 0) return {};
    if (distance > best) continue;
    if (distance < best) closest.clear();
    best = distance;
    if (std::find(closest.begin(), closest.end(), candidate) == closest.end()) closest.emplace_back(candidate);
  }
  return closest;
}

std::string DidYouMean(std::span<const std::string> words) {
  constexpr std::size_t kMaxShown = 4;
  if (words.empty()) return {};
  const std::size_t shown = std::min(words.size(), kMaxShown);
  std::string text = "did you mean ";
  for (std::size_t i = 0; i < shown; ++i) {
    if (i > 0) text += i + 1 < shown ? ", " : " or ";
    text += '\'' + words[i] + '\'';
  }
  text += '?';
  return text;
}

}  // namespace kesta
