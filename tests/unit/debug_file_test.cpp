/*
 * Reads the assembler's debug file back as 512-byte records and compares fields, tables and zero
 * padding with values worked out by hand. Whole programs run through the in-memory harness, and
 * one test goes through the real disk; the message and symbol tests fill a message store or an
 * Assembly directly and look at the resulting records. Record 0 is the key to the rest: its 16-bit
 * fields hold the first and last record number of each table, so the tests read those before
 * indexing into a table.
 */
#include "output/debug_file.hpp"

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "base/release.hpp"
#include "support/assembly_harness.hpp"

namespace {

using kesta::Assembly;
using kesta::ImageRecord;
using kesta::SymbolKind;

namespace fs = std::filesystem;

class Scratch {
 public:
  // mkdtemp replaces the six X's in place, so it needs a writable buffer, and path_ can take the
  // name only after the call.
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "kcodXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path_ = pattern;
  }
  // The forked child of the disk test leaves through _exit and skips this destructor, so the
  // directory is still there when the parent looks into it.
  ~Scratch() { fs::remove_all(path_); }
  // The stream is a temporary that closes at the end of its statement, so the text is written out
  // before the path is returned.
  std::string Write(const std::string& name, const std::string& text) const {
    std::ofstream(path_ / name) << text;
    return Path(name);
  }
  std::string Path(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

// Low byte first: the bytes 45 23 read as 0x2345.
uint16_t Field16(const ImageRecord& r, std::size_t offset) {
  return static_cast<uint16_t>(r[offset] | (r[offset + 1] << 8));
}

// A length-prefixed text field read back.
std::string Text(const ImageRecord& r, std::size_t offset) {
  return std::string(reinterpret_cast<const char*>(&r[offset + 1]), r[offset]);
}

// The range is half open, and an empty one counts as zero. A 12-character short name needs this:
// its padding check runs from e + 13 to e + 13.
bool AllZero(const ImageRecord& r, std::size_t from, std::size_t to) {
  for (std::size_t i = from; i < to; ++i) {
    if (r[i] != 0) return false;
  }
  return true;
}

std::vector<ImageRecord> RecordsOf(const std::string& bytes) {
  EXPECT_EQ(bytes.size() % kesta::kRecordSize, 0u);
  // The division drops a partial record at the end, which the check above has then already
  // reported. Empty input gives no records.
  std::vector<ImageRecord> records(bytes.size() / kesta::kRecordSize);
  for (std::size_t i = 0; i < records.size(); ++i) {
    std::copy_n(bytes.begin() + static_cast<std::ptrdiff_t>(i * kesta::kRecordSize), kesta::kRecordSize,
                records[i].begin());
  }
  return records;
}

// The records the writer hands on for an assembly, without a file.
std::vector<ImageRecord> RecordsOf(const Assembly& a) {
  std::vector<ImageRecord> records;
  kesta::WriteDebugRecords(a.image, kesta::AssemblyDebugContents(a), a.debug.Messages(),
                           [&records](const ImageRecord& record) { records.push_back(record); });
  return records;
}

// Whole assemblies the way the program runs them; the clock is pinned so the header's date
// and time are known: 1000000000 is 09 Sep 2001, 01:46 UTC.
class DebugFileRun : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("SOURCE_DATE_EPOCH", "1000000000", 1);
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  // Later tests in the same process must not inherit the pinned clock.
  void TearDown() override { ::unsetenv("SOURCE_DATE_EPOCH"); }

  std::string Write(const std::string& name, const std::string& text) {
    run.files.Put(name, text);
    return name;
  }
  int Run(const std::vector<std::string>& args) { return run.Assemble(args).exitCode; }
  // An absent debug file reads as empty text and so as no records; a test has to check the size
  // before it indexes.
  std::vector<ImageRecord> Records() const { return RecordsOf(run.outputs().debug.value_or("")); }
  const std::string& Screen() const { return run.outputs().screen; }
  Assembly& assembly() { return run.assembly(); }

  kesta::testing::AssemblyHarness run;
};

TEST_F(DebugFileRun, SmallProgramHoldsEveryTableAtTheRecordsWorkedOutByHand) {
  const std::string include = Write("inc.inc", "INCV\tequ\t5\n");
  const std::string source = Write("prog.asm",
                                   "\tprocessor 62E23\n"
                                   "\tinclude \"" +
                                       include +
                                       "\"\n"
                                       "LONG_SYMBOL_NAME_1 equ 0x12345\n"
                                       "start\tnop\n"
                                       "\tgoto start\n"
                                       "\tend\n");
  ASSERT_EQ(Run({"-q", source}), 0) << Screen();
  const std::vector<ImageRecord> r = Records();
  // 0 directory, 1 code block, 2 range record, then 3 short table, 4 long table,
  // 5 file names, 6.. line records.
  ASSERT_GE(r.size(), 7u);
  const ImageRecord& d = r[0];

  EXPECT_EQ(Text(d, 256), source);
  EXPECT_EQ(Text(d, 320), "09Sep01");
  // The time is hours * 100 + minutes: 01:46 gives 146.
  EXPECT_EQ(Field16(d, 328), 146);
  // The first 19 of the release text's 21 columns, blanks included.
  EXPECT_EQ(d[330], 19);
  // The added blanks keep the expected text 19 columns long even if the release text is shorter.
  EXPECT_EQ(Text(d, 330), (std::string(kesta::kReleaseText) + std::string(21, ' ')).substr(0, 19));
  EXPECT_EQ(Text(d, 350), "KESTA");
  EXPECT_TRUE(AllZero(d, 362, 426));
  EXPECT_EQ(d[438], 4);
  EXPECT_TRUE(AllZero(d, 447, 453));
  EXPECT_EQ(Text(d, 453), "62E23");
  EXPECT_TRUE(AllZero(d, 470, 512));

  EXPECT_EQ(Field16(d, 426), 3);  // short symbols
  EXPECT_EQ(Field16(d, 428), 3);
  EXPECT_EQ(Field16(d, 462), 4);  // long symbols
  // First and last are the same number because each symbol table fits into one record here.
  EXPECT_EQ(Field16(d, 464), 4);
  EXPECT_EQ(Field16(d, 466), 0);  // no BCDIRECT: both message fields stay 0
  EXPECT_EQ(Field16(d, 468), 0);
  EXPECT_EQ(Field16(d, 430), 5);  // file names
  EXPECT_EQ(Field16(d, 432), 5);

  // The image part is the image's own: nop (0000) and goto 0 (2800) at word 0 and 1.
  EXPECT_EQ(Field16(d, 0), 1);
  EXPECT_EQ(Field16(r[1], 0), 0x0000);
  EXPECT_EQ(Field16(r[1], 2), 0x2800);

  // Ascending byte order, macro kinds left out: INCV, LONG_..., the processor's __ symbol, start.
  struct Expected {
    std::string shortName;
    std::string longName;
    uint8_t kind;
    uint16_t value;
  };
  // The second symbol shows both cuts: its 18-character name keeps 12 characters in the short
  // table, and 0x12345 keeps its low 16 bits, 0x2345.
  const std::vector<Expected> symbols = {
      {"INCV", "INCV", 0x2F, 5},
      {"LONG_SYMBOL_", "LONG_SYMBOL_NAME_1", 0x2F, 0x2345},
      {"__62E23", "__62E23", 0x8B, 1},
      {"start", "start", 0x2E, 0},
  };
  const ImageRecord& shortTable = r[3];
  const ImageRecord& longTable = r[4];
  // Long entries have no fixed size: each takes its name length plus 7 bytes. INCV takes 11, so
  // the next entry starts at 11 and, with 18 characters, ends at 36.
  std::size_t at = 0;
  for (std::size_t i = 0; i < symbols.size(); ++i) {
    SCOPED_TRACE(symbols[i].longName);
    // A short entry is 16 bytes: length, up to 12 characters padded with zeros, the kind at 13 and
    // the value at 14.
    const std::size_t e = 16 * i;
    EXPECT_EQ(Text(shortTable, e), symbols[i].shortName);
    EXPECT_TRUE(AllZero(shortTable, e + 1 + symbols[i].shortName.size(), e + 13));
    EXPECT_EQ(shortTable[e + 13], symbols[i].kind);
    EXPECT_EQ(Field16(shortTable, e + 14), symbols[i].value);

    const std::size_t n = symbols[i].longName.size();
    EXPECT_EQ(Text(longTable, at), symbols[i].longName);
    EXPECT_EQ(longTable[at + n + 1], symbols[i].kind);
    EXPECT_TRUE(AllZero(longTable, at + n + 2, at + n + 5));
    // The long table stores the value high byte first, the reverse of the short table, so Field16
    // would swap it.
    EXPECT_EQ(longTable[at + n + 5], symbols[i].value >> 8);
    EXPECT_EQ(longTable[at + n + 6], symbols[i].value & 0xFF);
    at += n + 7;
  }
  EXPECT_TRUE(AllZero(shortTable, 16 * symbols.size(), 512));
  EXPECT_TRUE(AllZero(longTable, at, 512));

  // Names sit in slots of 64 bytes, eight to a record.
  EXPECT_EQ(Text(r[5], 0), source);
  EXPECT_EQ(Text(r[5], 64), include);
  EXPECT_TRUE(AllZero(r[5], 128, 512));

  // Line records: the listing's, 85 to a record, the last two bytes of each record zero.
  const kesta::LineRecordList& list = assembly().listing.LineRecords();
  const std::vector<kesta::LineRecord> lines(list.begin(), list.end());
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(Field16(d, 434), 6);
  // The last record's number: 85 lines still end in record 6, the 86th moves it to 7.
  EXPECT_EQ(Field16(d, 436), 6 + (lines.size() - 1) / 85);
  // Adding 84 rounds the division up: 85 lines take one record, 86 take two.
  ASSERT_EQ(r.size(), 6 + (lines.size() + 84) / 85);
  EXPECT_EQ(r[6][1], 0xFF);  // page 1's header record
  EXPECT_EQ(Field16(r[6], 4), 6);
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const ImageRecord& rec = r[6 + k / 85];
    const std::size_t e = 6 * (k % 85);
    ASSERT_EQ(rec[e], lines[k].fileNumber) << k;
    ASSERT_EQ(rec[e + 1], lines[k].flags) << k;
    ASSERT_EQ(Field16(rec, e + 2), lines[k].lineNumber) << k;
    ASSERT_EQ(Field16(rec, e + 4), lines[k].listedAddress) << k;
  }
  for (std::size_t i = 6; i < r.size(); ++i) EXPECT_TRUE(AllZero(r[i], 510, 512));
  // The rest of the last record after its final line is zero. With 86 lines that record holds one,
  // so the check starts at byte 6; with 85 it starts at 510.
  EXPECT_TRUE(AllZero(r.back(), 6 * ((lines.size() - 1) % 85 + 1), 512));
}

