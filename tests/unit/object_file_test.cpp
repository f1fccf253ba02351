// Object modules assembled in-process and read back field by field.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <string>

#include "image/object_time_stamp.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

// Reads little-endian fields at absolute file offsets. The bytes go through at(), so a field past
// the end of a short module throws instead of yielding garbage.
struct Bytes {
  std::string data;
  uint32_t U8(std::size_t at) const { return static_cast<uint8_t>(data.at(at)); }
  uint32_t U16(std::size_t at) const { return U8(at) | U8(at + 1) << 8; }
  uint32_t U32(std::size_t at) const { return U16(at) | U16(at + 2) << 16; }
  // Stops at the first NUL, so it fits an inline name only when a zero byte follows it inside its
  // field. For ".code" and ".udata" the padding supplies that zero.
  std::string Name(std::size_t at) const { return std::string(data.c_str() + at); }
};

class ObjectModule : public ::testing::Test {
 protected:
  // Fixes the clock at 2000-01-01 00:00:00 UTC and the zone text, so the header's time stamp can
  // be compared with a constant. tzset() makes the C library take up the new TZ.
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "946684800", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }

  // Each call builds a new harness, so the outputs of an earlier source in the same test are gone.
  // Module() and ModuleWritten() dereference run_ and need an Assemble() before them.
  int Assemble(const std::string& source) {
    run_ = std::make_unique<testing::AssemblyHarness>();
    return run_->AssembleSource(source, {"/o", "/q", "/l-", "/e-"}).exitCode;
  }
  bool ModuleWritten() const { return run_->outputs().object.has_value(); }
  Bytes Module() const { return Bytes{run_->outputs().object.value_or("")}; }
  static std::string Source() { return std::string(testing::AssemblyHarness::kSource); }

  std::unique_ptr<testing::AssemblyHarness> run_;
};

