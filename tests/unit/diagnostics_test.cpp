/*
 * Checks how one report is composed, filtered, counted and sent to the error file, the listing and
 * the screen. The harness joins a Diagnostics object to a string stream and to callbacks that
 * stand for the rest of the assembler, so tests steer it by changing the pass, the settings or the
 * active flag before calling Report. A report passes the active and mute checks first, then level
 * and number filters, and what remains is counted and written. The last test covers Screen alone.
 */
#include "diag/diagnostics.hpp"

#include <gtest/gtest.h>

#include <sstream>
#include <vector>

#include "platform/memory_file_system.hpp"

namespace kesta {
namespace {

struct Harness {
  // The members are built in declaration order, so the stream, settings, pass and position exist
  // before the screen and the diagnostics that refer to them.
  Harness() : screen(out, false), diag(pass, position, settings, screen) {
    // Pass 2 is set because the errors these tests raise are dropped in pass 1.
    pass.pass1 = false;
    position.lineNumber = 12;
    // The callbacks capture this, so a harness must stay where it was built; in return, a later
    // change of active is seen by the next report.
    diag.SetSite({.assemblyActive = [this] { return active; },
                  .describe = [](DiagnosticRecord& record) { record.site.fileName = "/work/T.ASM"; },
                  .listDiagnostic = [this](std::string_view line) { listing.emplace_back(line); },
                  .listingToConsole = {}});
  }
  std::ostringstream out;
  Settings settings;
  PassState pass;
  LinePosition position;
  MacroNesting nesting;
  SectionPosition section;
  LocationCounter location;
  Screen screen;
  Diagnostics diag;
  bool active = true;
  std::vector<std::string> listing;
};

TEST(Diagnostics, ThreeOutputsOfOneReport) {
  Harness h;
  MemoryFileSystem files;
  h.diag.OpenErrorFile(files, "T.ERR");
  h.diag.Report(Diagnostic::UndefinedSymbol, "FOO");
  // The file is read back only after closing has succeeded.
  ASSERT_TRUE(h.diag.CloseErrorFile());
  EXPECT_EQ(files.Read("T.ERR").value_or(""), "Error[113]   /work/T.ASM 12 : Symbol not previously defined (FOO)\n");
  // The listing form has no file or line, and two blanks after an error number line its colon up
  // with that of Warning[202].
  EXPECT_EQ(h.listing, std::vector<std::string>{"Error[113]  : Symbol not previously defined (FOO)"});
  EXPECT_EQ(h.out.str(), "");

  // With no error file open the screen gets the report: the directory is dropped, the line number
  // is right-aligned in six columns, and the diagnostic number is left out.
  Harness screen;
  screen.diag.Report(Diagnostic::LeastSignificantBitsUsed);
  screen.diag.Report(Diagnostic::RegisterNotInBank0, "x");
  EXPECT_EQ(screen.out.str(),
            "T.ASM    12 Warning : Argument out of range.  Least significant bits used.\n"
            "T.ASM    12 Message : Register in operand not in bank 0.  Ensure that bank bits are correct. (x)\n");
  EXPECT_EQ(screen.listing[0], "Warning[202]: Argument out of range.  Least significant bits used.");
}

TEST(Diagnostics, ConsoleErrorFileAndQuietGoNowhereButTheListing) {
  Harness h;
  MemoryFileSystem files;
  // The name CON opens no file, so nothing is created and ErrorFileWritten stays false. With quiet
  // set as well, only the listing and the count still record the error.
  h.diag.OpenErrorFile(files, "CON");
  EXPECT_FALSE(h.diag.ErrorFileWritten());
  EXPECT_TRUE(files.Files().empty());
  h.settings.quiet = true;
  h.diag.Report(Diagnostic::IllegalOpcode, "X");
  EXPECT_EQ(h.out.str(), "");
  EXPECT_EQ(h.listing.size(), 1u);
  EXPECT_EQ(h.diag.counts.errors, 1);
}

TEST(Diagnostics, LevelsAndPassOneCounts) {
  struct Case {
    uint8_t level;
    bool pass1;
    uint16_t errors, warnings, warningsSuppressed, messages, messagesSuppressed;
  };
  // Level 1 suppresses messages and level 2 warnings too, but errors pass at each level. In pass 1
  // the warning and the message count as suppressed, while the error is not counted at all.
  const Case cases[] = {
      {0, false, 1, 1, 0, 1, 0},
      {1, false, 1, 1, 0, 0, 1},
      {2, false, 1, 0, 1, 0, 1},
      {0, true, 0, 0, 1, 0, 1},
  };
  for (const Case& c : cases) {
    Harness h;
    h.pass.pass1 = c.pass1;
    h.diag.SetWarningLevel(c.level);
    h.diag.Report(Diagnostic::GeneralError);
    h.diag.Report(Diagnostic::UndefinedSymbolWarning);
    h.diag.Report(Diagnostic::GeneralMessage);
    EXPECT_EQ(h.diag.counts.errors, c.errors);
    EXPECT_EQ(h.diag.counts.warnings, c.warnings);
    EXPECT_EQ(h.diag.counts.warningsSuppressed, c.warningsSuppressed);
    EXPECT_EQ(h.diag.counts.messages, c.messages);
    EXPECT_EQ(h.diag.counts.messagesSuppressed, c.messagesSuppressed);
    // Each counted report gives one listing line and a suppressed one gives none, so the rows
    // expect 3, 2, 1 and 0 lines.
    EXPECT_EQ(h.listing.size(), c.errors + c.warnings + c.messages);
  }
}

TEST(Diagnostics, InactiveAssemblyDropsAllButError142) {
  Harness h;
  h.active = false;
  h.diag.Report(Diagnostic::UndefinedSymbol, "X");
  h.diag.Report(Diagnostic::UndefinedSymbolWarning);
  EXPECT_EQ(h.diag.counts.errors, 0);
  // A report dropped for inactivity is not even counted as suppressed, unlike one dropped by level
  // or pass.
  EXPECT_EQ(h.diag.counts.warningsSuppressed, 0);
  h.diag.Report(Diagnostic::IfsNestedTooDeep);
  EXPECT_EQ(h.listing, std::vector<std::string>{"Error[142]  : IFs nested too deep"});
}

TEST(Diagnostics, DisableAndEnableByNumber) {
  Harness h;
  h.diag.DisableDiagnostic(302);
  h.diag.Report(Diagnostic::RegisterNotInBank0);
  EXPECT_EQ(h.diag.counts.messagesSuppressed, 1);
  // Errors cannot be switched off: the attempt gives warning 222, and the next line shows 113
  // still being reported.
  h.diag.DisableDiagnostic(113);
  h.diag.Report(Diagnostic::UndefinedSymbol);
  // Numbers outside the known ones give warning 221 and change nothing, for disabling as for
  // enabling 160 below.
  for (uint16_t bad : {228, 318, 250, 400, 0}) h.diag.DisableDiagnostic(bad);
  h.diag.EnableDiagnostic(160);
  h.diag.EnableDiagnostic(302);
  h.diag.Report(Diagnostic::RegisterNotInBank0);
  const std::vector<std::string> expected = {
      "Warning[222]: Error messages cannot be disabled.",
      "Error[113]  : Symbol not previously defined",
      "Warning[221]: Invalid message number (228)",
      "Warning[221]: Invalid message number (318)",
      "Warning[221]: Invalid message number (250)",
      "Warning[221]: Invalid message number (400)",
      "Warning[221]: Invalid message number (0)",
      "Warning[221]: Invalid message number (160)",
      "Message[302]: Register in operand not in bank 0.  Ensure that bank bits are correct.",
  };
  EXPECT_EQ(h.listing, expected);
  h.diag.DisableDiagnostic(201);
  h.diag.EnableAllDiagnostics();
  h.diag.Report(Diagnostic::UndefinedSymbolWarning);
  // Eight warnings: one 222, six 221 (five from disabling, one from enabling) and the undefined
  // symbol warning that EnableAllDiagnostics brought back.
  EXPECT_EQ(h.diag.counts.warnings, 8);
}

TEST(Diagnostics, TextsComposedQuotedAndCut) {
  Harness h;
  // Quotes around an argument are removed only when both ends match; the mixed pair below is kept
  // as given.
  h.diag.Report(Diagnostic::GeneralMessage, "\"hello there\"");
  h.diag.Report(Diagnostic::GeneralMessage, "'single'");
  h.diag.Report(Diagnostic::GeneralMessage, "\"mixed'");
  h.diag.Report(Diagnostic::WhileTooManyLines);
  h.diag.Report(Diagnostic::WhileTooManyIterations);
  h.diag.Report(Diagnostic::ExpandedLineTooLong);
  h.diag.Report(Diagnostic::LabelTruncated, "L");
  h.diag.Report(Diagnostic::ExtraComma);
  // The text is cut at 255 characters, not counting the "Error[102]  : " prefix. "Out of memory ("
  // takes 15, which leaves 240 x and no closing parenthesis.
  h.diag.Report(Diagnostic::OutOfMemory, std::string(300, 'x'));
  const std::vector<std::string> expected = {
      "Message[301]: MESSAGE: (hello there)",
      "Message[301]: MESSAGE: (single)",
      "Message[301]: MESSAGE: (\"mixed')",
      "Error[139]  : Maximum of 100 lines inside WHILE-ENDW",
      "Error[140]  : WHILE must terminate within 256 iterations",
      "Error[148]  : Expanded source line exceeded 200 characters.",
      "Warning[208]: Label truncated at 32 characters. (L)",
      "Warning[210]: Extra \",\"",
      "Error[102]  : Out of memory (" + std::string(255 - 15, 'x'),
  };
  EXPECT_EQ(h.listing, expected);
}

}  // namespace
}  // namespace kesta

