/*
 * Checks how stored words become a chain of pages and how they are read back as runs of used
 * bytes. StoreWord works at the location counter, which counts bytes, and records the bytes in the
 * image and in the map of used addresses. Flush writes out what is pending, so the records and
 * runs are complete only after it. Leaving a page for another also writes its range list, and
 * coming back relies on that list to know which bytes were used; several tests revisit pages for
 * that reason.
 */
#include "image/code_image.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "base/program_end.hpp"
#include "captured_diagnostics.hpp"
#include "codegen/store_word.hpp"
#include "directives/processor_directive.hpp"
#include "platform/disk_file_system.hpp"

namespace kesta {
namespace {

using testing::CapturingAssembly;
using Numbers = std::vector<int>;

// Each test gets a new assembly in its second pass, with its own image and collected reports.
struct CodeImageStore : ::testing::Test {
  // A failed assertion here leaves only this helper, so the test itself runs on.
  void Select(std::string name) { ASSERT_EQ(SelectProcessor(t.a, name), 1); }
  // The counter is set once; each StoreWord advances it, which puts the words one after another.
  void StoreAt(uint32_t byteAddress, std::initializer_list<uint16_t> words) {
    t.a.location.counter = static_cast<int32_t>(byteAddress);
    for (uint16_t w : words) StoreWord(t.a, w);
  }
  // The group size cuts the runs: none crosses a multiple of it, so 20 bytes from address 0 come
  // back as 16 and 4.
  std::vector<ImageRun> Flushed(uint16_t groupSize = 16) {
    t.a.image.Flush(t.a.used, t.a.diag);
    return UsedRuns(t.a.image, groupSize);
  }
  const ImageRecord& Record(uint16_t n) { return t.a.image.Records().at(n); }

  CapturingAssembly t;
};

std::vector<uint8_t> Bytes(const ImageRun& run) { return {run.bytes.begin(), run.bytes.end()}; }

TEST_F(CodeImageStore, OneWordGivesDirectoryBlockAndRangeRecords) {
  Select("62QR21");
  StoreAt(0, {0x3FFF});
  EXPECT_EQ(t.a.location.counter, 2);
  t.a.image.Flush(t.a.used, t.a.diag);

  // Three records are in use: 0 is the directory, 1 the data block and 2 the range list.
  EXPECT_EQ(t.a.image.NextFreeRecord(), 3);
  const ImageRecord& directory = Record(0);
  EXPECT_EQ(RecordField(directory, kDirBlockIndex), 1);
  // The index holds two bytes a block, so this is the entry of the second block; 0 means that it
  // has none.
  EXPECT_EQ(RecordField(directory, kDirBlockIndex + 2), 0);
  EXPECT_EQ(RecordField(directory, kDirNextPage), 0);
  EXPECT_EQ(RecordField(directory, kDirFirstRange), 2);
  EXPECT_EQ(RecordField(directory, kDirLastRange), 2);
  // The processor's words are stored low byte first.
  EXPECT_EQ(Record(1)[0], 0xFF);
  EXPECT_EQ(Record(1)[1], 0x3F);
  // An entry is a pair of 16-bit numbers, the first and the last used address, the last included;
  // two bytes at 0 give (0, 1).
  ImageRecord ranges{};
  ranges[2] = 1;  // (0, 1), then the end entry (0, 0)
  EXPECT_EQ(Record(2), ranges);
}

// With nothing stored there is no data block, so the range list directly follows the directory,
// and its first entry is already the end entry.
TEST_F(CodeImageStore, EmptyProgramStillEndsItsRangeList) {
  const std::vector<ImageRun> runs = Flushed();
  EXPECT_TRUE(runs.empty());
  EXPECT_EQ(t.a.image.NextFreeRecord(), 2);
  EXPECT_EQ(Record(1), ImageRecord{});
}

TEST_F(CodeImageStore, RunsComeBackInGroupsAndAddressOrder) {
  Select("62QR21");
  StoreAt(0x28, {0x0506});
  StoreAt(0x20, {0x0102, 0x0304});  // a second run in the group that starts at 0x20
  // Ten words fill bytes 0x00 to 0x13, which the group size splits at 0x10. The next store
  // replaces the tenth word, at 0x12.
  StoreAt(0, {0x1111, 0x2222, 0x3333, 0x4444, 0x5555, 0x6666, 0x7777, 0x8888, 0x9999, 0xAAAA});
  StoreAt(0x12, {0xBEEF});
  const std::vector<ImageRun> runs = Flushed();

  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].Address(), 0u);
  EXPECT_EQ(runs[0].bytes.size(), 16u);
  EXPECT_EQ(runs[1].Address(), 0x10u);
  EXPECT_EQ(Bytes(runs[1]), (std::vector<uint8_t>{0x99, 0x99, 0xEF, 0xBE}));
  EXPECT_EQ(runs[1].groupStart, 0x10);
  EXPECT_EQ(runs[2].Address(), 0x20u);
  EXPECT_EQ(Bytes(runs[2]), (std::vector<uint8_t>{0x02, 0x01, 0x04, 0x03}));
  EXPECT_EQ(runs[3].Address(), 0x28u);
  // Bytes 0x24 to 0x27 are unused, so the group at 0x20 gives two runs; the second starts 8 bytes
  // into it.
  EXPECT_EQ(runs[3].groupStart, 0x20);
  EXPECT_EQ(runs[3].first, 8);
  // Both reports come from the word at 0x12, one for each byte that was already used.
  EXPECT_EQ(t.Take(), (Numbers{118, 118}));
}

