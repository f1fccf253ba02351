/*
 * Compares hex records, dump lines, format names and output files with literal expected text. The
 * record and dump tests build a sparse byte map, wrap it in a FakeImage with a chain of pages, and
 * drain a HexLineSource over it through Lines. The image keeps a current page that reading moves
 * forward, so Lines rewinds it first, which lets one image serve several formats. The file tests
 * hand the same kind of image to WriteHexLines and check the names and bytes that end up in a
 * MemoryFileSystem.
 */
#include "output/hex_writer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <vector>

#include "base/program_end.hpp"
#include "platform/disk_file_system.hpp"
#include "platform/memory_file_system.hpp"

namespace kesta {
namespace {

// An image given as used bytes by 32-bit address, read back with the writer's interface; the
// pages come in the order given (the image's chain order).
class FakeImage : public ImageReadBack {
 public:
  // The chain needs at least one page, because PageNumber and Base index it unchecked. Bytes on a
  // page that the chain leaves out are not seen by the reader.
  FakeImage(std::map<uint32_t, uint8_t> bytes, std::vector<uint16_t> chain)
      : bytes_(std::move(bytes)), chain_(std::move(chain)) {}

  void Restart() override { page_ = 0; }
  uint16_t PageNumber() const override { return chain_[page_]; }
  // Looks up the first used byte at or after the block's start, so a single used byte anywhere in
  // the 512 makes the block stored. Block 2 covers page offsets 0x400 to 0x5FF.
  bool BlockStored(uint8_t block) const override {
    const uint32_t start = Base() + block * 512u;
    const auto it = bytes_.lower_bound(start);
    return it != bytes_.end() && it->first < start + 512;
  }
  // Gaps read as 0, the same as a stored zero; only NextUsedRun tells the two apart byte by byte.
  void ReadBlock(uint8_t block, std::span<uint8_t, 512> out) override {
    for (uint32_t i = 0; i < 512; ++i) {
      const auto it = bytes_.find(Base() + block * 512u + i);
      out[i] = it == bytes_.end() ? 0 : it->second;
    }
  }
  // The offsets s, n, first and last all count from g, and s must not be greater than n. With
  // bytes 0, 1, 4 and 5 used, g 0 and n 16, a search from 0 gives 0 to 1, one from 2 gives 4 to 5,
  // and one from 6 returns false.
  bool NextUsedRun(uint16_t g, uint16_t n, uint16_t s, uint16_t& first, uint16_t& last) override {
    uint32_t offset = s;
    while (offset < n && !Used(g + offset)) ++offset;
    // With no used byte left, both results still get a value, the last offset of the group: 15
    // when n is 16.
    if (offset == n) {
      first = last = static_cast<uint16_t>(n - 1);
      return false;
    }
    first = static_cast<uint16_t>(offset);
    while (offset + 1 < n && Used(g + offset + 1)) ++offset;
    // The end is inclusive, so a one-byte run has first equal to last.
    last = static_cast<uint16_t>(offset);
    return true;
  }
  // At the end of the chain the current page stays the last one, so PageNumber remains valid after
  // a false return.
  bool NextPage() override {
    if (page_ + 1 >= chain_.size()) return false;
    ++page_;
    return true;
  }

 private:
  // The page number is the upper half of the address: page 0x30 starts at 0x300000.
  uint32_t Base() const { return static_cast<uint32_t>(chain_[page_]) << 16; }
  bool Used(uint32_t pageOffset) const { return bytes_.count(Base() + pageOffset) != 0; }