// The source and eight includes make nine names, one more than the 8 * 64 bytes of a record hold.
TEST_F(DebugFileRun, NinthSourceFileStartsASecondNameRecord) {
  std::string text;
  std::vector<std::string> includes;
  for (int i = 1; i <= 8; ++i) {
    includes.push_back(Write("f" + std::to_string(i) + ".inc", "; nothing\n"));
    text += "\tinclude \"" + includes.back() + "\"\n";
  }
  const std::string source = Write("many.asm", "\tprocessor 62E23\n" + text + "\tnop\n\tend\n");
  ASSERT_EQ(Run({"-q", "/l-", source}), 0) << Screen();
  const std::vector<ImageRecord> r = Records();
  const uint16_t first = Field16(r[0], 430);
  ASSERT_EQ(Field16(r[0], 432), first + 1);
  EXPECT_EQ(Text(r[first], 0), source);
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(Text(r[first], 64 * (i + 1)), includes[i]);
  EXPECT_EQ(Text(r[first + 1], 0), includes[7]);
  EXPECT_TRUE(AllZero(r[first + 1], 64, 512));
  // Without a listing there are no line records: first is the next free record, last 0.
  EXPECT_EQ(Field16(r[0], 434), r.size());
  EXPECT_EQ(Field16(r[0], 436), 0);
}

