/*
 * Checks the text of the listing file, the line records kept beside it and the trailer with symbol
 * table, memory map and counts. The fixture plays the assembler: it sets the shared pass,
 * position, nesting and location state by hand, fills the code field, lists lines and then closes
 * the listing to read the file back from memory. A fixed clock makes page headers comparable as
 * whole strings. The trailer tests build on the same fixture and add a symbol table and
 * diagnostics.
 */
#include "diag/listing.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "base/program_end.hpp"
#include "base/release.hpp"
#include "diag/listing_header.hpp"
#include "driver/assembly.hpp"
#include "output/listing_image.hpp"
#include "output/listing_trailer.hpp"
#include "platform/memory_file_system.hpp"

namespace kesta {
namespace {

// Copies the packed records out, so that they can be compared as a plain vector and indexed from
// the back.
std::vector<LineRecord> RecordsOf(const LineRecordList& list) { return {list.begin(), list.end()}; }

// Header line 1 for prog.asm at 2026-01-01 00:00:00 UTC.
// The release text is padded to its 21 columns.
std::string Release() { return std::string(kReleaseText) + std::string(21 - kReleaseText.size(), ' '); }

// The page number is padded to two columns: page 1 ends in "PAGE  1" and page 12 in "PAGE 12".
std::string Header1(int page) {
  return "KESTA " + Release() + "      prog.asm   1-1-2026  0:00:00         PAGE " + (page < 10 ? " " : "") +
         std::to_string(page);
}

// Six lines: the header line, title, subtitle, two lines of column headings and a blank one. Tests
// that start a page therefore find their first body line at index 6.
std::string FirstPageHeader(std::string_view title = {}, std::string_view subtitle = {}) {
  return Header1(1) + "\n" + std::string(title) + "\n" + std::string(subtitle) +
         "\nLOC  OBJECT CODE     LINE SOURCE TEXT\n  VALUE\n\n";
}

// Blank lines are kept, but the newline that ends the text adds no empty last entry: "a\n\n" gives
// "a" and "".
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// Overwrites whatever the shell had set, and tzset makes the C library read TZ again. The values
// stay set for the rest of the process, so this has to run before a header is made, not after.
void FixClock() {
  ::setenv("SOURCE_DATE_EPOCH", "1767225600", 1);
  ::setenv("TZ", "UTC", 1);
  ::tzset();
}

// The listing is declared last and so destroyed first, while the file system and the state it was
// built from still exist. That matters because destroying an unclosed listing removes its file.
class ListingTest : public ::testing::Test {
 protected:
  ListingTest() {
    FixClock();
    // The directories must not show: the expected headers name prog.asm only.
    files.source = "work/src/prog.asm";
    // Listing calls made in pass 1 write nothing, so the tests run in pass 2 unless they say
    // otherwise.
    pass.pass1 = false;
    listing = std::make_unique<Listing>(pass, position, nesting, location, settings, files);
    listing->OpenListing(fileSystem, path);
  }

  // Ends the listing and returns the file's text. "<missing>" tells a file that is not there from
  // one that is empty, which some tests expect.
  std::string Close() {
    EXPECT_TRUE(listing->CloseListing());
    return fileSystem.Read(path).value_or("<missing>");
  }

  // A source line as the reader delivers it.
  void Source(uint16_t number, std::string_view text) {
    position.lineNumber = number;
    // Set again before each line, because the flags do not carry over unchanged to the lines that
    // follow; the test of the line records shows this.
    listing->SetLineFlags(kLineFlagsNewSourceLine);
    listing->ListSourceLine(text);
  }

