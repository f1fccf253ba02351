// Reads whole ".cod" files byte by byte, the way a simulator would, with no help from the
// writer, and checks them against values worked out by hand for small real programs.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "support/assembly_harness.hpp"

namespace {

namespace fs = std::filesystem;

constexpr std::size_t kBlock = 512;

// A debugger's view of the file.
class CodReader {
 public:
  // Takes the file's bytes by value and moves them in, so the reader owns its copy and stays valid
  // after the harness is gone.
  explicit CodReader(std::string bytes) : bytes_(std::move(bytes)) {}
  // Integer division drops a trailing partial record, so the tests assert WholeRecords first.
  std::size_t Records() const { return bytes_.size() / kBlock; }
  // Empty content must fail here by name, because 0 % 512 is 0 and a missing file, which Cod turns
  // into an empty string, would otherwise pass.
  bool WholeRecords() const { return !bytes_.empty() && bytes_.size() % kBlock == 0; }
  uint8_t Byte(std::size_t record, std::size_t offset) const {
    // at() throws when a record number read from the file points past its end, so a wrong number
    // fails the test instead of reading stray memory.
    return static_cast<uint8_t>(bytes_.at(record * kBlock + offset));
  }
  uint16_t Word(std::size_t record, std::size_t offset) const {
    // Low byte first: the bytes 00 28 read as 0x2800.
    return static_cast<uint16_t>(Byte(record, offset) | (Byte(record, offset + 1) << 8));
  }
  // The count byte sits at the offset and the characters follow it, so "KESTA" at 350 occupies
  // bytes 350 to 355.
  std::string Text(std::size_t record, std::size_t offset) const {
    return std::string(bytes_.begin() + static_cast<std::ptrdiff_t>(record * kBlock + offset + 1),
                       bytes_.begin() +
                           static_cast<std::ptrdiff_t>(record * kBlock + offset + 1 + Byte(record, offset)));
  }
  // The range is half open and an empty one counts as zero, which lets callers check the tail of a
  // record that is exactly full.
  bool Zero(std::size_t record, std::size_t from, std::size_t to) const {
    for (std::size_t i = from; i < to; ++i) {
      if (Byte(record, i) != 0) return false;
    }
    return true;
  }