TEST_F(DebugFileRun, ObjectAssemblyLeavesNoDebugFile) {
  const std::string source = Write("obj.asm", "\tprocessor 62E23\n\tnop\n\tend\n");
  Run({"-q", "/o", source});
  // The image has a name even though no debug file is written; with an empty name the next check
  // would prove nothing.
  ASSERT_FALSE(assembly().image.FileName().empty());
  EXPECT_FALSE(run.files.Read(assembly().image.FileName()));
}

TEST_F(DebugFileRun, FatalStopRemovesTheDebugFile) {
  const std::string source = Write("fatal.asm", "\tprocessor 62E23\n\tnop\n\tend\n");
  ASSERT_TRUE(run.SetUp({"-q", source}));
  // A file from an earlier run is put in place first, so the last check shows a removal and not
  // just that nothing was written.
  run.files.Put(assembly().image.FileName(), "stale");
  assembly().pass.fatalStop = true;
  EXPECT_EQ(kesta::BuildOutputs(assembly()), 1);
  EXPECT_FALSE(run.files.Read(assembly().image.FileName()));
}

// A write that fails half-way (file size limit) must not leave a truncated file on the disk.
TEST(DebugFileOnDisk, FailedWriteLeavesNoPartialFile) {
  Scratch dir;
  const std::string source = dir.Write("big.asm", "\tprocessor 62E23\n\tnop\n\tend\n");
  kesta::testing::AssemblyHarness run(kesta::DiskFiles());
  ASSERT_EQ(run.Assemble({"-q", source}).exitCode, 0) << run.outputs().screen;
  Assembly& assembly = run.assembly();
  const std::string name = assembly.image.FileName();
  // The file must be larger than the limit set below, or the child's write would succeed.
  ASSERT_GT(fs::file_size(name), 1024u);
  // With the good file gone, whatever exists at the end can only come from the child.
  fs::remove(name);
  // The size limit and the signal setting belong to the process, so a child takes them and the
  // test program keeps its own.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Going over the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error that FinishDebugFile can return.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limit{1024, 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    ::_exit(kesta::FinishDebugFile(assembly) ? 0 : 7);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  // The child exits with 7 when FinishDebugFile returns false; 0 would mean that the write went
  // through.
  EXPECT_EQ(WEXITSTATUS(status), 7);
  EXPECT_FALSE(fs::exists(name));
}