TEST_F(CodeImageStore, SecondStoreOverwritesAndReportsEachByte) {
  Select("62QR21");
  StoreAt(0x100, {0x1234});
  StoreAt(0x100, {0x0ABC});
  // The overwrite is only reported, not refused: the later word is what the image holds.
  EXPECT_EQ(t.Take(), (Numbers{118, 118}));
  const std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Bytes(runs[0]), (std::vector<uint8_t>{0xBC, 0x0A}));
}

TEST_F(CodeImageStore, HexFormatLimits) {
  Select("77QXX");  // byte-addressed, program memory up to 0x1FFFFF
  struct Case {
    HexFormat format;
    uint32_t address;
    bool refused;
  };
  using enum HexFormat;
  // The cases lie at both sides of each limit: 0x10000 for Inhx8m, 0x20000 for Inhx16 and Inhx8s.
  // Some share an address on purpose: 0x10000 is refused first and then stored without report 118,
  // so the refusal left no mark there.
  const Case cases[] = {
      {Inhx8m, 0xFFFE, false},  {Inhx8m, 0x10000, true}, {Inhx16, 0x10000, false}, {Inhx16, 0x20000, true},
      {Inhx8s, 0x1FFFE, false}, {Inhx8s, 0x20000, true}, {Inhx32, 0x30000, false}, {Ascii, 0x1F0000, false},
      {None, 0x10000, true},    {S1, 0x10000, true},
  };
  for (const Case& c : cases) {
    t.a.settings.hexFormat = c.format;
    StoreAt(c.address, {0x1234});
    EXPECT_EQ(t.Take(), c.refused ? Numbers{133} : Numbers{}) << static_cast<int>(c.format) << " " << c.address;
    // A refused word leaves the counter where it was; a stored one moves it by two bytes.
    EXPECT_EQ(static_cast<uint32_t>(t.a.location.counter), c.address + (c.refused ? 0 : 2));
  }
}

TEST_F(CodeImageStore, RefusedWordIsNotStored) {
  Select("62QR21");
  t.a.settings.hexFormat = HexFormat::Inhx8m;
  StoreAt(0x10000, {0x1234});
  // Byte 0x10000 is word 0x8000, beyond this processor's memory as well as the format's limit. The
  // memory warning comes first and would not stop the store; the format's error does.
  EXPECT_EQ(t.Take(), (Numbers{220, 133}));
  EXPECT_TRUE(Flushed().empty());
  // The refused word has not opened a second page either.
  EXPECT_EQ(RecordField(Record(0), kDirNextPage), 0);
}

