/*
 * Exercises two address maps of an assembly. UsedMap keeps one bit per address and reports an
 * address that is marked twice; the RAM map holds which addresses are valid and warns about
 * others. The RAM maximum is passed to each call, and -1 turns its checks off.
 */
#include "processor/memory_maps.hpp"

#include <gtest/gtest.h>

#include "captured_diagnostics.hpp"

namespace kesta {
namespace {

using testing::CapturingAssembly;
using Numbers = std::vector<int>;

TEST(MemoryMapsUsed, SecondMarkReportsTheWordAddress) {
  CapturingAssembly t;
  UsedMap& used = t.a.used;
  used.MarkUsed(0x0A, t.a.diag);
  used.MarkUsed(0x0B, t.a.diag);
  EXPECT_TRUE(t.lines.empty());
  used.MarkUsed(0x0A, t.a.diag);
  used.MarkUsed(0x0B, t.a.diag);
  ASSERT_EQ(t.lines.size(), 2u);
  EXPECT_NE(t.lines[0].find("[118]"), std::string::npos);
  // The marked addresses count bytes while the message shows words: 0x0A and 0x0B both halve to
  // 0005.
  EXPECT_NE(t.lines[0].find("Overwriting previous address contents (0005)"), std::string::npos) << t.lines[0];
  EXPECT_NE(t.lines[1].find("(0005)"), std::string::npos);
  EXPECT_TRUE(used.IsUsed(0x0A));
}

TEST(MemoryMapsUsed, OnlyTheLow16BitsSelectTheBit) {
  CapturingAssembly t;
  UsedMap& used = t.a.used;
  // 0x3FFFE cut to 16 bits is 0xFFFE, so the second mark below hits the same bit.
  used.MarkUsed(0x3FFFE, t.a.diag);
  EXPECT_TRUE(used.IsUsed(0xFFFE));
  EXPECT_FALSE(used.IsUsed(0xFFFF));
  used.MarkUsed(0xFFFE, t.a.diag);
  // The argument is the whole address halved, cut to 16 bits.
  ASSERT_EQ(t.lines.size(), 1u);
  EXPECT_NE(t.lines[0].find("(7FFF)"), std::string::npos) << t.lines[0];
}

TEST(MemoryMapsUsed, WholeByteQueries) {
  UsedMap used;
  // Eight addresses share one map byte, and 0x108 to 0x10F fill exactly one. A query for 0x10C
  // therefore looks at all eight, and 0x207 falls in the same byte as 0x203.
  for (uint32_t a = 0x108; a < 0x110; ++a) used.Set(a);
  used.Set(0x203);

  EXPECT_TRUE(used.ByteAllUsed(0x10C));
  EXPECT_FALSE(used.ByteAllFree(0x10C));
  EXPECT_FALSE(used.ByteAllUsed(0x200));
  EXPECT_FALSE(used.ByteAllFree(0x207));
  EXPECT_TRUE(used.ByteAllFree(0x100));

  // The second argument is a count of addresses: this row runs from 0x100 to 0x13F.
  EXPECT_TRUE(used.AnyUsed(0x100, 64));
  EXPECT_FALSE(used.AnyUsed(0x140, 128));
  EXPECT_TRUE(used.AnyUsed(0x200, 8));
  EXPECT_FALSE(used.AnyUsed(0x208, 64));
  EXPECT_FALSE(used.AnyUsed(0xFFC0, 128));  // a row running past the window stays inside the map

  used.Clear();
  EXPECT_FALSE(used.IsUsed(0x203));
  EXPECT_FALSE(used.AnyUsed(0x100, 128));
}

TEST(MemoryMapsRam, NoChecksWithoutMaximum) {
  CapturingAssembly t;
  t.a.ram.ValidateAll(-1);
  t.a.ram.Invalidate(7);
  // Address 7 was invalidated above, yet stays silent without a maximum.
  for (uint16_t r : {0, 7, 0x1FF, 0xFFFF}) t.a.ram.CheckRamAddress(r, -1, t.a.diag);
  EXPECT_TRUE(t.Take().empty());
}

TEST(MemoryMapsRam, MaximumAndInvalidatedAddresses) {
  CapturingAssembly t;
  constexpr int32_t kMaximum = 0x1FF;
  t.a.ram.ValidateAll(kMaximum);
  t.a.ram.Invalidate(7);
  struct Case {
    uint16_t address;
    bool warns;
  };
  // The maximum itself is still valid; the first address that warns for being too high is 0x200.
  const Case cases[] = {{6, false},    {7, true},     {8, false},    {0x1FF, false},
                        {0x200, true}, {0xFFF, true}, {0xFFFF, true}};
  for (const Case& c : cases) {
    t.a.ram.CheckRamAddress(c.address, kMaximum, t.a.diag);
    EXPECT_EQ(t.Take(), c.warns ? Numbers{219} : Numbers{}) << c.address;
  }
  t.a.ram.Invalidate(0xFFFF);  // beyond the map: ignored, not written
  // Validating again also lifts the earlier mark on address 7.
  t.a.ram.ValidateAll(kMaximum);
  t.a.ram.CheckRamAddress(7, kMaximum, t.a.diag);
  EXPECT_TRUE(t.Take().empty());
}

}  // namespace
}  // namespace kesta