TEST(DebugFileMessages, EntriesPackWithoutCrossingARecord) {
  kesta::DebugMessageRecords messages;
  // An entry takes 6 bytes plus its text. These 13 characters, quotes included, make 19, which is
  // where the second entry starts.
  messages.Add(0x1234, 'a', "\"quoted\" text");
  const std::string long200(200, 'x');
  messages.Add(0x0102, 'b', long200);
  messages.Add(0x0203, 'c', long200);                // 19 + 206 + 200 + 6 = 431: still fits
  messages.Add(0x0304, 'd', "yz");                   // 19 + 206 + 206 + 2 + 6 = 439 < 512
  messages.Add(0x0405, 'e', std::string(300, 'w'));  // cut to 200: 439 + 206 >= 512, new record
  const std::vector<ImageRecord>& r = messages.Records();
  ASSERT_EQ(r.size(), 2u);
  EXPECT_EQ(Field16(r[0], 0), 0);
  // The address is stored high byte first, so it is compared byte by byte and not through Field16.
  EXPECT_EQ(r[0][2], 0x12);
  EXPECT_EQ(r[0][3], 0x34);
  EXPECT_EQ(r[0][4], 'a');
  EXPECT_EQ(Text(r[0], 5), "\"quoted\" text");
  EXPECT_EQ(r[0][19 + 4], 'b');
  EXPECT_EQ(r[0][19 + 5], 200);
  EXPECT_EQ(r[0][19 + 206 + 4], 'c');
  EXPECT_EQ(r[0][19 + 206 + 206 + 4], 'd');
  EXPECT_EQ(Text(r[0], 19 + 206 + 206 + 5), "yz");
  EXPECT_TRUE(AllZero(r[0], 439, 512));
  EXPECT_EQ(r[1][2], 0x04);
  EXPECT_EQ(r[1][3], 0x05);
  EXPECT_EQ(r[1][4], 'e');
  EXPECT_EQ(r[1][5], 200);
  EXPECT_TRUE(AllZero(r[1], 206, 512));
}