  struct Symbol {
    std::string name;
    uint8_t kind;
    uint16_t value;
    bool operator==(const Symbol&) const = default;
  };
  std::vector<Symbol> ShortSymbols() const {
    std::vector<Symbol> out;
    // The directory names the first and last record, both inclusive. Record 0 is the directory
    // itself, so a first record of 0 can only mean that there is no table.
    for (std::size_t r = Word(0, 426); r != 0 && r <= Word(0, 428); ++r) {
      for (std::size_t e = 0; e < kBlock; e += 16) {
        // A zero name length marks a free slot. It is skipped rather than ending the walk, so an
        // entry placed after a gap would still show up and fail the comparison.
        if (Byte(r, e) == 0) continue;
        // A slot is 16 bytes: count byte, room for 12 characters, kind at 13, value at 14 with the
        // low byte first.
        out.push_back({Text(r, e), Byte(r, e + 13), Word(r, e + 14)});
      }
    }
    return out;
  }
  // Also checks that the three bytes before the value are zero.
  std::vector<Symbol> LongSymbols() const {
    std::vector<Symbol> out;
    for (std::size_t r = Word(0, 462); r != 0 && r <= Word(0, 464); ++r) {
      std::size_t at = 0;
      // Entries have no fixed size, so the walk follows the name lengths and stops at a zero
      // length or the record's end. Each record starts again at 0, which works only because
      // entries do not cross records.
      while (at < kBlock && Byte(r, at) != 0) {
        const std::size_t n = Byte(r, at);
        // EXPECT is used because the ASSERT macros return without a value and cannot stand in a
        // function that returns a vector.
        EXPECT_LE(at + n + 7, kBlock) << "entry crosses record " << r;
        EXPECT_TRUE(Zero(r, at + n + 2, at + n + 5));
        // The value is stored high byte first here, the reverse of the short table, so Word cannot
        // be used.
        out.push_back(
            {Text(r, at), Byte(r, at + n + 1), static_cast<uint16_t>(Byte(r, at + n + 5) << 8 | Byte(r, at + n + 6))});
        // Count byte, name, kind, three zeros and two value bytes make n + 7: "COUNT" takes 12
        // bytes.
        at += n + 7;
      }
      // Whatever follows the last entry must be padding, which catches an entry hidden behind a
      // zero length.
      EXPECT_TRUE(Zero(r, at, kBlock));
    }
    return out;
  }
  struct Message {
    uint16_t address;
    char kind;
    std::string text;
    bool operator==(const Message&) const = default;
  };
  std::vector<Message> Messages() const {
    std::vector<Message> out;
    for (std::size_t r = Word(0, 466); r != 0 && r <= Word(0, 468); ++r) {
      std::size_t at = 0;
      // A zero kind byte ends the record's entries. The bound comes first so that the six-byte
      // head is known to lie inside the record before it is read.
      while (at + 6 <= kBlock && (Byte(r, at + 4) != 0)) {
        // The address field is four bytes, high byte first. Its upper half must be zero, so the
        // two bytes read below give the whole address.
        EXPECT_EQ(Word(r, at), 0);
        const std::size_t m = Byte(r, at + 5);
        out.push_back({static_cast<uint16_t>(Byte(r, at + 2) << 8 | Byte(r, at + 3)),
                       static_cast<char>(Byte(r, at + 4)),
                       std::string(reinterpret_cast<const char*>(&bytes_[r * kBlock + at + 6]), m)});
        // Six bytes of head plus the text: "start" takes 11 bytes and the next entry begins right
        // after it.
        at += 6 + m;
      }
    }
    return out;
  }
  std::vector<std::string> FileNames() const {
    std::vector<std::string> out;
    for (std::size_t r = Word(0, 430); r != 0 && r <= Word(0, 432); ++r) {
      // A record holds eight slots of 64 bytes, and an empty slot has a zero count byte.
      for (std::size_t s = 0; s < 8; ++s) {
        if (Byte(r, 64 * s) != 0) out.push_back(Text(r, 64 * s));
      }
    }
    return out;
  }
  struct Line {
    uint8_t file;
    uint8_t flags;
    uint16_t line;
    uint16_t address;
    bool operator==(const Line&) const = default;
  };
  std::vector<Line> Lines() const {
    std::vector<Line> out;
    // The last record is tested here, not the first: without a listing the first field still names
    // the next free record while the last is 0. The test also keeps the loop from reading the
    // directory as lines if both were 0.
    if (Word(0, 436) == 0) return out;
    for (std::size_t r = Word(0, 434); r <= Word(0, 436); ++r) {
      EXPECT_TRUE(Zero(r, 510, 512));
      // 85 entries of 6 bytes fill 510 bytes; the two left over are checked above.
      for (std::size_t e = 0; e + 6 <= 510; e += 6) {
        // Six zero bytes are padding after the last entry. The expected entries all have nonzero
        // flags, so none of them is dropped, even at line address 0.
        if (Zero(r, e, e + 6)) continue;
        out.push_back({Byte(r, e), Byte(r, e + 1), Word(r, e + 2), Word(r, e + 4)});
      }
    }
    return out;
  }
  struct Run {
    uint16_t first;
    uint16_t last;
    bool operator==(const Run&) const = default;
  };
  // Takes the directory's record number because each 64 KB page has its own directory and range
  // table. Addresses are relative to that page, and both ends of a run are inclusive.
  std::vector<Run> Ranges(std::size_t directory) const {
    std::vector<Run> out;
    const std::size_t first = Word(directory, 443);
    for (std::size_t r = first; first != 0 && r <= Word(directory, 445); ++r) {
      for (std::size_t e = 0; e < kBlock; e += 4) {
        // A last address of 0 is the end entry. A run of one two-byte word at address 0 ends at 1,
        // so it is not mistaken for the end.
        if (Word(r, e + 2) == 0) return out;
        out.push_back({Word(r, e), Word(r, e + 2)});
      }
    }
    return out;
  }
  // The byte at a page-relative address, through the block index.
  uint8_t ImageByte(std::size_t directory, uint16_t address) const {
    // The upper 7 bits choose one of 128 index words and the lower 9 the byte in the block: 0x1000
    // >> 9 is 8, so the word at offset 16 is read.
    const std::size_t block = Word(directory, 2 * (address >> 9));
    // Index 0 means that no block was written for this stretch, and it reads as zero.
    return block == 0 ? 0 : Byte(block, address & 0x1FF);
  }