  std::map<uint32_t, uint8_t> bytes_;
  std::vector<uint16_t> chain_;
  std::size_t page_ = 0;
};

// Words stored low byte first at word addresses, as the word-addressed cores store them.
std::map<uint32_t, uint8_t> Words(uint32_t firstWord, std::vector<uint16_t> words) {
  std::map<uint32_t, uint8_t> bytes;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // A word address is half its byte address, so 0x3FFF at word 2 becomes 0xFF at byte 4 and 0x3F
    // at byte 5.
    bytes[(firstWord + i) * 2] = static_cast<uint8_t>(words[i]);
    bytes[(firstWord + i) * 2 + 1] = static_cast<uint8_t>(words[i] >> 8);
  }
  return bytes;
}

std::vector<std::string> Lines(HexFormat format, FakeImage& image, const HexHeaderInfo& header = {}) {
  image.Restart();
  HexLineSource source(format, image, header);
  std::vector<std::string> lines;
  std::string line;
  while (source.Next(line)) lines.push_back(line);
  return lines;
}

TEST(HexWriterRecords, OneWordInEveryIntelFormat) {
  FakeImage image(Words(0, {0x3FFF}), {0});
  // The checksum brings the byte sum of a record to 0 modulo 256: 02 + FF + 3F is 0x140, so the
  // last byte is C0.
  EXPECT_EQ(Lines(HexFormat::Inhx8m, image), (std::vector<std::string>{":02000000FF3FC0", ":00000001FF"}));
  EXPECT_EQ(Lines(HexFormat::Inhx32, image),
            (std::vector<std::string>{":020000040000FA", ":02000000FF3FC0", ":00000001FF"}));
  EXPECT_EQ(Lines(HexFormat::Inhx16, image), (std::vector<std::string>{":010000003FFFC1", ":00000001FF"}));
  // The split pair puts the low byte of the word in one output and the high byte in the other,
  // each record counting one byte.
  EXPECT_EQ(Lines(HexFormat::Inhx8s, image), (std::vector<std::string>{":01000000FF00", ":00000001FF"}));
  EXPECT_EQ(Lines(HexFormat::Inhx8sHigh, image), (std::vector<std::string>{":010000003FC0", ":00000001FF"}));
}

TEST(HexWriterRecords, GroupsSplitRunsAndRunsSplitRecords) {
  FakeImage twenty(Words(0, std::vector<uint16_t>(10, 0x3FFF)), {0});
  // Twenty bytes pass the 16-byte group, so the last four go into a second record at address 0x10.
  EXPECT_EQ(Lines(HexFormat::Inhx8m, twenty), (std::vector<std::string>{
                                                  ":10000000FF3FFF3FFF3FFF3FFF3FFF3FFF3FFF3F00",
                                                  ":04001000FF3FFF3F70",
                                                  ":00000001FF",
                                              }));
  // Words 0 and 2 leave bytes 2 and 3 unused. The gap ends the first record, and the second starts
  // at byte 4 instead of filling the gap with zeros.
  std::map<uint32_t, uint8_t> apart = Words(0, {0x3FFF});
  apart.merge(Words(2, {0x3FFF}));
  FakeImage twoRuns(apart, {0});
  EXPECT_EQ(Lines(HexFormat::Inhx8m, twoRuns),
            (std::vector<std::string>{":02000000FF3FC0", ":02000400FF3FBC", ":00000001FF"}));
  // Word-wide records count words and address them by word.
  EXPECT_EQ(Lines(HexFormat::Inhx16, twenty), (std::vector<std::string>{
                                                  ":080000003FFF3FFF3FFF3FFF3FFF3FFF3FFF3FFF08",
                                                  ":020008003FFF3FFF7A",
                                                  ":00000001FF",
                                              }));
  // The split pair has 32-byte groups: one record for all ten words.
  EXPECT_EQ(Lines(HexFormat::Inhx8s, twenty)[0], ":0A000000FFFFFFFFFFFFFFFFFFFF00");
}

TEST(HexWriterRecords, ExtendedAddressRecordBeforeEachPage) {
  std::map<uint32_t, uint8_t> bytes = Words(0, {0x1234});
  // Byte 0x300010 lies on page 0x30 at offset 0x0010: the page goes into the type 04 record and
  // the offset into the data record after it.
  bytes[0x300010] = 0xAB;
  FakeImage image(bytes, {0, 0x30});
  EXPECT_EQ(Lines(HexFormat::Inhx32, image), (std::vector<std::string>{
                                                 ":020000040000FA",
                                                 ":020000003412B8",
                                                 ":020000040030CA",
                                                 ":01001000AB44",
                                                 ":00000001FF",
                                             }));
}

TEST(HexWriterRecords, SplitAndWordFormatsUseWordAddressesOfPageOne) {
  // Word 0x8000 lies at byte 0x10000, the start of page 1.
  FakeImage image(Words(0x8000, {0x0102}), {0, 1});
  // Page 0 is in the chain but has no bytes, so it adds no record. The address 8000 is the word
  // address and fits 16 bits without an extended address record.
  EXPECT_EQ(Lines(HexFormat::Inhx16, image), (std::vector<std::string>{":0180000001027C", ":00000001FF"}));
  EXPECT_EQ(Lines(HexFormat::Inhx8s, image), (std::vector<std::string>{":01800000027D", ":00000001FF"}));
  EXPECT_EQ(Lines(HexFormat::Inhx8sHigh, image), (std::vector<std::string>{":01800000017E", ":00000001FF"}));
}

TEST(HexWriterRecords, MotorolaHeaderDataAndEnd) {
  FakeImage image(Words(0, {0x3FFF}), {0});
  HexHeaderInfo header;
  header.sourceName = "in.asm";
  // The count covers address, data and checksum: 2 + 6 + 1 gives 09 for the six letters of the
  // name. The checksum is the ones' complement of the sum, so 05 + FF + 3F = 0x143 ends in BC.
  EXPECT_EQ(Lines(HexFormat::S1, image, header),
            (std::vector<std::string>{"S0090000696E2E61736DB0", "S1050000FF3FBC", "S9030000FC"}));
}

HexHeaderInfo DumpHeader(uint16_t time) {
  HexHeaderInfo header;
  header.sourceName = "prog.asm";
  header.date = "01Jan26";
  header.time = time;
  header.version = "1.00";
  return header;
}

TEST(HexWriterAscii, HeaderAndDataLineLayout) {
  // All four bytes share the 32-byte group at 0x20, so one data line shows them with the gaps as
  // 00. In the text column 0xC2 appears as B, which is 0x42 without the top bit, 0x07 as a space,
  // and 0x7F unchanged.
  std::map<uint32_t, uint8_t> bytes = {{0x20, 'A'}, {0x21, 0xC2}, {0x22, 0x07}, {0x3F, 0x7F}};
  FakeImage image(bytes, {0});
  const std::vector<std::string> lines = Lines(HexFormat::Ascii, image, DumpHeader(1305));
  const std::string data =
      "0000 0020  41 C2 07 00 00 00 00 00 00 00 00 00 00 00 00 00  "
      "00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 7F   "
      "AB" +
      std::string(29, ' ') + "\x7F";
  EXPECT_EQ(lines, (std::vector<std::string>{
                       "",
                       "Source File : prog.asm",
                       "Date        : 01-Jan-26",
                       "Time        : 1:05 p.m.",
                       "Version     : 1.00",
                       "Notice      : ",
                       "Page Number : 1",
                       "",
                       data,
                       "",
                   }));
}

TEST(HexWriterAscii, TimeOfDayTable) {
  FakeImage image({}, {0});
  // The number holds the hour times 100 plus the minute. Minutes keep two digits and hours do not,
  // so 5 prints as 0:05. The image is empty, yet the heading with the time at index 3 still comes
  // out.
  const std::vector<std::pair<uint16_t, std::string>> cases = {{1230, "Time        : 12:30 a.m."},
                                                               {1305, "Time        : 1:05 p.m."},
                                                               {5, "Time        : 0:05 a.m."},
                                                               {2359, "Time        : 11:59 p.m."}};
  for (const auto& [time, text] : cases) EXPECT_EQ(Lines(HexFormat::Ascii, image, DumpHeader(time))[3], text) << time;
}

TEST(HexWriterAscii, FortyNineDataLinesPerDumpPage) {
  std::map<uint32_t, uint8_t> bytes;
  // One used byte is enough to print its whole group, so this gives 50 data lines, one more than a
  // dump page holds.
  for (uint32_t group = 0; group < 50; ++group) bytes[group * 32 + 5] = 0x30;
  FakeImage image(bytes, {0});
  const std::vector<std::string> lines = Lines(HexFormat::Ascii, image, DumpHeader(900));
  ASSERT_EQ(lines.size(), 8u + 49u + 1u + 8u + 1u + 1u);
  EXPECT_EQ(lines[8].substr(0, 9), "0000 0000");
  // The 49th group starts at 48 * 32 = 0x600. The form feed and a new eight-line heading come
  // before the 50th, at 0x620.
  EXPECT_EQ(lines[56].substr(0, 9), "0000 0600");
  EXPECT_EQ(lines[57], "\f");
  EXPECT_EQ(lines[58], "");
  EXPECT_EQ(lines[64], "Page Number : 2");
  EXPECT_EQ(lines[66].substr(0, 9), "0000 0620");
  EXPECT_EQ(lines[67], "");
}

TEST(HexWriterFormat, NamesAreMatchedExactly) {
  const std::vector<std::pair<std::string_view, std::optional<HexFormat>>> cases = {
      {"INHX32", HexFormat::Inhx32}, {"INHX8M", HexFormat::Inhx8m},
      {"INTEL", HexFormat::Inhx8m},  {"INHX8S", HexFormat::Inhx8s},
      {"INHX16", HexFormat::Inhx16}, {"S1", HexFormat::S1},
      {"ASCII", HexFormat::Ascii},   {"inhx8m", std::nullopt},
      {"INHX8", std::nullopt},       {"", std::nullopt}};
  for (const auto& [name, format] : cases) EXPECT_EQ(HexFormatCode(name), format) << name;
  HexFormat format = HexFormat::Inhx32;
  // A rejected name must leave the earlier choice untouched.
  EXPECT_FALSE(SelectHexFormat(format, "S19"));
  EXPECT_EQ(format, HexFormat::Inhx32);
  EXPECT_TRUE(SelectHexFormat(format, "ASCII"));
  EXPECT_EQ(format, HexFormat::Ascii);
}

TEST(HexWriterFormat, DefaultExtensionOnlyWhenTheNameHasNone) {
  EXPECT_EQ(HexFileName("prog", HexFormat::Inhx8m, false), "prog.HEX");
  EXPECT_EQ(HexFileName("prog", HexFormat::Inhx8s, true), "prog.hxl");
  // The dot in the folder name does not count as an extension, while a bare trailing dot, as in
  // the next case, does.
  EXPECT_EQ(HexFileName("sub.d/prog", HexFormat::Ascii, true), "sub.d/prog.asc");
  EXPECT_EQ(HexFileName("prog.", HexFormat::Inhx8m, false), "prog.");
  EXPECT_EQ(HexFileName("prog.out", HexFormat::Inhx8m, false), "prog.out");
}

class HexWriterFiles : public ::testing::Test {
 protected:
  // A missing file turns into a marker text, so the comparison fails with a readable message.
  std::string Read(const std::string& name) const { return files_.Read(name).value_or("<missing>"); }
  MemoryFileSystem files_;
};

TEST_F(HexWriterFiles, RecordsEndWithCarriageReturnAndLineFeed) {
  FakeImage image(Words(0, {0x3FFF}), {0});
  ASSERT_TRUE(WriteHexLines(files_, "in", HexFormat::Inhx8m, image, {}, true));
  EXPECT_EQ(Read("in.hex"), ":02000000FF3FC0\r\n:00000001FF\r\n");
}

TEST_F(HexWriterFiles, SplitPairNeedsTheLowFileExtension) {
  FakeImage image(Words(0, {0x3FFF}), {0});
  ASSERT_TRUE(WriteHexLines(files_, "in", HexFormat::Inhx8s, image, {}, true));
  EXPECT_EQ(Read("in.hxl"), ":01000000FF00\r\n:00000001FF\r\n");
  EXPECT_EQ(Read("in.hxh"), ":010000003FC0\r\n:00000001FF\r\n");

  // A name with its own extension other than the low file's yields the low bytes alone, with no
  // partner file for the high bytes.
  ASSERT_TRUE(WriteHexLines(files_, "other.HEX", HexFormat::Inhx8s, image, {}, false));
  EXPECT_EQ(Read("other.HEX"), ":01000000FF00\r\n:00000001FF\r\n");
  EXPECT_FALSE(files_.Read("other.HEH"));
  // The two files of the first write and the single one of the second.
  EXPECT_EQ(files_.Files().size(), 3u);
}

TEST_F(HexWriterFiles, NoFormatWritesNothingAndAnUncreatableFileEndsTheProgram) {
  FakeImage image(Words(0, {0x3FFF}), {0});
  EXPECT_TRUE(WriteHexLines(files_, "in", HexFormat::None, image, {}, true));
  EXPECT_TRUE(files_.Files().empty());
  try {
    // The folder does not exist, so creating the file on disk fails, and the failure has to arrive
    // as a ProgramEnd exception, not as a false return.
    WriteHexLines(DiskFiles(), "/nonexistent-dir/in", HexFormat::Inhx8m, image, {}, true);
    FAIL() << "no ProgramEnd";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitOpen);
    EXPECT_NE(end.Message().find("hex file"), std::string::npos);
  }
}

}  // namespace
}  // namespace kesta