TEST(DebugFileMessages, PassTwoMessagesReachTheFileAtTheWordAddress) {
  std::ostringstream screen;
  Assembly a(screen);
  a.pass.pass1 = true;
  // A message given in pass 1 is not kept; otherwise each would be in the file twice.
  kesta::AddDebugMessage(a, 'x', "dropped");
  EXPECT_TRUE(a.debug.Messages().Empty());
  a.pass.pass1 = false;
  a.location.counter = 0x2468;
  kesta::AddDebugMessage(a, 'k', "go");
  const std::vector<ImageRecord> r = RecordsOf(a);
  const uint16_t first = Field16(r[0], 466);
  // One message fills one record, so first and last agree.
  EXPECT_EQ(Field16(r[0], 468), first);
  EXPECT_EQ(r[first][2], 0x12);  // 0x2468 / 2 = 0x1234
  EXPECT_EQ(r[first][3], 0x34);
  EXPECT_EQ(r[first][4], 'k');
  EXPECT_EQ(Text(r[first], 5), "go");
}

TEST(DebugFileSymbols, TablesSpillIntoFurtherRecordsWholeEntriesOnly) {
  std::ostringstream screen;
  Assembly a(screen);
  // 33 names of 32 characters: 32 short entries fill one record; 13 long entries of 39 bytes
  // fill 507 bytes, so the 14th begins the next record.
  for (int i = 0; i < 33; ++i) {
    // Two digits make each name 32 characters long and let byte order follow the numbers, so entry
    // i holds the value i.
    std::string name = "S" + std::string(29, 'n') + (i < 10 ? "0" : "") + std::to_string(i);
    a.symbols.DefineSymbol(name, SymbolKind::Constant, i);
  }
  // M sorts before S, so a listed macro would shift each entry by one and upset the values checked
  // below.
  a.symbols.DefineSymbol("M", SymbolKind::Macro, 0);
  const std::vector<ImageRecord> r = RecordsOf(a);
  const uint16_t shortFirst = Field16(r[0], 426);
  EXPECT_EQ(shortFirst, 1);
  EXPECT_EQ(Field16(r[0], 428), 2);
  EXPECT_EQ(r[2][13], 0x2F);
  EXPECT_EQ(Field16(r[2], 14), 32);
  EXPECT_TRUE(AllZero(r[2], 16, 512));  // the macro is not listed
  EXPECT_EQ(Field16(r[0], 462), 3);
  EXPECT_EQ(Field16(r[0], 464), 5);  // 13 + 13 + 7
  // 13 * 39 = 507: the five bytes left over are too few for an entry and stay zero.
  EXPECT_TRUE(AllZero(r[3], 13 * 39, 512));
  EXPECT_EQ(r[4][0], 32);
  EXPECT_EQ(r[4][38], 13);  // the 14th entry's value, low byte
  // Seven entries end at 7 * 39 = 273, and the zero there is where the length of another name
  // would stand.
  EXPECT_EQ(r[5][7 * 39], 0);
  // No source files and no line records: first is the next free record, last 0.
  EXPECT_EQ(Field16(r[0], 430), 6);
  EXPECT_EQ(Field16(r[0], 432), 0);
  EXPECT_EQ(Field16(r[0], 434), 6);
  EXPECT_EQ(Field16(r[0], 436), 0);
}

}  // namespace
