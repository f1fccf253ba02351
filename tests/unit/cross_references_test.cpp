#include "symbols/cross_references.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <tuple>
#include <vector>

namespace kesta {
namespace {

using Tuple = std::tuple<uint16_t, char, uint32_t>;

Tuple AsTuple(const CrossRefEntry& r) { return {r.file, static_cast<char>(r.mark), r.line}; }

std::vector<Tuple> Read(const CrossReferences& store, const CrossReferences::Chain& chain) {
  std::vector<Tuple> read;
  for (const CrossRefEntry& r : store.Of(chain)) read.push_back(AsTuple(r));
  return read;
}

// Many chains filled in turn from one store, against a plain list per chain: steps of every
// size both ways, other files, extreme lines, and repeats of the line before.
TEST(CrossReferences, ManyInterleavedChainsReadBackInRecordedOrder) {
  constexpr std::size_t kChains = 300;
  std::mt19937 random(7);
  CrossReferences store;
  std::vector<CrossReferences::Chain> chains(kChains);
  std::vector<std::vector<Tuple>> expected(kChains);
  const std::vector<uint32_t> lines = {0,
                                       1,
                                       2,
                                       127,
                                       128,
                                       16383,
                                       16384,
                                       65535,
                                       1000000,
                                       std::numeric_limits<uint32_t>::max() - 1,
                                       std::numeric_limits<uint32_t>::max()};
  for (int step = 0; step < 60000; ++step) {
    const std::size_t chain = random() % kChains;
    CrossRefEntry r;
    r.file = static_cast<uint16_t>(random() % 4 == 0 ? random() % 65536 : random() % 3);
    r.mark = random() % 3 == 0 ? ReferenceMark::Definition : ReferenceMark::Reference;
    r.line = random() % 4 == 0 ? lines[random() % lines.size()] : static_cast<uint32_t>(random() % 5000);
    // Now and then the same line again, which is kept once.
    if (random() % 5 == 0 && !expected[chain].empty()) {
      r.file = std::get<0>(expected[chain].back());
      r.line = std::get<2>(expected[chain].back());
    }
    store.Append(chains[chain], r);
    const bool repeat = !expected[chain].empty() && std::get<0>(expected[chain].back()) == r.file &&
                        std::get<2>(expected[chain].back()) == r.line;
    if (!repeat) expected[chain].push_back(AsTuple(r));
  }
  for (std::size_t chain = 0; chain < kChains; ++chain) EXPECT_EQ(Read(store, chains[chain]), expected[chain]) << chain;
}

TEST(CrossReferences, AChainWithoutReferencesIsEmpty) {
  CrossReferences store;
  const CrossReferences::Chain chain;
  EXPECT_TRUE(store.Of(chain).empty());
  EXPECT_EQ(store.Of(chain).begin(), store.Of(chain).end());
}

// The same line with another mark is still the line before: the first mark stays.
TEST(CrossReferences, ARepeatKeepsTheFirstMark) {
  CrossReferences store;
  CrossReferences::Chain chain;
  store.Append(chain, {3, ReferenceMark::Definition, 10});
  store.Append(chain, {3, ReferenceMark::Reference, 10});
  store.Append(chain, {4, ReferenceMark::Reference, 10});
  store.Append(chain, {3, ReferenceMark::Reference, 10});
  EXPECT_EQ(Read(store, chain), (std::vector<Tuple>{{3, '*', 10}, {4, '.', 10}, {3, '.', 10}}));
}

}  // namespace
}  // namespace kesta