// The address would be refused with report 133 under a 64K format. In object mode the counter
// still advances, but the image stays empty.
TEST_F(CodeImageStore, ObjectModeHasNoHexLimitAndKeepsNoBytes) {
  Select("77QXX");
  t.a.settings.objectMode = true;
  StoreAt(0x10000, {0x1234});
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(t.a.location.counter, 0x10002);
  EXPECT_TRUE(Flushed().empty());
}

TEST_F(CodeImageStore, SecondPageIsLinkedFromTheFirst) {
  Select("77QXX");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  StoreAt(0x10000, {0x0201});
  const std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 1u);
  // A page covers 64K bytes and its number is the address shifted right by 16, so 0x10000 is the
  // first byte of page 1.
  EXPECT_EQ(runs[0].page, 1);
  EXPECT_EQ(runs[0].Address(), 0x10000u);
  const uint16_t page1 = RecordField(Record(0), kDirNextPage);
  ASSERT_NE(page1, 0);
  EXPECT_EQ(RecordField(Record(page1), kDirPageNumber), 1);
}

// Pages stay in the order of their first use, 0x00, 0x30, 0x20, and are not sorted by address;
// within a page the runs are sorted.
TEST_F(CodeImageStore, RevisitedPagesFollowTheChainOrder) {
  Select("77QXX");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  StoreAt(0x000000, {0x0100});
  StoreAt(0x300000, {0x0330});
  StoreAt(0x000010, {0x0110});
  StoreAt(0x200000, {0x0220});
  StoreAt(0x300000, {0x0331});  // the page's stored ranges make this an overwrite
  // Three stores lie above this processor's memory and give 220 each. Only the last also meets
  // used bytes, which adds the two reports 118.
  EXPECT_EQ(t.Take(), (Numbers{220, 220, 220, 118, 118}));

  const std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].Address(), 0x000000u);
  EXPECT_EQ(runs[1].Address(), 0x000010u);
  EXPECT_EQ(runs[2].Address(), 0x300000u);
  EXPECT_EQ(Bytes(runs[2]), (std::vector<uint8_t>{0x31, 0x03}));
  EXPECT_EQ(runs[3].Address(), 0x200000u);

  std::vector<uint16_t> chain;
  ImageReader reader(t.a.image);
  for (;;) {
    chain.push_back(reader.PageNumber());
    // Record 0 is the first page's directory and no page links back to it, so a link of 0 can mark
    // the end of the chain.
    if (reader.NextPageRecord() == 0) break;
    reader.LoadDirectory(reader.NextPageRecord());
  }
  EXPECT_EQ(chain, (std::vector<uint16_t>{0x00, 0x30, 0x20}));
}

// Both addresses have offset 0 in their pages. Report 118 here would mean that the used marks of
// page 1 had been taken for those of page 0.
TEST_F(CodeImageStore, WindowsDoNotOverlap) {
  Select("77QXX");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  StoreAt(0x10000, {0xAAAA});
  StoreAt(0x00000, {0xBBBB});
  EXPECT_TRUE(t.Take().empty());
  EXPECT_EQ(Flushed().size(), 2u);
}

TEST_F(CodeImageStore, NineBlocksReadBack) {
  Select("62QL19");  // 8K words
  // Blocks are 512 bytes, so every store opens another one, up to address 8 * 512 + 6 = 4102.
  for (uint32_t block = 0; block < 9; ++block) StoreAt(block * 512 + 6, {static_cast<uint16_t>(0x100 + block)});
  // Back in the first block after eight others: its bytes must still be known as used, and its new
  // content must be the one read back.
  StoreAt(6, {0x0ABC});
  EXPECT_EQ(t.Take(), (Numbers{118, 118}));
  const std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 9u);
  EXPECT_EQ(Bytes(runs[0]), (std::vector<uint8_t>{0xBC, 0x0A}));
  for (uint32_t block = 1; block < 9; ++block) {
    EXPECT_EQ(runs[block].Address(), block * 512 + 6);
    EXPECT_EQ(Bytes(runs[block]), (std::vector<uint8_t>{static_cast<uint8_t>(block), 0x01}));
  }
}