  MemoryFileSystem fileSystem;
  std::string path = "prog.lst";
  PassState pass;
  LinePosition position;
  MacroNesting nesting;
  SectionPosition section;
  LocationCounter location;
  Settings settings;
  FileNames files;
  std::unique_ptr<Listing> listing;
};

// The code field fills 22 columns: seven for the location, then words of five. The line number
// takes five digits and a space, so source text starts at column 28, counted from 0.
TEST_F(ListingTest, FirstPageHeaderThenSourceLinesWithCodeField) {
  listing->SetTitle("Test program");
  listing->SetSubtitle("part one");
  listing->StartPage(0);
  listing->PutLocation(AddressingMode::Word);
  listing->AppendCodeField("2805 ");
  Source(1, "start   goto    main");
  listing->ClearCodeField();
  Source(2, "; nothing here");
  EXPECT_EQ(Close(), FirstPageHeader("Test program", "part one") +
                         "0000   2805           00001 start   goto    main\n"
                         "                      00002 ; nothing here\n");
}

// The location and three words make 7 + 3 * 5 = 22 columns, which fills the field beside the
// source text. The fourth word moves to a line of its own, indented by seven so that it stands
// under the first word.
TEST_F(ListingTest, CodeFieldBeyondFirstChunkContinuesOnLinesOfItsOwn) {
  listing->StartPage(0);
  location.counter = 0;
  listing->PutLocation(AddressingMode::Word);
  for (std::string_view word : {"2805 ", "3001 ", "0080 "}) listing->AppendCodeField(word);
  EXPECT_EQ(listing->CodeField(), "0000   2805 3001 0080 ");
  Source(7, "three");
  listing->AppendCodeField("0081 ");
  Source(8, "four");
  EXPECT_EQ(Close(), FirstPageHeader() +
                         "0000   2805 3001 0080 00007 three\n"
                         "0000   2805 3001 0080 00008 four\n"
                         "       0081 \n");
}

// Word mode halves the byte location and prints four digits: 0x1FFE becomes 0FFF. Byte mode prints
// six digits and drops bit 22, so 0x7F0010 shows as 3F0010. With no mode the location is printed
// as it is, in four digits.
TEST_F(ListingTest, PutLocationFollowsTheAddressingMode) {
  struct Case {
    AddressingMode mode;
    int32_t location;
    std::string_view text;
  };
  for (const Case& c : {Case{AddressingMode::Word, 0x1FFE, "0FFF   "}, Case{AddressingMode::Byte, 0x12345, "012345 "},
                        Case{AddressingMode::Byte, 0x7F0010, "3F0010 "}, Case{AddressingMode::None, 0x1F, "001F "}}) {
    location.counter = c.location;
    // Shows that PutLocation replaces the field instead of adding to it.
    listing->SetCodeField("stale");
    listing->PutLocation(c.mode);
    EXPECT_EQ(listing->CodeField(), c.text) << static_cast<int>(c.mode) << " " << c.location;
  }
}

// Of the ten characters added to 250, five fit. Setting an overlong text is cut at the same limit
// as appending one.
TEST_F(ListingTest, CodeFieldIsCutAt255Characters) {
  listing->SetCodeField(std::string(250, 'A'));
  listing->AppendCodeField("0123456789");
  EXPECT_EQ(listing->CodeField(), std::string(250, 'A') + "01234");
  listing->SetCodeField(std::string(300, 'B'));
  EXPECT_EQ(listing->CodeField().size(), 255u);
}

// A call line keeps its line number although the depth is already 1. Body lines carry M in the
// number's last column, and so does the exitm line, although the depth is back at 0 by then.
TEST_F(ListingTest, MacroExpansionLinesAreMarkedAndHiddenUnderNoexpand) {
  listing->StartPage(0);
  nesting.macroDepth = 1;
  nesting.macroCallLine = true;
  Source(10, "call line");
  nesting.macroCallLine = false;
  Source(3, "body line");
  nesting.exitmOnThisLine = true;
  nesting.macroDepth = 0;
  Source(11, "exitm line");
  nesting.exitmOnThisLine = false;

  // From here only the outermost call is listed. A call at depth 2 belongs to a hidden body and
  // stays hidden, even though macroCallLine is set.
  listing->SetExpansionListing(false);
  nesting.macroDepth = 1;
  nesting.macroCallLine = true;
  Source(12, "call line, no expand");
  nesting.macroCallLine = false;
  Source(4, "hidden body line");
  nesting.macroDepth = 2;
  nesting.macroCallLine = true;
  Source(5, "hidden nested call");
  EXPECT_EQ(Close(), FirstPageHeader() +
                         "                      00010 call line\n"
                         "                          M body line\n"
                         "                          M exitm line\n"
                         "                      00012 call line, no expand\n");
}

// A reset turns expansion listing back on, unless the setting is fixed. Then macroExpansionListed
// decides, and here it overrides the true set just before.
TEST_F(ListingTest, ExpansionListingResetsEachPassUnlessFixed) {
  listing->SetExpansionListing(false);
  listing->ResetExpansionListing();
  EXPECT_TRUE(listing->ExpansionListing());
  settings.macroExpansionFixed = true;
  settings.macroExpansionListed = false;
  listing->SetExpansionListing(true);
  listing->ResetExpansionListing();
  EXPECT_FALSE(listing->ExpansionListing());
}

// The 100 characters split into 80 and 20, the rest indented by 28 to stand under the source text.
// Without wrap the last 20 are lost, which makes three body lines in all.
TEST_F(ListingTest, LongLinesWrapOrAreCutAtTheColumnsSetting) {
  listing->StartPage(0);
  listing->options.columns = 80;
  std::string text;
  // Running through the alphabet gives neighbouring columns different letters, so a cut one column
  // off would show.
  for (int i = 0; i < 100; ++i) text += static_cast<char>('a' + i % 26);
  listing->ListText(text);
  listing->options.wrap = false;
  listing->ListText(text);
  const std::vector<std::string> lines = SplitLines(Close());
  ASSERT_EQ(lines.size(), 6u + 3u);
  EXPECT_EQ(lines[6], text.substr(0, 80));
  EXPECT_EQ(lines[7], std::string(28, ' ') + text.substr(80));
  EXPECT_EQ(lines[8], text.substr(0, 80));
}

// The indent of 28 uses up the whole width, so a continuation line has no room left. It must still
// take one character, or the wrap would never finish: a, b and c get a line each.
TEST_F(ListingTest, WrapAtTheNarrowestWidthStillEnds) {
  listing->StartPage(0);
  listing->options.columns = 28;
  listing->ListText(std::string(28, 'x') + "abc");
  const std::vector<std::string> lines = SplitLines(Close());
  ASSERT_EQ(lines.size(), 6u + 4u);
  EXPECT_EQ(lines[7], std::string(28, ' ') + "a");
  EXPECT_EQ(lines[9], std::string(28, ' ') + "c");
}

TEST_F(ListingTest, PagesHold53LinesBelowTheirHeaderAndStartWithAFormFeed) {
  listing->StartPage(0);
  for (int i = 1; i <= 54; ++i) listing->ListText("line " + std::to_string(i));
  EXPECT_EQ(listing->PageCount(), 2);
  const std::string text = Close();
  const std::string page2 =
      "line 53\n\f" + Header1(2) + "\n\n\nLOC  OBJECT CODE     LINE SOURCE TEXT\n  VALUE\n\nline 54\n";
  // Stops the test if the text is shorter than the expected tail, since the subtraction below
  // would wrap round.
  ASSERT_GE(text.size(), page2.size());
  EXPECT_EQ(text.substr(text.size() - page2.size()), page2);
  EXPECT_EQ(text.find('\f'), text.size() - page2.size() + 8);
}

TEST_F(ListingTest, PageLengthZeroWritesNoLaterHeaders) {
  listing->options.pageLength = 0;
  listing->StartPage(0);
  for (int i = 0; i < 200; ++i) listing->ListText("x");
  const std::string text = Close();
  EXPECT_EQ(text.find('\f'), std::string::npos);
  // The first and last match are the same place, so the word stands in the file once.
  EXPECT_EQ(text.find("PAGE"), text.rfind("PAGE"));
  EXPECT_EQ(listing->PageCount(), 1);
}

TEST_F(ListingTest, StartPageWithRoomLeftDoesNothing) {
  EXPECT_TRUE(listing->StartPage(0));
  EXPECT_FALSE(listing->StartPage(53));
  EXPECT_TRUE(listing->StartPage(54));
  EXPECT_EQ(listing->PageCount(), 2);
}

// Turning the list option off affects source lines only; an error must stay visible in the
// listing.
TEST_F(ListingTest, NolistKeepsDiagnosticsAndDropsSourceLines) {
  listing->StartPage(0);
  listing->options.on = false;
  listing->ListDiagnostic("Error[113]  : Symbol not previously defined (FOO)");
  Source(4, "movwf FOO");
  EXPECT_EQ(Close(), FirstPageHeader() + "Error[113]  : Symbol not previously defined (FOO)\n");
}

// Tries the two conditions one after the other. Neither may leave a line record behind, and the
// file, though opened, stays empty.
TEST_F(ListingTest, NothingIsWrittenInPass1OrWithoutARequestedListing) {
  pass.pass1 = true;
  listing->StartPage(0);
  Source(1, "pass one");
  listing->ListText("pass one");
  listing->ListRaw("\f");
  pass.pass1 = false;
  settings.listingFileWanted = false;
  listing->ListText("not requested");
  listing->ListDiagnostic("not requested");
  EXPECT_TRUE(listing->LineRecords().Empty());
  EXPECT_EQ(Close(), "");
}

// Each record holds the file index, flags, line number and listed address. The first page header
// gives one record for its six lines, while the header of page two gives one for each line.
TEST_F(ListingTest, LineRecordsFollowEveryListingLine) {
  position.fileIndex = 0;
  position.lineNumber = 0;
  listing->StartPage(0);
  position.fileIndex = 1;
  position.listedAddress = 0x20;
  listing->options.columns = 40;
  listing->ListDiagnostic("Warning[202]: a diagnostic");
  listing->SetLineFlags(kLineFlagsNewSourceLine);
  position.lineNumber = 9;
  listing->ListSourceLine(std::string(20, 'y'));  // 22 + 6 + 20 columns: one wrap
  listing->SetCodeField(std::string(30, '0'));    // a second code chunk
  // Without the no-code bit the flags are 0x80 instead of 0x90. The top bit marks the first
  // listing line of a source line; the wrap and the second code chunk lack it.
  listing->SetLineFlags(kLineFlagsNewSourceLine & ~kLineFlagNoCode);
  position.lineNumber = 10;
  listing->ListSourceLine("z");
  // Six header lines and the five listed so far fill a page of 11, so the next line must open page
  // two.
  listing->options.pageLength = 11;
  listing->ListText("forces page two");

  const std::vector<LineRecord> expected = {
      {0, 0xFF, 0, 6},     {1, 0x12, 0, 0x20},   // page header, diagnostic
      {1, 0x90, 9, 0x20},  {1, 0x10, 9, 0x20},   // source line and its wrap
      {1, 0x80, 10, 0x20}, {1, 0x00, 10, 0x20},  // code chunk one and two
      {1, 2, 10, 0x20},    {1, 2, 10, 0x20},    {1, 2, 10, 0x20},
      {1, 2, 10, 0x20},    {1, 2, 10, 0x20},    {1, 2, 10, 0x20},  // page two header
      {1, 0x00, 10, 0x20},
  };
  EXPECT_EQ(RecordsOf(listing->LineRecords()), expected);
  // Eighteen lines against thirteen records: the difference is the first header, with one record
  // for six lines.
  EXPECT_EQ(SplitLines(Close()).size(), 6u + 5u + 6u + 1u);
  listing->OpenLineRecords();
  EXPECT_TRUE(listing->LineRecords().Empty());
}

// The one record is that of the page header; the late diagnostic adds none.
TEST_F(ListingTest, AClosedListingTakesNoFurtherLines) {
  listing->StartPage(0);
  Close();
  listing->ListDiagnostic("Error[131]  : Processor type is undefined");
  EXPECT_EQ(listing->LineRecords().Size(), 1u);
}

// Destroyed without CloseListing, as happens when a run breaks off, the listing takes its
// unfinished file with it.
TEST_F(ListingTest, AnIncompleteListingIsRemoved) {
  listing->StartPage(0);
  listing->ListText("half");
  listing.reset();
  EXPECT_FALSE(fileSystem.Read(path));
}

// The directory does not exist, so the open fails on the real file system. The failure arrives as
// a ProgramEnd exception that carries the exit code and the message with the system's own reason.
TEST(ListingOpen, UnwritablePathEndsWithCouldNotOpen) {
  PassState pass;
  LinePosition position;
  MacroNesting nesting;
  SectionPosition section;
  LocationCounter location;
  Settings settings;
  FileNames files;
  Listing listing(pass, position, nesting, location, settings, files);
  try {
    listing.OpenListing(DiskFiles(), "/nonexistent-dir/x.lst");
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitOpen);
    EXPECT_EQ(end.Message(), "Couldn't open list file \"/nonexistent-dir/x.lst\": No such file or directory");
  }
}

// Month comes before day, and minutes and seconds are padded to two digits.
TEST(ListingHeader, LongNamesAndLaterTimes) {
  std::tm when{};
  when.tm_year = 2000 - 1900;
  when.tm_mon = 0;
  when.tm_mday = 5;
  when.tm_hour = 13;
  when.tm_min = 7;
  when.tm_sec = 9;
  EXPECT_EQ(PageHeaderLine1("/a/b/Main.Asm", when, 12),
            "KESTA " + Release() + "      Main.Asm   1-5-2000  13:07:09         PAGE 12");
  // The name field starts at column 29 and is 12 wide, with shorter names set to the right. This
  // name of 22 characters starts at the same column and pushes the date along instead of being
  // cut.
  EXPECT_EQ(PageHeaderLine1("a_rather_long_name.asm", when, 3).substr(29, 25), "a_rather_long_name.asm   ");
}

// Diagnostics reach the listing through the hooks of the assembly, before their line.
TEST(ListingDiagnostics, ReportsStandInOrderBeforeTheirSourceLine) {
  FixClock();
  MemoryFileSystem files;
  std::ostringstream screen;
  Assembly a(screen, false, files);
  a.files.source = "prog.asm";
  a.settings.quiet = true;
  a.pass.pass1 = false;
  a.listing.OpenListing(files, "p.lst");
  a.listing.StartPage(0);
  a.position.lineNumber = 12;
  // Reports are listed as they are made, so the source line they concern has to be listed after
  // them.
  a.diag.Report(Diagnostic::UndefinedSymbol, "FOO");
  a.diag.Report(Diagnostic::RegisterNotInBank0);
  a.listing.ListSourceLine("  movwf FOO");
  ASSERT_TRUE(a.listing.CloseListing());
  const std::vector<std::string> lines = SplitLines(files.Read("p.lst").value_or(""));
  ASSERT_EQ(lines.size(), 9u);
  EXPECT_EQ(lines[6], "Error[113]  : Symbol not previously defined (FOO)");
  EXPECT_EQ(lines[7], "Message[302]: Register in operand not in bank 0.  Ensure that bank bits are correct.");
  EXPECT_EQ(lines[8], std::string(22, ' ') + "00012   movwf FOO");
}

TEST(ListingDiagnostics, ListingOnTheConsoleKeepsDiagnosticsOffTheScreen) {
  std::ostringstream screen;
  MemoryFileSystem files;
  Assembly a(screen, false, files);
  a.pass.pass1 = false;
  a.settings.listingFileWanted = false;  // keeps this test's standard output clean
  a.listing.OpenListing(files, "CON");
  // The name CON selects the console instead of a file.
  EXPECT_TRUE(a.listing.ToConsole());
  a.diag.Report(Diagnostic::UndefinedSymbol, "FOO");
  EXPECT_EQ(screen.str(), "");
  // Only the screen copy is dropped; the error still counts.
  EXPECT_EQ(a.diag.counts.errors, 1);
}

// --- trailer ---

class ListingTrailerTest : public ListingTest {
 protected:
  // The base fixture is built first, so its pass, position and settings exist when these members
  // are made from them. Among the members, screen needs out, diag needs screen, and symbols needs
  // diag.
  ListingTrailerTest()
      : screen(out, false),
        diag(pass, position, settings, screen),
        symbols(diag, pass, position, nesting, section, location, settings) {}