namespace kesta {
namespace {

TEST(Diagnostics, MutedReportsAreNeitherCountedNorShown) {
  Harness h;
  {
    // Muting lasts as long as this object, so it needs a name: an unnamed temporary would end at
    // once. The block's end restores reporting, as the count after it shows.
    const Diagnostics::Mute mute(h.diag);
    h.diag.Report(Diagnostic::DivideByZero);
    h.diag.Report(Diagnostic::UndefinedSymbolWarning);
  }
  EXPECT_EQ(h.diag.counts.errors, 0);
  EXPECT_EQ(h.diag.counts.warningsSuppressed, 0);
  EXPECT_TRUE(h.listing.empty());
  h.diag.Report(Diagnostic::DivideByZero);
  EXPECT_EQ(h.diag.counts.errors, 1);
}

TEST(Diagnostics, ScreenFormOnATerminalEscapesControlBytes) {
  std::ostringstream out;
  Settings settings;
  PassState pass;
  pass.pass1 = false;
  LinePosition position;
  position.lineNumber = 3;
  Screen screen(out, true);
  Diagnostics diag(pass, position, settings, screen);
  // Only describe is given. With assemblyActive empty the assembly counts as active, and without
  // listDiagnostic the report still reaches the screen.
  diag.SetSite({.assemblyActive = {},
                .describe = [](DiagnosticRecord& record) { record.site.fileName = "t.asm"; },
                .listDiagnostic = {},
                .listingToConsole = {}});
  diag.Report(Diagnostic::GeneralError, "a\x1B[2Jb");
  // On a terminal the line starts with a carriage return, and the escape byte is spelled out so
  // that the terminal does not act on it.
  EXPECT_EQ(out.str(), "\rt.asm     3 Error   : ERROR: (a\\x1B[2Jb)\n");
}

TEST(Screen, BlanksAnOpenLineOnlyOnATerminal) {
  std::ostringstream out;
  Screen screen(out, true);
  screen.WriteLine("Assembling...");
  screen.Write("\rt.asm     3");
  // The open text is 11 characters wide without its carriage return, so 11 blanks are written
  // between two returns. WriteLine leaves no open line, so "Assembling..." is not touched.
  screen.ClearOpenLine();
  screen.ClearOpenLine();  // nothing is open any more
  EXPECT_EQ(out.str(), "Assembling...\n\rt.asm     3\r           \r");
  std::ostringstream plain;
  Screen file(plain, false);
  file.Write("x");
  file.ClearOpenLine();
  EXPECT_EQ(plain.str(), "x");
}

}  // namespace
}  // namespace kesta