TEST_F(ObjectModule, CodeDataExternalAndGlobalLayout) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n"
                     "        EXTERN  helper\n"
                     "        GLOBAL  start\n"
                     "        CODE\n"
                     "start   call    helper\n"
                     "        movlw   LOW table\n"
                     "        goto    start + 1\n"
                     "table   equ     5\n"
                     "        UDATA\n"
                     "count   res     2\n"
                     "        END\n"),
            0);
  const Bytes o = Module();
  const std::string sourceName = Source();
  // 194 is 20 + 16 bytes of headers, 2 section headers of 40, 6 bytes of code, 2 relocations of 12
  // and 3 line entries of 16. Ten symbol entries of 18 bytes follow, then the string table: a
  // 4-byte size and the source name with its NUL. The offsets checked below depend on this exact
  // order.
  ASSERT_EQ(o.data.size(), 194 + 10 * 18 + 4 + sourceName.size() + 1);
  // File header and optional header.
  EXPECT_EQ(o.U16(0), 0x1234u);
  EXPECT_EQ(o.U16(2), 2u);
  EXPECT_EQ(o.U32(4), 946684800u + 5 * 3600);  // "UTC" is no usable TZ text: the 5 hours stay
  EXPECT_EQ(o.U32(8), 194u);
  EXPECT_EQ(o.U32(12), 10u);
  EXPECT_EQ(o.U16(16), 16u);
  EXPECT_EQ(o.U16(18), 0u);
  EXPECT_EQ(o.U16(20), 0x5678u);
  EXPECT_EQ(o.U16(22), 1u);
  EXPECT_EQ(o.U32(24), 0x2051u);
  EXPECT_EQ(o.U32(28), 14u);
  EXPECT_EQ(o.U32(32), 8u);
  // .code: 3 words, data at 116, relocations at 122, line numbers at 146.
  EXPECT_EQ(o.Name(36), ".code");
  EXPECT_EQ(o.U32(44), 0u);
  EXPECT_EQ(o.U32(52), 6u);
  EXPECT_EQ(o.U32(56), 116u);
  EXPECT_EQ(o.U32(60), 122u);
  EXPECT_EQ(o.U32(64), 146u);
  EXPECT_EQ(o.U16(68), 2u);
  EXPECT_EQ(o.U16(70), 3u);
  EXPECT_EQ(o.U32(72), 0x20u);
  // .udata: two addresses, no raw data.
  EXPECT_EQ(o.Name(76), ".udata");
  // The second section header starts at 36 + 40 = 76, so its size field is at 76 + 16 and its raw
  // data offset at 76 + 20.
  EXPECT_EQ(o.U32(92), 2u);
  EXPECT_EQ(o.U32(96), 0u);
  EXPECT_EQ(o.U32(112), 0x80u);
  // Raw data: the relocated words carry 0, the constant operand its value.
  EXPECT_EQ(o.U16(116), 0x2000u);
  // table is defined after its use, yet its value 5 is folded into the word: an EQU constant needs
  // no relocation.
  EXPECT_EQ(o.U16(118), 0x3005u);
  EXPECT_EQ(o.U16(120), 0x2800u);
  // Relocations: the call to entry 2 (helper), the goto to entry 5 (start) plus 1.
  EXPECT_EQ(o.U32(122), 0u);
  EXPECT_EQ(o.U32(126), 2u);
  EXPECT_EQ(o.U16(130), 0u);
  // The last field is the relocation kind. The call and the goto differ in it, 1 against 2,
  // although both refer to a program address.
  EXPECT_EQ(o.U16(132), 1u);
  EXPECT_EQ(o.U32(134), 4u);
  EXPECT_EQ(o.U32(138), 5u);
  EXPECT_EQ(o.U16(142), 1u);
  EXPECT_EQ(o.U16(144), 2u);
  // Line numbers: file entry 0, source lines 5 to 7 at word addresses 0 to 2.
  for (uint32_t i = 0; i < 3; ++i) {
    const std::size_t at = 146 + 16 * i;
    EXPECT_EQ(o.U32(at), 0u);
    EXPECT_EQ(o.U16(at + 4), 5 + i);
    EXPECT_EQ(o.U32(at + 6), i);
  }
  // Symbols: .file + aux, helper, .code + aux, start, .udata + aux, count, .eof.
  const auto entry = [&](std::size_t n) { return std::size_t{194} + 18 * n; };
  EXPECT_EQ(o.Name(entry(0)), ".file");
  // 0xFFFE is -2 as a signed 16-bit section number. Ordinary sections count from 1, and 0 marks
  // helper as defined in no section of this module.
  EXPECT_EQ(o.U16(entry(0) + 12), 0xFFFEu);
  EXPECT_EQ(o.U8(entry(0) + 16), 103u);
  EXPECT_EQ(o.U8(entry(0) + 17), 1u);
  // The auxiliary entry holds no name itself but the string table offset of the source name.
  EXPECT_EQ(o.U32(entry(1)), 4u);
  EXPECT_EQ(o.Name(entry(2)), "helper");
  EXPECT_EQ(o.U16(entry(2) + 12), 0u);
  EXPECT_EQ(o.U8(entry(2) + 16), 2u);
  EXPECT_EQ(o.Name(entry(3)), ".code");
  EXPECT_EQ(o.U16(entry(3) + 12), 1u);
  EXPECT_EQ(o.U8(entry(3) + 16), 109u);
  EXPECT_EQ(o.U32(entry(4)), 6u);  // final size, relocation and line counts
  EXPECT_EQ(o.U16(entry(4) + 4), 2u);
  EXPECT_EQ(o.U16(entry(4) + 6), 3u);
  EXPECT_EQ(o.Name(entry(5)), "start");
  EXPECT_EQ(o.U8(entry(5) + 16), 2u);  // GLOBAL turned class 6 into 2
  EXPECT_EQ(o.Name(entry(6)), ".udata");
  EXPECT_EQ(o.U32(entry(7)), 2u);
  EXPECT_EQ(o.Name(entry(8)), "count");
  EXPECT_EQ(o.U16(entry(8) + 12), 2u);
  EXPECT_EQ(o.U8(entry(8) + 16), 3u);
  EXPECT_EQ(o.Name(entry(9)), ".eof");
  EXPECT_EQ(o.U8(entry(9) + 16), 107u);
  // String table: its size, then the main source's name at offset 4.
  EXPECT_EQ(o.U32(entry(10)), 4u + o.data.size() - entry(10) - 4);
  EXPECT_EQ(o.Name(entry(10) + 4), sourceName);
}

TEST_F(ObjectModule, WithoutSectionsOnlyTheFileEntries) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\n        END\n"), 0);
  const Bytes o = Module();
  EXPECT_EQ(o.U16(2), 0u);
  // With no section headers or data the symbol table follows the 36 header bytes directly. Its 3
  // entries are .file, its auxiliary and .eof, which puts .eof two entries of 18 bytes further on.
  EXPECT_EQ(o.U32(8), 36u);
  EXPECT_EQ(o.U32(12), 3u);
  EXPECT_EQ(o.Name(36 + 36), ".eof");
}

TEST_F(ObjectModule, LongSectionNameGoesToTheStringTable) {
  ASSERT_EQ(Assemble("        PROCESSOR 62E16\nsection1 CODE\n        nop\n        END\n"), 0);
  const Bytes o = Module();
  // Four zero bytes at the start of the name field mean that the next four hold a string table
  // offset. "section1" has exactly 8 characters and would leave no room for a NUL in the field, so
  // it already takes this form.
  EXPECT_EQ(o.U32(36), 0u);
  const uint32_t nameOffset = o.U32(40);
  const std::size_t strings = o.U32(8) + 18 * o.U32(12);
  EXPECT_EQ(o.Name(strings + nameOffset), "section1");
  EXPECT_EQ(o.Name(strings + 4), Source());
}