TEST_F(CodeImageStore, ProgramMemoryLimitAndEepromWindow) {
  Select("62EL24");  // 2K words, 64 bytes of data EEPROM
  struct Case {
    uint32_t wordAddress;
    bool warns;
  };
  // 2K words end at 0x7FF, and the 64 EEPROM bytes take 0x2100 to 0x213F. The cases are the edges
  // of both ranges, plus 0x2007, which lies in neither.
  const Case cases[] = {{0x7FF, false},  {0x800, true},  {0x20FF, true}, {0x2100, false},
                        {0x213F, false}, {0x2140, true}, {0x2007, true}};
  for (const Case& c : cases) {
    StoreAt(c.wordAddress * 2, {0x00FF});
    EXPECT_EQ(t.Take(), c.warns ? Numbers{220} : Numbers{}) << std::hex << c.wordAddress;
  }
  t.a.image.SetRangeCheckSuppressed(true);
  StoreAt(0x2007 * 2, {0x3FFF});
  EXPECT_EQ(t.Take(), (Numbers{118, 118}));  // stored before, but no warning 220 now
}

TEST_F(CodeImageStore, ByteAddressedLimit) {
  Select("77Q10");  // bytes 0 to 0x3FFF
  // The word takes bytes 0x3FFE and 0x3FFF, the last two of the memory; the next address already
  // warns.
  StoreAt(0x3FFE, {1});
  EXPECT_TRUE(t.Take().empty());
  StoreAt(0x4000, {1});
  EXPECT_EQ(t.Take(), Numbers{220});
}

TEST_F(CodeImageStore, AddressWrapsAroundOnWordCores) {
  Select("62QR21");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  // Byte 0x20000 is word 0x10000, one more than 16 bits can hold. It is reported as 117 and wraps
  // to 0, so the word is stored there and the counter ends at 2.
  StoreAt(0x20000, {0x1234});
  EXPECT_EQ(t.Take(), (Numbers{220, 117}));
  EXPECT_EQ(t.a.location.counter, 2);
  const std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].Address(), 0u);

  // A second assembly keeps this image apart from the first. The byte-addressed processor takes
  // the same address as it is, with no wrap.
  CapturingAssembly enhanced;
  std::string name = "77QXX";
  SelectProcessor(enhanced.a, name);
  enhanced.a.settings.hexFormat = HexFormat::Inhx32;
  enhanced.a.location.counter = 0x20000;
  StoreWord(enhanced.a, 0x1234);
  EXPECT_TRUE(enhanced.Take().empty());
  EXPECT_EQ(enhanced.a.location.counter, 0x20002);
}

// A counter of -2 is neither wrapped to the top of the memory nor stored; it gets the range
// warning and then the format's refusal.
TEST_F(CodeImageStore, NegativeLocationIsRefusedNotStored) {
  Select("62QR21");
  StoreAt(static_cast<uint32_t>(-2), {0x1234});
  EXPECT_EQ(t.Take(), (Numbers{220, 133}));
  EXPECT_TRUE(Flushed().empty());
}

TEST_F(CodeImageStore, ByteOrderOfTheMemoryDevices) {
  Select("MEMW16");
  StoreAt(0x10, {0x1234});
  EXPECT_EQ(t.a.location.counter, 0x12);
  std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 1u);
  // This memory device stores the high byte first, unlike the processors above.
  EXPECT_EQ(Bytes(runs[0]), (std::vector<uint8_t>{0x12, 0x34}));

  CapturingAssembly bytes;
  std::string name = "MEMB8";
  SelectProcessor(bytes.a, name);
  bytes.a.location.counter = 0x10;
  // On the byte-wide device a call stores one byte and moves the counter by one, so two calls go
  // from 0x10 to 0x12.
  StoreWord(bytes.a, 0x0056);
  StoreWord(bytes.a, 0x0078);
  EXPECT_EQ(bytes.a.location.counter, 0x12);
  bytes.a.image.Flush(bytes.a.used, bytes.a.diag);
  runs = UsedRuns(bytes.a.image, 16);
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(Bytes(runs[0]), (std::vector<uint8_t>{0x56, 0x78}));
}