 private:
  std::string bytes_;
};

class CodReaderRun : public ::testing::Test {
 protected:
  // The date and time in the directory depend on the clock and the time zone, so both are pinned
  // before the assembly runs.
  void SetUp() override {
    // 1767225600 is 01 Jan 2026, 00:00 UTC.
    ::setenv("SOURCE_DATE_EPOCH", "1767225600", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  // Only the epoch is cleared; TZ stays at UTC for later tests in the same process.
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }
  std::string Write(const std::string& name, const std::string& text) {
    run_.files.Put(name, text);
    return name;
  }
  int Run(const std::vector<std::string>& args) { return run_.Assemble(args).exitCode; }
  // The debug file beside the source, under the source's base name.
  CodReader Cod(const std::string& source) const {
    // A missing debug file becomes an empty string, which WholeRecords then rejects.
    return CodReader(run_.files.Read(fs::path(source).replace_extension(".cod").string()).value_or(""));
  }
  const std::string& Screen() const { return run_.outputs().screen; }

  kesta::testing::AssemblyHarness run_;
};

using Line = CodReader::Line;
using Symbol = CodReader::Symbol;

// The code lies at words 0 and 0x800. Image and range tables count bytes, while symbols, messages
// and line records count words, so 0x800 in one is 0x1000 in the other.
TEST_F(CodReaderRun, PagedProgramWithIncludeAndMessages) {
  const std::string include = Write("regs.inc",
                                    "STATUS\tequ\t0x03\n"
                                    "PCLATH\tequ\t0x0A\n");
  const std::string source = Write("pump.asm",
                                   "\tprocessor 62E16\n"
                                   "\tinclude \"" +
                                       include +
                                       "\"\n"
                                       "COUNT\tequ\t0x20\n"
                                       "\torg\t0\n"
                                       "reset\tgoto\tmain\n"
                                       "\tbcdirect a,\"start\"\n"
                                       "\torg\t0x800\n"
                                       "main\tclrf\tCOUNT\n"
                                       "\tbcdirect e,'count=0'\n"
                                       "loop\tdecfsz\tCOUNT,f\n"
                                       "\tgoto\tloop\n"
                                       "\tend\n");
  // Nothing below means anything without a file, so a failed assembly stops the test and prints
  // the screen output.
  ASSERT_EQ(Run({"-q", source}), 0) << Screen();
  const CodReader cod = Cod(source);
  ASSERT_TRUE(cod.WholeRecords());

  // 0 directory, 1 block 0, 2 block 8 (byte 0x1000), 3 ranges, 4 short, 5 long, 6 messages,
  // 7 file names, 8.. line records.
  EXPECT_EQ(cod.Text(0, 256), source);
  EXPECT_EQ(cod.Text(0, 320), "01Jan26");
  EXPECT_EQ(cod.Word(0, 328), 0);
  EXPECT_EQ(cod.Text(0, 350), "KESTA");
  EXPECT_EQ(cod.Byte(0, 438), 4);
  EXPECT_EQ(cod.Text(0, 453), "62E16");
  EXPECT_TRUE(cod.Zero(0, 362, 426));
  EXPECT_TRUE(cod.Zero(0, 447, 453));
  EXPECT_TRUE(cod.Zero(0, 470, 512));
  EXPECT_EQ(cod.Word(0, 439), 0);  // page 0, the only page
  EXPECT_EQ(cod.Word(0, 441), 0);
  EXPECT_EQ(cod.Word(0, 0), 1);
  EXPECT_EQ(cod.Word(0, 16), 2);
  // The other index words must stay 0, or a reader would follow them to an unrelated record.
  for (std::size_t k = 0; k < 128; ++k) {
    if (k != 0 && k != 8) {
      EXPECT_EQ(cod.Word(0, 2 * k), 0) << k;
    }
  }
  EXPECT_EQ(cod.Word(0, 443), 3);
  EXPECT_EQ(cod.Word(0, 445), 3);
  // One word at 0 covers bytes 0 to 1, and three words from 0x1000 cover bytes 0x1000 to 0x1005.
  EXPECT_EQ(cod.Ranges(0), (std::vector<CodReader::Run>{{0, 1}, {0x1000, 0x1005}}));
  // goto 0x800 keeps 11 bits: 2800; clrf 0x20: 01A0; decfsz 0x20,f: 0BA0; goto 0x801: 2801.
  const std::vector<uint8_t> low = {0x00, 0x28};
  const std::vector<uint8_t> high = {0xA0, 0x01, 0xA0, 0x0B, 0x01, 0x28};
  for (uint16_t i = 0; i < low.size(); ++i) EXPECT_EQ(cod.ImageByte(0, i), low[i]);
  for (uint16_t i = 0; i < high.size(); ++i) EXPECT_EQ(cod.ImageByte(0, 0x1000 + i), high[i]);
  EXPECT_TRUE(cod.Zero(1, 2, 512));
  EXPECT_TRUE(cod.Zero(2, 6, 512));

  EXPECT_EQ(cod.Word(0, 426), 4);
  EXPECT_EQ(cod.Word(0, 428), 4);
  EXPECT_EQ(cod.Word(0, 462), 5);
  EXPECT_EQ(cod.Word(0, 464), 5);
  // Sorted by byte value: upper case, then the underscore, then lower case. Names from the include
  // file stand among the others; EQU names have kind 0x2F and labels 0x2E.
  const std::vector<Symbol> symbols = {{"COUNT", 0x2F, 0x20}, {"PCLATH", 0x2F, 0x0A}, {"STATUS", 0x2F, 0x03},
                                       {"__62E16", 0x8B, 1},  {"loop", 0x2E, 0x801},  {"main", 0x2E, 0x800},
                                       {"reset", 0x2E, 0}};
  EXPECT_EQ(cod.ShortSymbols(), symbols);
  // The same list serves both tables because no name here exceeds the 12 characters of a short
  // entry.
  EXPECT_EQ(cod.LongSymbols(), symbols);

  EXPECT_EQ(cod.Word(0, 466), 6);
  EXPECT_EQ(cod.Word(0, 468), 6);
  // A message takes the address of the next instruction: 1 after the goto, 0x801 after the clrf.
  // It adds no code itself, as loop is still 0x801.
  EXPECT_EQ(cod.Messages(), (std::vector<CodReader::Message>{{1, 'a', "start"}, {0x801, 'e', "count=0"}}));
  EXPECT_TRUE(cod.Zero(6, 11 + 13, 512));

  EXPECT_EQ(cod.Word(0, 430), 7);
  EXPECT_EQ(cod.Word(0, 432), 7);
  // The order matters: line records refer to files by position, 0 for the source and 1 for the
  // include.
  EXPECT_EQ(cod.FileNames(), (std::vector<std::string>{source, include}));

  EXPECT_EQ(cod.Word(0, 434), 8);
  const std::vector<Line> lines = cod.Lines();
  // One leading record plus the 15 listed below must exist before the iterators reach for them.
  ASSERT_GE(lines.size(), 16u);
  EXPECT_EQ(lines[0].flags, 0xFF);
  EXPECT_EQ(lines[0].address, 6);
  // Source lines: 0x90 first line without code, 0x80 with code; the page message stands
  // before its line with 0x12.
  const std::vector<Line> body = {{0, 0x90, 1, 0},      {0, 0x90, 2, 0},      {1, 0x90, 1, 0},     {1, 0x90, 2, 0},
                                  {0, 0x90, 3, 0},      {0, 0x90, 4, 0},      {0, 0x12, 5, 0},     {0, 0x80, 5, 0},
                                  {0, 0x90, 6, 1},      {0, 0x90, 7, 1},      {0, 0x80, 8, 0x800}, {0, 0x90, 9, 0x801},
                                  {0, 0x80, 10, 0x801}, {0, 0x80, 11, 0x802}, {0, 0x90, 12, 0x803}};
  EXPECT_EQ(std::vector<Line>(lines.begin() + 1, lines.begin() + 1 + static_cast<std::ptrdiff_t>(body.size())), body);
  for (std::size_t k = 1 + body.size(); k < lines.size(); ++k) EXPECT_EQ(lines[k].flags, 2) << k;
  // Taking one off first keeps a full record from counting as two: 85 lines add 0 records, 86 add
  // 1.
  EXPECT_EQ(cod.Word(0, 436), 8 + (lines.size() - 1) / 85);
  EXPECT_EQ(cod.Records(), 9 + (lines.size() - 1) / 85);
}

// Addresses in a directory have 16 bits, so code from 0x10000 on needs a second directory, and its
// addresses start again at 0.
TEST_F(CodReaderRun, EnhancedCoreAboveSixtyFourKilobytes) {
  const std::string source = Write("big.asm",
                                   "\tprocessor 77QXX\n"
                                   "\torg\t0\n"
                                   "start\tnop\n"
                                   "\tmovlw\t0x12\n"
                                   "\torg\t0x10000\n"
                                   "table\tretlw\t0x55\n"
                                   "\tbcdirect c,\"far\"\n"
                                   "\torg\t0x12000\n"
                                   "last\tretlw\t0xAA\n"
                                   "\tend\n");
  ASSERT_EQ(Run({"-q", "-l-", "-aINHX32", source}), 0) << Screen();
  const CodReader cod = Cod(source);
  ASSERT_TRUE(cod.WholeRecords());
  // 0 directory of page 0, 1 block 0, 2 ranges of page 0 (written on leaving it), 3 directory
  // of page 1, 4 block 0 of page 1, 5 block 0x10 of page 1, 6 ranges of page 1, 7 short,
  // 8 long, 9 messages, 10 file names; no listing, so no line records.
  ASSERT_EQ(cod.Records(), 11u);
  EXPECT_EQ(cod.Text(0, 453), "77QXX");
  EXPECT_EQ(cod.Word(0, 439), 0);
  // Each directory names the next one's record; the 0 in record 3 ends the chain.
  EXPECT_EQ(cod.Word(0, 441), 3);
  EXPECT_EQ(cod.Word(0, 0), 1);
  EXPECT_EQ(cod.Word(0, 443), 2);
  EXPECT_EQ(cod.Word(0, 445), 2);
  EXPECT_EQ(cod.Ranges(0), (std::vector<CodReader::Run>{{0, 3}}));
  // nop is 0000 and movlw 0x12 is 0E12, each stored low byte first.
  const std::vector<uint8_t> page0 = {0x00, 0x00, 0x12, 0x0E};
  for (uint16_t i = 0; i < page0.size(); ++i) EXPECT_EQ(cod.ImageByte(0, i), page0[i]);

  EXPECT_EQ(cod.Word(3, 439), 1);
  EXPECT_EQ(cod.Word(3, 441), 0);
  EXPECT_EQ(cod.Word(3, 0), 4);
  // 0x12000 is 0x2000 within page 1, and 0x2000 >> 9 is 0x10.
  EXPECT_EQ(cod.Word(3, 2 * 0x10), 5);
  EXPECT_EQ(cod.Word(3, 443), 6);
  EXPECT_EQ(cod.Word(3, 445), 6);
  EXPECT_EQ(cod.Ranges(3), (std::vector<CodReader::Run>{{0, 1}, {0x2000, 0x2001}}));
  EXPECT_EQ(cod.ImageByte(3, 0), 0x55);
  EXPECT_EQ(cod.ImageByte(3, 1), 0x0C);
  EXPECT_EQ(cod.ImageByte(3, 0x2000), 0xAA);
  EXPECT_EQ(cod.ImageByte(3, 0x2001), 0x0C);
  // Every directory block carries the header fields.
  EXPECT_EQ(cod.Text(3, 256), source);
  EXPECT_EQ(cod.Text(3, 350), "KESTA");
  EXPECT_EQ(cod.Byte(3, 438), 4);

  // Labels are byte addresses on this core; the tables keep the low 16 bits.
  const std::vector<Symbol> symbols = {
      {"__77QXX", 0x8B, 1}, {"last", 0x2E, 0x2000}, {"start", 0x2E, 0}, {"table", 0x2E, 0x0000}};
  EXPECT_EQ(cod.Word(0, 426), 7);
  // start and table both read 0, since 0x10000 loses its top bit; only the names tell them apart.
  EXPECT_EQ(cod.ShortSymbols(), symbols);
  EXPECT_EQ(cod.Word(0, 462), 8);
  EXPECT_EQ(cod.LongSymbols(), symbols);
  // The message's word address is the byte address 0x10002 halved.
  EXPECT_EQ(cod.Word(0, 466), 9);
  EXPECT_EQ(cod.Word(0, 468), 9);
  EXPECT_EQ(cod.Messages(), (std::vector<CodReader::Message>{{0x8001, 'c', "far"}}));
  EXPECT_EQ(cod.Word(0, 430), 10);
  EXPECT_EQ(cod.FileNames(), (std::vector<std::string>{source}));
  // With no listing the first field names the next free record, equal to the record count, and the
  // last field is 0.
  EXPECT_EQ(cod.Word(0, 434), 11);
  EXPECT_EQ(cod.Word(0, 436), 0);
}

TEST_F(CodReaderRun, ManySymbolsWithLongNamesSpillIntoFurtherRecords) {
  // 40 variables of a CBLOCK with 30-character names, plus a 32-character and a cut name.
  std::string text = "\tprocessor 62E23\n\tcblock 0x20\n";
  std::vector<Symbol> expected;
  for (int i = 0; i < 40; ++i) {
    char name[40];
    // 15 characters, two digits and 13 characters make 30. The zero-padded number makes byte order
    // agree with numeric order, so the expected list needs no sorting.
    std::snprintf(name, sizeof name, "sensor_channel_%02d_filtered_val", i);
    text += std::string(name) + "\n";
    // The block hands out consecutive values from 0x20, one for each name.
    expected.push_back({name, 0x2F, static_cast<uint16_t>(0x20 + i)});
  }
  // 26 letters and 6 digits are 32 characters. The source adds "6789", so the expected name also
  // proves the cut at 32.
  const std::string longest = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";
  text += "\tendc\n" + longest + "6789\tequ\t0x1234\n\tend\n";
  const std::string source = Write("many.asm", text);
  ASSERT_EQ(Run({"-q", "-l-", source}), 0) << Screen();
  const CodReader cod = Cod(source);
  ASSERT_TRUE(cod.WholeRecords());

  // Byte order: upper case, then "__62E23", then the lower-case names.
  expected.insert(expected.begin(), {longest, 0x2F, 0x1234});
  expected.insert(expected.begin() + 1, {"__62E23", 0x8B, 1});
  // No code: record 1 is page 0's range record holding only the end entry.
  EXPECT_EQ(cod.Word(0, 443), 1);
  EXPECT_TRUE(cod.Zero(1, 0, 512));
  // 42 short entries: records 2 and 3. Long entries are 32+7, 7+7 and 40 of 30+7 bytes:
  // 39 + 14 + 12 x 37 = 497 in record 4, then 13 x 37 = 481 in records 5 and 6, 2 in record 7.
  EXPECT_EQ(cod.Word(0, 426), 2);
  EXPECT_EQ(cod.Word(0, 428), 3);
  EXPECT_EQ(cod.Word(0, 462), 4);
  EXPECT_EQ(cod.Word(0, 464), 7);
  // A thirteenth 37-byte entry would end at 534, so the last 15 bytes stay empty and the entry
  // moves on whole.
  EXPECT_TRUE(cod.Zero(4, 497, 512));
  EXPECT_TRUE(cod.Zero(5, 481, 512));
  EXPECT_EQ(cod.Byte(7, 0), 30);
  EXPECT_TRUE(cod.Zero(7, 74, 512));
  std::vector<Symbol> cut = expected;
  // All 40 block names shrink to "sensor_chann". They must still appear as separate entries, told
  // apart only by their values.
  for (Symbol& s : cut) s.name = s.name.substr(0, 12);
  EXPECT_EQ(cod.ShortSymbols(), cut);
  EXPECT_EQ(cod.LongSymbols(), expected);
  // 42 entries less the 32 of the first record leave 10 here.
  EXPECT_TRUE(cod.Zero(3, 16 * 10, 512));
  // Unlike the file and line fields, both message fields are 0 when there is nothing to list.
  EXPECT_EQ(cod.Word(0, 466), 0);
  EXPECT_EQ(cod.Word(0, 468), 0);
  EXPECT_EQ(cod.Word(0, 430), 8);
  EXPECT_EQ(cod.Word(0, 434), 9);
  EXPECT_EQ(cod.Word(0, 436), 0);
  EXPECT_EQ(cod.Records(), 9u);
}

}  // namespace