TEST_F(ObjectModule, FailedAssemblyLeavesNoModule) {
  // The second source adds two relocatable addresses, which one relocation cannot express. The
  // third returns to section x after y was opened.
  for (const char* source : {"        PROCESSOR 62E16\nearly   nop\n        END\n",  // label outside a section
                             "        PROCESSOR 62E16\n        CODE\n        goto a + b\na nop\nb nop\n        END\n",
                             "        PROCESSOR 62E16\nx CODE\n        nop\ny CODE\nx CODE\n        END\n"}) {
    SCOPED_TRACE(source);
    EXPECT_EQ(Assemble(source), 1);
    EXPECT_FALSE(ModuleWritten());
  }
}

// The header counts of a section are 16 bits: past them the module must not turn corrupt.
TEST_F(ObjectModule, SectionCountsBeyondSixteenBits) {
  // Even when halved to words, 0x20002 is 0x10001, more than a 16-bit count can hold.
  ASSERT_EQ(Assemble("        PROCESSOR 77QXX\n        CODE\n        FILL 0, 0x20002\n        END\n"), 0);
  const Bytes o = Module();
  EXPECT_EQ(o.U16(36 + 34), 0xFFFFu);
  // The line entries end where the symbol table starts, so the distance shows that exactly as many
  // 16-byte entries were written as the capped count says.
  EXPECT_EQ(o.U32(8) - o.U32(36 + 28), 0xFFFFu * 16);

  std::string source = "        PROCESSOR 77QXX\n        EXTERN ext\n        CODE\n";
  std::string line = "        DW ext";
  for (int i = 1; i < 32; ++i) line += ",ext";
  // 2049 lines of 32 references make 65568 relocations, just over 65535. Line entries past the
  // limit can be dropped, but code without some of its relocations would link wrongly, so here the
  // assembly fails.
  for (int i = 0; i < 0x10000 / 32 + 1; ++i) source += line + "\n";
  EXPECT_EQ(Assemble(source + "        END\n"), 1);
  EXPECT_FALSE(ModuleWritten());
}

// The stamp is the local time in t plus the zone's hours, counted in seconds from 1970. The 31st
// of January is 30 full days after the 1st, and 1 March 2000 is 31 + 29 = 60.
TEST(ObjectTimeStamp, DayCountLeapDaysAndZones) {
  std::tm t{};
  t.tm_year = 100;  // 2000
  t.tm_mon = 0;
  t.tm_mday = 31;
  EXPECT_EQ(ObjectTimeStamp(t, ""), 946684800u + 30 * 86400 + 5 * 3600);
  t.tm_mon = 2;  // 1 March 2000: January, February and the leap day
  t.tm_mday = 1;
  EXPECT_EQ(ObjectTimeStamp(t, "GMT0"), 946684800u + 60 * 86400);
  EXPECT_EQ(ObjectTimeStamp(t, "cet-1"), 946684800u + 60 * 86400 - 3600);
  // Summer time takes one hour off the offset when the text names a summer zone: 5 - 1 = 4. With
  // the unusable "EST5ED" the flag changes nothing and the full 5 hours remain.
  t.tm_isdst = 1;
  EXPECT_EQ(ObjectTimeStamp(t, "EST5EDT"), 946684800u + 60 * 86400 + 4 * 3600);
  EXPECT_EQ(ObjectTimeStamp(t, "EST5ED"), 946684800u + 60 * 86400 + 5 * 3600);  // not usable: default
}

// A usable text is three letters, a signed hour count and optionally three more letters. The
// refused ones lack the hours, start with a digit, have a letter where the hours belong or end in
// four letters.
TEST(ObjectTimeStamp, ZoneTexts) {
  struct Case {
    const char* text;
    bool valid;
    int32_t hours;
    bool summer;
  };
  for (const Case c : {Case{"EST5EDT", true, 5, true}, Case{"PST+8", true, 8, false}, Case{"XYZ-10", true, -10, false},
                       Case{"UTC", false, 0, false}, Case{"1BC5", false, 0, false}, Case{"ABCX", false, 0, false},
                       Case{"ABC12DEFG", false, 0, false}}) {
    SCOPED_TRACE(c.text);
    const auto zone = ParseTimeZone(c.text);
    // Compared before zone is dereferenced: a wrongly refused text stops the test here, and the
    // expected refusals leave through the continue.
    ASSERT_EQ(zone.has_value(), c.valid);
    if (!zone) continue;
    EXPECT_EQ(zone->hours, c.hours);
    EXPECT_EQ(zone->summerTimeName, c.summer);
  }
}

}  // namespace
}  // namespace kesta