// A single used byte at address 0 has the range (0, 0), the same numbers as the end entry. Reading
// the list must not stop there, or byte 0 and the run at 4 would be lost when the page is loaded
// again.
TEST_F(CodeImageStore, LoneByteAtZeroSurvives) {
  Select("MEMB8");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  StoreAt(0, {0x41});
  StoreAt(4, {0x42});
  StoreAt(0x10000, {0x43});  // leave page 0 so that its ranges are written
  StoreAt(0, {0x44});        // and come back: byte 0 is known to be used
  // The 220 is for 0x10000, outside the device; the single 118 shows that byte 0 was remembered
  // across the change of page.
  EXPECT_EQ(t.Take(), (Numbers{220, 118}));
  const std::vector<ImageRun> runs = Flushed();
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].Address(), 0u);
  EXPECT_EQ(Bytes(runs[0]), std::vector<uint8_t>{0x44});
  EXPECT_EQ(runs[1].Address(), 4u);
  EXPECT_EQ(runs[2].Address(), 0x10000u);
}

TEST_F(CodeImageStore, FullPageHasNoRangeList) {
  Select("72QR43");  // 64K words
  t.a.settings.hexFormat = HexFormat::Inhx32;
  // 0x8000 words of two bytes fill all 65536 bytes of page 0.
  for (uint32_t word = 0; word < 0x8000; ++word) StoreAt(word * 2, {static_cast<uint16_t>(word)});
  StoreAt(0x10000, {0xAAAA});
  const uint16_t page1 = RecordField(Record(0), kDirNextPage);
  // A page left with every byte used has 0 in place of a range record; the store at 0x1234 below
  // depends on this being read as full, not empty.
  EXPECT_EQ(RecordField(Record(0), kDirFirstRange), 0);

  StoreAt(0x1234, {0x5555});  // every address of the page was used
  EXPECT_EQ(t.Take(), (Numbers{118, 118}));

  const std::vector<ImageRun> runs = Flushed(256);
  ASSERT_EQ(runs.size(), 257u);  // 256 whole groups, then page 1
  EXPECT_EQ(runs[0].bytes.size(), 256u);
  EXPECT_EQ(runs[255].Address(), 0xFF00u);
  // Run 18 starts at 18 * 256 = 0x1200, so its byte 0x34 is the low byte of the word at 0x1234.
  EXPECT_EQ(runs[18].bytes[0x34], 0x55);
  EXPECT_EQ(runs[256].page, 1);
  EXPECT_NE(page1, 0);
}

TEST_F(CodeImageStore, TooFragmentedRevisit) {
  Select("72QR43");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  StoreAt(0, {1});
  StoreAt(0x10000, {2});  // page 0 leaves with one range record
  // Each word is followed by six unused bytes, so the 130 stores cannot merge; with the word at 0
  // they make 131 runs.
  for (uint32_t i = 0; i < 130; ++i) StoreAt(0x100 + i * 8, {3});
  StoreAt(0x10002, {4});
  EXPECT_EQ(t.Take(), Numbers{119});
  const std::vector<ImageRun> runs = Flushed();
  // 131 runs on page 0 do not fit one record of 128 entries: the rest are dropped.
  ASSERT_EQ(runs.size(), 128u + 1u);
  // Entry 0 is the word at 0, so entry 127 belongs to i = 126; the last three words of the loop
  // are the ones dropped.
  EXPECT_EQ(runs[127].Address(), 0x100u + 126 * 8);
  EXPECT_EQ(runs[128].page, 1);
}

TEST_F(CodeImageStore, SixtyFifthPageIsLost) {
  Select("77QXX");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  // Pages 0 to 63 fill the 64 that an image can hold; page 64 is the one too many.
  for (uint32_t page = 0; page <= 64; ++page) StoreAt(page << 16, {static_cast<uint16_t>(page)});
  StoreAt(0x400002, {0xFFFF});
  StoreAt(0x10, {0x0102});
  Numbers reported = t.Take();
  // Pages from 0x20 up lie above the processor's memory and warn with 220, which is not the point
  // here.
  std::erase(reported, 220);
  // Two words went to page 64, but the loss is reported once.
  EXPECT_EQ(reported, Numbers{102});
  const std::vector<ImageRun> runs = Flushed();
  // One run for each of the 64 pages, and a second on page 0 from the store at 0x10, which still
  // works after the loss.
  ASSERT_EQ(runs.size(), 65u);
  EXPECT_EQ(runs.back().page, 63);
  EXPECT_EQ(runs[1].Address(), 0x10u);
}

