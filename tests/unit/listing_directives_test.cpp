/*
 * Assembles short sources in memory and checks what the listing, message and debug directives do
 * to the settings, the listing text and the error file. A ListingRun does the whole assembly in
 * its constructor and keeps the exit code, the listing and the reports in a short form; the
 * Assembly stays reachable, so a test can also read the settings left at the end of the run.
 * Listing checks rely on fixed columns and on line positions within a page, so a change of layout
 * shows up in many tests at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "output/hex_writer.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

using namespace std::string_literals;

// Only the newline is removed. A form feed stays at the front of its line, which is how the tests
// recognise a new page, and a final newline does not add an empty last line.
std::vector<std::string> SplitLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// One whole assembly of a source from the command line.
class ListingRun {
 public:
  explicit ListingRun(const std::string& source, std::vector<std::string> options = {}) {
    options.insert(options.begin(), "-q");
    const testing::AssemblyOutputs& out = run_.AssembleSource(source, options);
    // A constructor cannot use the ASSERT macros, which return from the function, so an exception
    // stops the test instead.
    if (out.programEnded) throw std::runtime_error("the run ended the program: " + out.message);
    exitCode = out.exitCode;
    listing = out.listing.value_or("");
    for (const std::string& line : SplitLines(out.errors.value_or(""))) {
      const auto open = line.find('[');
      const auto text = line.find(" : ");
      // Keeps the three digits after the bracket and the text after the first " : ". A line with
      // "[126]" and " : Argument out of range (3)" becomes "126 Argument out of range (3)", free
      // of severity, file name and line number.
      reports.push_back(line.substr(open + 1, 3) + " " + line.substr(text + 3));
    }
  }

  std::vector<std::string> Lines() const { return SplitLines(listing); }
  // The whole line has to match, so a line that begins with a form feed or has trailing blanks is
  // not found by its bare text.
  bool Listed(std::string_view line) const {
    const std::vector<std::string> lines = Lines();
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  // The listed line of a source line number: code field, number and text.
  std::string LineNumbered(int number) const {
    // Room for five digits, the space and the closing zero, seven characters in all.
    char digits[8];
    std::snprintf(digits, sizeof digits, "%05d ", number);
    for (const std::string& line : Lines()) {
      // The code field fills columns 0 to 21, the number and its space 22 to 27, and the source
      // text starts at 28. The length test comes first because compare throws when its start lies
      // beyond the end of the string.
      if (line.size() > 28 && line.compare(22, 6, digits) == 0) return line;
    }
    return "<line " + std::to_string(number) + " not listed>";
  }

  testing::AssemblyHarness run_;  // first: the assembly below is its own
  Assembly& a = run_.assembly();
  int exitCode = -1;
  std::string listing;
  std::vector<std::string> reports;  // error file lines as "number text"
};

const std::string kProcessor = "        processor 62E40\n";

struct OptionCase {
  std::string list;  // operands of one LIST line
  std::vector<std::string> reports;
  // May be left empty where the reports are the whole expectation. The loop tests it before the
  // call, since calling an empty std::function throws.
  std::function<void(const Assembly&)> check;
};

TEST(ListingDirectivesList, OptionsChangeTheirSettingOrReport) {
  // Some numbers are cut before they are checked: 300 becomes 300 - 256 = 44, which N accepts as a
  // page length and COLUMNS reports as out of range, and B=40 is reported as 8. A refused value
  // leaves the setting as it was, so the page length stays 59 after N=3 and the tab size 8 after
  // B=21. An argument too many is reported but does not stop WRAP=ON from taking effect.
  const std::vector<OptionCase> cases = {
      {"N=0", {}, [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 0); }},
      {"N=300", {}, [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 44); }},
      {"LINES=6", {}, [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 6); }},
      {"N=3",
       {"126 Argument out of range (3)"},
       [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 59); }},
      {"N=-1",
       {"126 Argument out of range (2147483647)"},
       [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 59); }},
      {"N=", {"128 Missing argument(s)"}, [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 59); }},
      {"WRAP=ON", {"127 Too many arguments"}, [](const Assembly& a) { EXPECT_TRUE(a.listing.options.wrap); }},
      {"NOWRAP", {}, [](const Assembly& a) { EXPECT_FALSE(a.listing.options.wrap); }},
      {"NOWRAP, WRAP", {}, [](const Assembly& a) { EXPECT_TRUE(a.listing.options.wrap); }},
      {"T=ON", {}, [](const Assembly& a) { EXPECT_FALSE(a.listing.options.wrap); }},
      {"TRUNC=OFF", {}, [](const Assembly& a) { EXPECT_TRUE(a.listing.options.wrap); }},
      {"FOO", {"124 Illegal argument (FOO)"}, {}},
      {"foo = 1", {"124 Illegal argument (foo=1)"}, {}},
      {"Q=1", {"124 Illegal argument (Q=1)"}, {}},
      {"D=1, E=2, XREF", {}, {}},
      {"A=ON", {}, {}},
      {"A=1", {"129 Expected (\"ON\" or \"OFF\", got \"1\")"}, {}},
      {"MM=MAYBE",
       {"129 Expected (\"ON\" or \"OFF\", got \"MAYBE\")"},
       [](const Assembly& a) { EXPECT_TRUE(a.listing.MemoryMapListed()); }},
      {"MM=OFF, ST=off",
       {},
       [](const Assembly& a) {
         // Two items of one line, one in upper and one in lower case: both have to take effect.
         EXPECT_FALSE(a.listing.MemoryMapListed());
         EXPECT_FALSE(a.listing.SymbolTableListed());
       }},
      {"B=4", {}, [](const Assembly& a) { EXPECT_EQ(a.source.TabSize(), 4); }},
      {"B=21", {"126 Argument out of range (21)"}, [](const Assembly& a) { EXPECT_EQ(a.source.TabSize(), 8); }},
      {"B=40", {"126 Argument out of range (8)"}, [](const Assembly& a) { EXPECT_EQ(a.source.TabSize(), 8); }},
      {"C=20", {"126 Argument out of range (20)"}, {}},
      {"COLUMNS=300", {"126 Argument out of range (44)"}, {}},
      {"F=INHX32", {}, [](const Assembly& a) { EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx32); }},
      {"F=BOGUS",
       {"134 Illegal hex file format (BOGUS)"},
       [](const Assembly& a) { EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx8m); }},
      {"W=2", {}, [](const Assembly& a) { EXPECT_EQ(a.diag.WarningLevel(), 2); }},
      {"X=OFF", {}, [](const Assembly& a) { EXPECT_FALSE(a.listing.ExpansionListing()); }},
      {"X=MAYBE",
       {"129 Expected (\"ON\" or \"OFF\", got \"MAYBE\")"},
       [](const Assembly& a) { EXPECT_TRUE(a.listing.ExpansionListing()); }},
      {"P=77Q10",
       {"223 Redefining processor.", "130 Processor type previously defined"},
       [](const Assembly& a) { EXPECT_EQ(a.processor.core, CoreKind::Core14); }},
      // An empty item ends the list.
      {"N=0,,N=300", {}, [](const Assembly& a) { EXPECT_EQ(a.listing.options.pageLength, 0); }},
      {"FREE", {}, [](const Assembly& a) { EXPECT_FALSE(a.source.fixedFormat); }},
  };
  for (const OptionCase& c : cases) {
    SCOPED_TRACE(c.list);
    // A new run for each row, so that every option meets the default settings and not those left
    // by the row before.
    ListingRun run(kProcessor + "        list " + c.list + "\n        end\n");
    EXPECT_EQ(run.reports, c.reports);
    if (c.check) c.check(run.a);
  }
}

TEST(ListingDirectivesList, ProcessorRadixAndPageBreaksInOneLine) {
  std::string comments;
  // Seventy lines are more than the default page of 59, so page breaks would appear in the listing
  // if n=0 had no effect.
  for (int i = 0; i < 70; ++i) comments += "; a page and more\n";
  ListingRun run(
      "        list p=77Q10, r=dec, n=0\n"
      "ten     equ 10\n" +
      comments + "        end\n");
  // The streamed text is evaluated only when the check fails, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(run.reports.empty()) << run.reports.front();
  EXPECT_EQ(run.a.processor.core, CoreKind::Enhanced16);
  EXPECT_EQ(run.a.listing.options.pageLength, 0);
  EXPECT_EQ(run.LineNumbered(2), "  0000000A            00002 ten     equ 10");
  // Form feeds only where a page is forced: the symbol table and the end.
  EXPECT_EQ(std::count(run.listing.begin(), run.listing.end(), '\f'), 2);
}

TEST(ListingDirectivesList, NumbersAreDecimalAndTheRadixComesBack) {
  const std::string comment(70, 'x');
  // LIST reads 80 as decimal although the radix is hex, and the EQU after it shows that hex is
  // back: 10 is listed as 00000010.
  ListingRun run(kProcessor +
                 "        radix hex\n"
                 "        list c=80\n"
                 "v       equ 10 ; " +
                 comment + "\n        end\n");
  EXPECT_TRUE(run.reports.empty());
  // 80 columns, not 0x80: the line of 22 + 6 + 87 characters wraps after 80.
  const std::string full = "  00000010            00004 v       equ 10 ; " + comment;
  EXPECT_TRUE(run.Listed(full.substr(0, 80)));
  // The line has 115 characters, so 35 are left for the second line, indented by 28 to stand under
  // the source text.
  EXPECT_TRUE(run.Listed(std::string(28, ' ') + full.substr(80)));
}

TEST(ListingDirectivesList, RadixItemKeepsItsRadixUnlessTheCommandLineFixedIt) {
  {
    // An R item without a value leaves the decimal radix that LIST reads its numbers with. The
    // following 10 is therefore listed as 0A, in spite of the earlier radix hex.
    ListingRun run(kProcessor + "        radix hex\n        list r=\nv       equ 10\n        end\n");
    EXPECT_EQ(run.reports, std::vector<std::string>{"128 Missing argument(s)"});
    EXPECT_EQ(run.LineNumbered(4).substr(0, 10), "  0000000A");
  }
  {
    // With the radix fixed by /rHEX the item is refused with a warning, and 10 still means 0x10.
    ListingRun run(kProcessor + "        list r=dec\nv       equ 10\n        end\n", {"/rHEX"});
    EXPECT_EQ(run.reports, std::vector<std::string>{"216 Radix superceded by command line."});
    EXPECT_EQ(run.LineNumbered(3).substr(0, 10), "  00000010");
  }
}

TEST(ListingDirectivesList, CommandLineSettingsWin) {
  {
    ListingRun run(kProcessor + "        list f=inhx32\n        end\n", {"/aINHX8S"});
    EXPECT_EQ(run.reports, std::vector<std::string>{"217 Hex file format specified on command line."});
    EXPECT_EQ(run.a.settings.hexFormat, HexFormat::Inhx8s);
  }
  {
    ListingRun run(kProcessor + "        list x=off\n        noexpand\n        expand\n        end\n", {"/m-"});
    // One report from each of the three lines: the X item, NOEXPAND and EXPAND are all refused
    // once /m- has fixed the setting.
    EXPECT_EQ(run.reports, std::vector<std::string>(3, "309 Macro expansion superceded by command line."));
    EXPECT_FALSE(run.a.listing.ExpansionListing());
  }
}

TEST(ListingDirectivesList, FreeFormatDropsTheColumnWarnings) {
  ListingRun run(kProcessor + "nop\n        list free\nnop\n        list fixed\nnop\n        end\n");
  // Three opcodes stand in column 1, but the middle one is read in free format. The two warnings
  // show that the switch works from the next line on and can be undone.
  EXPECT_EQ(run.reports.size(), 2u);
  for (const std::string& report : run.reports) EXPECT_EQ(report, "203 Found opcode in column 1. (nop)");
}

TEST(ListingDirectivesList, MaximumRomSetsTheLastProgramAddress) {
  ListingRun run(kProcessor + "        list m=255\n        nop\n        end\n");
  EXPECT_TRUE(run.reports.empty());
  // The listed value is the last address, 0xFF, not a size. Addresses 0 to 255 make 256 words, and
  // the one nop leaves the 255 free words expected below.
  EXPECT_EQ(run.LineNumbered(2).substr(0, 22), "  000000FF" + std::string(12, ' '));
  EXPECT_TRUE(run.Listed("Program Memory Words Free:   255"));
}

TEST(ListingDirectivesListing, NolistHidesSourceLinesButNotDiagnostics) {
  ListingRun run(kProcessor +
                 "        nolist\n"
                 "        messg \"hidden line\"\n"
                 "        list\n"
                 "        nop\n"
                 "        end\n");
  EXPECT_TRUE(run.Listed("Message[301]: MESSAGE: (hidden line)"));
  EXPECT_EQ(run.LineNumbered(3), "<line 3 not listed>");
  EXPECT_EQ(run.LineNumbered(4), "                      00004         list");
  EXPECT_EQ(run.LineNumbered(5), "0000   0000           00005         nop");
}

TEST(ListingDirectivesListing, SpaceStopsAtTheEndOfThePage) {
  // Ten lines a page: six header lines, the four source lines up to SPACE's own line, whose
  // page still has four lines left.
  ListingRun run(kProcessor + "        list n=12\n        space 2\n        space 100\n        end\n");
  EXPECT_TRUE(run.reports.empty());
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 19u);
  EXPECT_EQ(lines[6], "                      00001         processor 62E40");
  EXPECT_EQ(lines[7], "                      00002         list n=12");
  // The blank lines come before the line of the SPACE directive that asks for them, so "space 2"
  // itself stands at index 10.
  EXPECT_EQ(lines[8], "");
  EXPECT_EQ(lines[9], "");
  EXPECT_EQ(lines[10], "                      00003         space 2");
  // The twelfth and last line of the page: of the 100 blank lines one fits here and the rest are
  // dropped. The directive's own line follows the six header lines of page 2, at index 12 + 6 =
  // 18.
  EXPECT_EQ(lines[11], "");
  // The first header line ends in the page number, so replacing its last character gives the
  // header of page 2.
  EXPECT_EQ(lines[12], "\f" + lines[0].substr(0, lines[0].size() - 1) + "2");
  EXPECT_EQ(lines[18], "                      00004         space 100");
}

TEST(ListingDirectivesListing, SpaceRefusesANegativeCountAndWorksWithoutPageBreaks) {
  ListingRun run(kProcessor + "        list n=0\n        space -1\n        space 3\n        end\n");
  EXPECT_EQ(run.reports, std::vector<std::string>{"126 Argument out of range (-1)"});
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 14u);
  // A diagnostic is listed ahead of the source line that caused it, and the refused count adds no
  // blank lines: the three from index 10 on belong to "space 3".
  EXPECT_EQ(lines[8], "Error[126]  : Argument out of range (-1)");
  EXPECT_EQ(lines[9], "                      00003         space -1");
  EXPECT_EQ(lines[10], "");
  EXPECT_EQ(lines[12], "");
  EXPECT_EQ(lines[13], "                      00004         space 3");
}

TEST(ListingDirectivesListing, SpaceWithoutPageBreaksIsHeldToTheLongestPage) {
  ListingRun run(kProcessor + "        list n=0\n        space 1000\n        end\n");
  const std::vector<std::string> lines = run.Lines();
  // Six header lines and two source lines come before the blank ones, hence the 8. The count is
  // capped at 255 and not cut to its low byte, which would give 1000 mod 256 = 232. The size is
  // asserted first because the iterators below would otherwise run past the end.
  ASSERT_GE(lines.size(), 8u + 255u + 1u);
  EXPECT_EQ(std::count(lines.begin() + 8, lines.begin() + 8 + 255, ""), 255);
  EXPECT_EQ(lines[8 + 255], "                      00003         space 1000");
}

TEST(ListingDirectivesListing, PageTitleAndSubtitle) {
  ListingRun run(kProcessor +
                 "        title \"First part\"\n"
                 "        subtitl 'of two'\n"
                 "        page\n"
                 "        stitle \"unbalanced'\n"
                 "        page\n"
                 "        end\n");
  EXPECT_TRUE(run.reports.empty());
  const std::vector<std::string> lines = run.Lines();
  ASSERT_GE(lines.size(), 23u);
  EXPECT_EQ(lines[9], "\f" + lines[0].substr(0, lines[0].size() - 1) + "2");
  EXPECT_EQ(lines[10], "First part");
  EXPECT_EQ(lines[11], "of two");
  EXPECT_EQ(lines[15], "                      00004         page");
  EXPECT_EQ(lines[17], "\f" + lines[0].substr(0, lines[0].size() - 1) + "3");
  EXPECT_EQ(lines[18], "First part");
  // Quotes are removed only when they match, so this text keeps both of its marks.
  EXPECT_EQ(lines[19], "\"unbalanced'");
}

TEST(ListingDirectivesListing, ExpandAndNoexpand) {
  ListingRun run(kProcessor +
                 "twice   macro\n"
                 "        nop\n"
                 "        endm\n"
                 "        noexpand\n"
                 "        twice\n"
                 "        expand\n"
                 "        twice\n"
                 "        end\n");
  EXPECT_TRUE(run.reports.empty());
  const std::vector<std::string> lines = run.Lines();
  // An expanded line has an M in place of a line number. The address 0001 belongs to the second
  // call: the first one still produced its word at 0000, and NOEXPAND merely kept it out of the
  // listing.
  const auto expansions = std::count(lines.begin(), lines.end(), "0001   0000               M         nop");
  EXPECT_EQ(expansions, 1);
  EXPECT_FALSE(run.Listed("0000   0000               M         nop"));
  EXPECT_EQ(run.LineNumbered(6), "                      00006         twice");
}

TEST(ListingDirectivesMessages, ErrorlevelSwitchesAndLevels) {
  const std::string bank1 = "        movwf 0xA0\n";
  {
    // The same instruction stands before and after the switch. The first gives message 302, the
    // second is silent but counted as suppressed.
    ListingRun run(kProcessor + bank1 + "        radix hex\n        errorlevel -302\n" + bank1 + "        end\n");
    EXPECT_EQ(run.reports,
              std::vector<std::string>{"302 Register in operand not in bank 0.  Ensure that bank bits are correct."});
    EXPECT_EQ(run.a.diag.counts.messagesSuppressed, 1);
  }
  {
    // Number 101 is an error, so turning it off is refused, while turning it on passes without a
    // report. The other two numbers are not known messages, whatever their sign.
    ListingRun run(kProcessor + "        errorlevel -101, +228, -318, +101\n        end\n");
    EXPECT_EQ(run.reports,
              (std::vector<std::string>{"222 Error messages cannot be disabled.", "221 Invalid message number (228)",
                                        "221 Invalid message number (318)"}));
  }
  {
    // Level 1 hides the user message. The refused 3 does not keep that level but leaves 0 in
    // force, which is why message 302 comes through afterwards.
    ListingRun run(kProcessor + "        errorlevel 1\n        messg hidden\n        errorlevel 3\n" + bank1 +
                   "        end\n");
    EXPECT_EQ(run.reports,
              (std::vector<std::string>{"124 Illegal argument (expected 0, 1, 2, or +|-<message number>)",
                                        "302 Register in operand not in bank 0.  Ensure that bank bits are correct."}));
    EXPECT_EQ(run.a.diag.WarningLevel(), 0);
  }
  {
    // The empty item after the last comma sets no level.
    ListingRun run(kProcessor + "        errorlevel 1, -302,\n        messg hidden\n        end\n");
    EXPECT_EQ(run.reports, std::vector<std::string>{"210 Extra \",\""});
    EXPECT_EQ(run.a.diag.WarningLevel(), 1);
  }
}

TEST(ListingDirectivesMessages, ErrorlevelAfterAFixedLevel) {
  ListingRun run(kProcessor + "        errorlevel 2\n        list w=1\n        end\n", {"/w0"});
  // One report for each attempt, since ERRORLEVEL and the W item of LIST set the same level. The
  // value in brackets is the one fixed by /w0.
  EXPECT_EQ(run.reports, std::vector<std::string>(2, "308 Warning level superceded by command line value. (0)"));
  EXPECT_EQ(run.a.diag.WarningLevel(), 0);
}

TEST(ListingDirectivesMessages, UserMessageAndError) {
  ListingRun run(kProcessor +
                 "        messg \"in quotes\"\n        error 'bad value'\n        error \"x'\n        end\n");
  // A matching pair of quotes is stripped, an unmatched pair is kept as text. The ERROR directive
  // also makes the whole run end with exit code 1.
  EXPECT_EQ(run.reports,
            (std::vector<std::string>{"301 MESSAGE: (in quotes)", "101 ERROR: (bad value)", "101 ERROR: (\"x')"}));
  EXPECT_EQ(run.exitCode, 1);
  EXPECT_TRUE(run.Listed("Error[101]  : ERROR: (bad value)"));
}

TEST(ListingDirectivesDebug, BcdirectHandsTheCommandToTheDebugFile) {
  ListingRun run(kProcessor +
                 "        org 0x123\n"
                 "        bcdirect a, \"break here\"\n"
                 "        bcdirect ab, x\n"
                 "        bcdirect , x\n"
                 "        bcdirect c,\n"
                 "        bcdirect d\n"
                 "        bcdirect e,   'one, two'\n"
                 "        end\n");
  // Four faulty lines in source order: a command of two characters, an empty command, an empty
  // string after the comma, and no string at all.
  EXPECT_EQ(run.reports, (std::vector<std::string>{"129 Expected (single character rather than ab)",
                                                   "129 Expected (single character)", "129 Expected (string)",
                                                   "129 Expected (string)"}));
  // The refused commands leave no trace, and the two good ones share a single record.
  const std::vector<ImageRecord>& records = run.a.debug.Messages().Records();
  ASSERT_EQ(records.size(), 1u);
  // Each entry is the address in four bytes, high byte first, then the command character, a length
  // byte and the text: 0x0A for the ten characters of "break here", 0x08 for "one, two". The
  // literals are split because a hex escape would swallow a following a or b as another digit, and
  // the s suffix keeps the zero bytes that a plain C string would end at.
  const std::string expected =
      "\0\0\x01\x23"
      "a\x0a"
      "break here"s +
      "\0\0\x01\x23"
      "e\x08"
      "one, two"s;
  // Guards the expectation itself: 4 + 1 + 1 + 10 bytes for the first entry and 4 + 1 + 1 + 8 for
  // the second make 30.
  ASSERT_EQ(expected.size(), 30u);
  EXPECT_EQ(std::string(records[0].begin(), records[0].begin() + 30), expected);
  // The byte after the last entry is zero, so no third entry was started.
  EXPECT_EQ(records[0][30], 0);
}

}  // namespace
}  // namespace kesta
