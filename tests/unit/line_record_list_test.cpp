#include "diag/line_record_list.hpp"

#include <gtest/gtest.h>

#include <vector>

namespace kesta {
namespace {

std::vector<LineRecord> RecordsOf(const LineRecordList& list) { return {list.begin(), list.end()}; }

// Each record steps from the one before it in a way that packs into a byte or one that
// does not, so both readings and the changes between them are seen.
TEST(LineRecordList, GivesBackEveryRecordInOrder) {
  const std::vector<LineRecord> records = {
      {0, 0x00, 0, 0},            // the same as the start
      {0, 0xFF, 0, 6},            // flags without a short form
      {0, 0x90, 1, 6},            // next line, same address
      {0, 0x80, 1, 21},           // the largest address step that packs
      {0, 0x10, 1, 37},           // one more than that
      {0, 0x12, 3, 37},           // a line skipped
      {0, 0x02, 2, 37},           // a line back
      {0, 0x80, 2, 30},           // an address back
      {1, 0x80, 2, 30},           // another file
      {1, 0x90, 0xFFFF, 0xFFFE},  // from here both fields wrap at 16 bits,
      {1, 0x90, 0, 0x0003},       // and still pack
      {1, 0x82, 1, 0x0005},
  };
  LineRecordList list;
  for (const LineRecord& record : records) list.Add(record);
  EXPECT_EQ(list.Size(), records.size());
  EXPECT_EQ(RecordsOf(list), records);
  // Walked again, from the start.
  EXPECT_EQ(RecordsOf(list), records);
}

TEST(LineRecordList, ClearedListStartsAfresh) {
  LineRecordList list;
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.begin(), list.end());
  list.Add({2, 0x90, 500, 0x100});
  list.Clear();
  EXPECT_TRUE(list.Empty());
  EXPECT_EQ(list.begin(), list.end());
  // One step from the record before the clear: read back as it was given, not as a step.
  const std::vector<LineRecord> after = {{2, 0x90, 501, 0x102}, {0, 0x00, 0, 0}};
  for (const LineRecord& record : after) list.Add(record);
  EXPECT_EQ(RecordsOf(list), after);
}

}  // namespace
}  // namespace kesta