TEST_F(CodeImageStore, PassOneOnlyAdvances) {
  Select("62QR21");
  t.a.pass.pass1 = true;
  StoreAt(0, {1, 2, 3});
  EXPECT_EQ(t.a.location.counter, 6);
  EXPECT_TRUE(Flushed().empty());
  // Bytes marked as used in pass 1 would make every store of pass 2 look like an overwrite.
  EXPECT_FALSE(t.a.used.IsUsed(0));
}

TEST_F(CodeImageStore, StoringClearsTheListingNoCodeFlag) {
  Select("62QR21");
  t.a.listing.SetLineFlags(kLineFlagsNewSourceLine);
  StoreAt(0, {1});
  EXPECT_EQ(t.a.listing.LineFlags() & kLineFlagNoCode, 0);
}

// The six bytes fit at 350 to 355. The refused offsets would touch the page number, the block
// index or, with 510 + 6 = 516, run past the record's 512 bytes.
TEST_F(CodeImageStore, HeaderBytesAreCopiedIntoNewPages) {
  const uint8_t name[] = {5, 'K', 'E', 'S', 'T', 'A'};
  EXPECT_TRUE(t.a.image.SetHeaderBytes(350, name));
  EXPECT_FALSE(t.a.image.SetHeaderBytes(438, name));  // would cover the page number
  EXPECT_FALSE(t.a.image.SetHeaderBytes(100, name));  // the block index
  EXPECT_FALSE(t.a.image.SetHeaderBytes(510, name));
  Select("77QXX");
  t.a.settings.hexFormat = HexFormat::Inhx32;
  StoreAt(0x10000, {1});
  t.a.image.Flush(t.a.used, t.a.diag);
  const uint16_t page1 = RecordField(Record(0), kDirNextPage);
  ASSERT_NE(page1, 0);
  // The bytes were set before page 1 existed, so its directory got them when the page was created.
  EXPECT_TRUE(std::equal(std::begin(name), std::end(name), Record(page1).begin() + 350));
  // The new page's first data block takes the record right after its directory.
  EXPECT_EQ(RecordField(Record(page1), kDirBlockIndex), page1 + 1);
}

struct CodeImageOpen : ::testing::Test {
  void SetUp() override {
    // The process id keeps test programs that run at the same time out of each other's directory.
    dir = std::filesystem::temp_directory_path() / ("kesta_image_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(CodeImageOpen, ChecksWithoutLeavingOrTruncatingFiles) {
  CodeImage image;
  const std::string fresh = (dir / "prog.cod").string();
  image.Open(DiskFiles(), fresh);
  EXPECT_EQ(image.FileName(), fresh);
  EXPECT_FALSE(std::filesystem::exists(fresh));

  const std::string kept = (dir / "old.cod").string();
  // The temporary stream is closed at the end of this statement, so the nine bytes are on disk
  // before Open sees the file.
  std::ofstream(kept) << "user data";
  image.Open(DiskFiles(), kept);
  EXPECT_EQ(std::filesystem::file_size(kept), 9u);
}

TEST_F(CodeImageOpen, UncreatableFileEndsTheProgram) {
  CodeImage image;
  // The directory named missing is never created, so the file cannot be created in it.
  const std::string bad = (dir / "missing" / "prog.cod").string();
  try {
    image.Open(DiskFiles(), bad);
    // Reached only if Open returns; the expected way out is the exception, which carries the exit
    // code and the system's reason in its message.
    FAIL() << "no ProgramEnd";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitOpen);
    EXPECT_NE(end.Message().find("Couldn't open debug file \"" + bad + "\": No such file or directory"),
              std::string::npos)
        << end.Message();
  }
}

}  // namespace
}  // namespace kesta