  // The lines after the page that the trailer started.
  std::vector<std::string> Body() {
    std::vector<std::string> lines = SplitLines(Close());
    // The min keeps the start inside the vector when the listing has fewer than six lines; the
    // result is then empty.
    return {lines.begin() + std::min<std::size_t>(6, lines.size()), lines.end()};
  }

  std::ostringstream out;
  Screen screen;
  Diagnostics diag;
  SymbolTable symbols;
};

// Symbols are defined out of order and must be listed by name. Names are padded to 34 columns, and
// values have eight hex digits, so -1 shows as FFFFFFFF. A define shows the text that the callback
// returns, and a macro shows no value.
TEST_F(ListingTrailerTest, SymbolTableListsValuesAndDefineTexts) {
  symbols.DefineSymbol("ALPHA", SymbolKind::Constant, 10);
  symbols.DefineSymbol("MINUS", SymbolKind::Constant, -1);
  symbols.DefineSymbol("DEBUG", SymbolKind::PlainDefine, 0);
  symbols.DefineSymbol("MYMAC", SymbolKind::Macro, 0);
  symbols.DefineSymbol("LOOP", SymbolKind::AddressLabel, 0x12);
  ListSymbolTable(*listing, symbols,
                  [](std::string_view name) { return name == "DEBUG" ? std::string("1") : std::string{}; });
  const std::vector<std::string> lines = SplitLines(Close());
  ASSERT_EQ(lines.size(), 11u);
  // The table opens its own page, and its title and headings stand where the LOC and VALUE lines
  // would.
  EXPECT_EQ(lines[3], "SYMBOL TABLE");
  EXPECT_EQ(lines[4], "  LABEL" + std::string(27, ' ') + "  VALUE ");
  EXPECT_EQ(lines[6], "ALPHA" + std::string(29, ' ') + "0000000A");
  EXPECT_EQ(lines[7], "DEBUG" + std::string(29, ' ') + "1");
  EXPECT_EQ(lines[8], "LOOP" + std::string(30, ' ') + "00000012");
  EXPECT_EQ(lines[9], "MINUS" + std::string(29, ' ') + "FFFFFFFF");
  EXPECT_EQ(lines[10], "MYMAC" + std::string(29, ' '));
  EXPECT_EQ(RecordsOf(listing->LineRecords()).back().flags, kLineFlagsTrailer);
}

// Not even a page header is written when the table is off.
TEST_F(ListingTrailerTest, SymbolTableOffWritesNothing) {
  symbols.DefineSymbol("ALPHA", SymbolKind::Constant, 10);
  listing->SetSymbolTableListed(false);
  ListSymbolTable(*listing, symbols, {});
  EXPECT_EQ(Close(), "");
}

// Builds one map row of 64 addresses in four groups of 16, a space before each group. Places past
// the end of the given marks count as unused, so Marks("XXX") needs only the used start.
std::string Marks(std::string_view used) {
  std::string row;
  for (std::size_t i = 0; i < 64; ++i) {
    if (i % 16 == 0) row += ' ';
    row += i < used.size() ? used[i] : '-';
  }
  return row;
}

// The map works in bytes, and a word covers two of them: word 0x43 sets bytes 0x86 and 0x87.
void MarkWord(UsedMap& map, uint32_t wordAddress) {
  map.Set(2 * wordAddress);
  map.Set(2 * wordAddress + 1);
}

// A last address of 0x3FF means 1024 words. Five of the six marked words lie in that range,
// leaving 1019 free; 0x2007 gets its row but is not counted. Rows without a used word are left
// out.
TEST_F(ListingTrailerTest, MemoryMapOfA14BitProgramInSeveralPlaces) {
  UsedMap map;
  for (uint32_t w : {0u, 1u, 2u, 0x43u, 0x3FFu, 0x2007u}) MarkWord(map, w);
  listing->StartPage(0);
  ListMemoryMap(*listing, MemoryMapTarget{AddressingMode::Word, false, 0x3FF},
                [&](const UsedPageVisitor& visit) { visit(0, map); });
  const std::vector<std::string> expected = {
      "",
      "",
      "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)",
      "",
      "0000 :" + Marks("XXX"),
      "0040 :" + Marks("---X"),
      "03C0 :" + Marks(std::string(63, '-') + "X"),
      "2000 :" + Marks("-------X"),
      "",
      "All other memory blocks unused.",
      "",
      "Program Memory Words Used:     5",
      "Program Memory Words Free:  1019",
      "",
  };
  EXPECT_EQ(Body(), expected);
}

// The flag for a 16-bit core suppresses the line with the free count. Row labels have four digits,
// so the byte in page 1 appears under 0000 as well.
TEST_F(ListingTrailerTest, MemoryMapByteAddressedPagesAndNoFreeCountFor16BitCores) {
  UsedMap page0;
  UsedMap page1;
  page0.Set(0x40);
  page0.Set(0x41);
  page1.Set(0x0);
  ListMemoryMap(*listing, MemoryMapTarget{AddressingMode::Byte, true, 0xFFFF}, [&](const UsedPageVisitor& visit) {
    visit(0, page0);
    visit(1, page1);
  });
  const std::vector<std::string> lines = SplitLines(Close());
  ASSERT_EQ(lines.size(), 11u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[4], "0040 :" + Marks("XX"));
  EXPECT_EQ(lines[5], "0000 :" + Marks("X"));
  // The page-1 byte lies at 0x10000, above the last program address: shown, not counted.
  EXPECT_EQ(lines[9], "Program Memory Bytes Used:     2");
  EXPECT_EQ(lines[10], "");
}

// A page is 0x10000 bytes, so byte 0x80 of page 1 is byte 0x10080, or word 0x8040. One marked byte
// is enough for the word to count as used.
TEST_F(ListingTrailerTest, MemoryMapOfAWordPageShowsItsWordAddressAndMemoryDevicesCountBytes) {
  UsedMap page1;
  page1.Set(0x80);
  ListMemoryMap(*listing, MemoryMapTarget{AddressingMode::Word, false, 0xFFFF},
                [&](const UsedPageVisitor& visit) { visit(1, page1); });
  // The same map is now shown as page 0 of a device with 128 bytes. Byte 0x80 is just past its
  // last address 0x7F, so it is shown but not counted.
  ListMemoryMap(*listing, MemoryMapTarget{AddressingMode::None, false, 0x7F},
                [&](const UsedPageVisitor& visit) { visit(0, page1); });
  const std::vector<std::string> lines = SplitLines(Close());
  ASSERT_EQ(lines.size(), 22u);
  EXPECT_EQ(lines[4], "8040 :" + Marks("X"));
  EXPECT_EQ(lines[8], "Program Memory Words Used:     1");
  EXPECT_EQ(lines[9], "Program Memory Words Free: 65535");
  // The second map starts at index 11, so its first row is at 11 + 4.
  EXPECT_EQ(lines[15], "0080 :" + Marks("X"));
  EXPECT_EQ(lines[19], "Memory Bytes Used:     0");
  EXPECT_EQ(lines[20], "Memory Bytes Free:   128");
}

// Page 0x30 lies far above the last program address 0x7FFF. Only the four code bytes count, which
// leaves 32768 - 4 = 32764 free.
TEST_F(ListingTrailerTest, MemoryMapOfTheEnhancedCoreCountsNoConfigurationBytes) {
  UsedMap code;
  UsedMap config;
  for (uint32_t b = 0; b < 4; ++b) code.Set(b);
  for (uint32_t b : {0u, 1u, 6u, 7u}) config.Set(b);  // 0x300000, 0x300001, 0x300006, 0x300007
  ListMemoryMap(*listing, MemoryMapTarget{AddressingMode::Byte, false, 0x7FFF}, [&](const UsedPageVisitor& visit) {
    visit(0, code);
    visit(0x30, config);
  });
  const std::vector<std::string> lines = SplitLines(Close());
  ASSERT_EQ(lines.size(), 12u);
  EXPECT_EQ(lines[4], "0000 :" + Marks("XXXX"));
  EXPECT_EQ(lines[5], "0000 :" + Marks("XX----XX"));
  EXPECT_EQ(lines[9], "Program Memory Bytes Used:     4");
  EXPECT_EQ(lines[10], "Program Memory Bytes Free: 32764");
}

// Twelve lines are left on the page, too few for the map to begin there. On the new page its title
// takes the place of the column headings.
TEST_F(ListingTrailerTest, MemoryMapStartsANewPageWhenLittleRoomIsLeft) {
  listing->StartPage(0);
  for (int i = 0; i < 41; ++i) listing->ListText("filler");  // 6 + 41 = 47 of 59 lines
  ListMemoryMap(*listing, MemoryMapTarget{AddressingMode::Word, false, 0x3FF}, {});
  const std::string text = Close();
  const std::size_t formFeed = text.find('\f');
  ASSERT_NE(formFeed, std::string::npos);
  const std::vector<std::string> page2 = SplitLines(text.substr(formFeed + 1));
  ASSERT_GE(page2.size(), 8u);
  EXPECT_EQ(page2[0], Header1(2));
  EXPECT_EQ(page2[3], "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)");
  EXPECT_EQ(page2[4], "");
  EXPECT_EQ(page2[6], "");
  EXPECT_EQ(page2[7], "All other memory blocks unused.");
}

// The map shows exactly the addresses stored into the image, page by page.
TEST_F(ListingTrailerTest, MemoryMapReadsTheFlushedImage) {
  CodeImage image;
  UsedMap used;
  // Stores the low byte first, so each word reads 0x2805.
  auto storeWord = [&](uint32_t wordAddress) {
    image.StoreByte(2 * wordAddress, 0x05, used, diag);
    image.StoreByte(2 * wordAddress + 1, 0x28, used, diag);
  };
  for (uint32_t w : {0u, 1u, 2u, 0x100u, 0x13Fu, 0x2007u, 0x8001u}) storeWord(w);
  // The stored bytes have to be flushed before the map is read from the image.
  image.Flush(used, diag);
  ASSERT_EQ(diag.counts.errors, 0);

  ProcessorSettings processor;
  processor.core = CoreKind::Core14;
  processor.addressingMode = AddressingMode::Word;
  processor.lastProgramAddress = 0x3FF;
  // The target is derived from the processor settings here, not written out by hand as in the
  // tests above.
  ListMemoryMap(*listing, MemoryMapTargetOf(processor),
                [&](const UsedPageVisitor& visit) { ForEachImagePage(image, visit); });
  const std::vector<std::string> lines = SplitLines(Close());
  const std::vector<std::string> expected = {
      "",
      "",
      "MEMORY USAGE MAP ('X' = Used,  '-' = Unused)",
      "",
      "0000 :" + Marks("XXX"),
      "0100 :" + Marks("X" + std::string(62, '-') + "X"),
      "2000 :" + Marks("-------X"),
      "8000 :" + Marks("-X"),
      "",
      "All other memory blocks unused.",
      "",
      // Word 0x8001 is beyond the last program address: it is shown, not counted.
      "Program Memory Words Used:     5",
      "Program Memory Words Free:  1019",
      "",
  };
  EXPECT_EQ(lines, expected);

  processor.core = CoreKind::Core16;
  EXPECT_TRUE(MemoryMapTargetOf(processor).sixteenBitCore);
}

TEST_F(ListingTrailerTest, MemoryMapOffWritesNothing) {
  listing->SetMemoryMapListed(false);
  ListMemoryMap(*listing, MemoryMapTarget{}, {});
  EXPECT_EQ(Close(), "");
}

// Counts are set to the right in five columns, which 12345 fills. Errors have no suppressed count,
// and the listing ends with a form feed that no newline follows.
TEST_F(ListingTrailerTest, DiagnosticCountsEndWithAFormFeed) {
  listing->StartPage(0);
  diag.counts.errors = 0;
  diag.counts.warnings = 2;
  diag.counts.warningsSuppressed = 1;
  diag.counts.messages = 12345;
  diag.counts.messagesSuppressed = 0;
  ListDiagnosticCounts(*listing, diag.counts);
  EXPECT_EQ(Close(), FirstPageHeader() +
                         "\n"
                         "Errors   :     0\n"
                         "Warnings :     2 reported,     1 suppressed\n"
                         "Messages : 12345 reported,     0 suppressed\n"
                         "\n"
                         "\f");
}

}  // namespace
}  // namespace kesta
