// Diagnostics of a command-line run on standard error.
#include "cli/diagnostic_output.hpp"

#include <gtest/gtest.h>

#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

TEST(DiagnosticOutput, ColourOptionAndEnvironment) {
  EXPECT_EQ(ParseColourOption("--color"), ColourMode::Always);
  EXPECT_EQ(ParseColourOption("--color=always"), ColourMode::Always);
  EXPECT_EQ(ParseColourOption("--color=never"), ColourMode::Never);
  EXPECT_EQ(ParseColourOption("--color=auto"), ColourMode::Auto);
  // An unknown value and a longer option name both give nullopt, which a caller can tell from each
  // of the three modes.
  EXPECT_EQ(ParseColourOption("--color=yes"), std::nullopt);
  EXPECT_EQ(ParseColourOption("--colors"), std::nullopt);

  struct Case {
    ColourMode mode;
    bool terminal;
    const char* noColour;
    const char* term;
    bool colour;
  };
  // Auto needs a terminal, a noColour that is null or empty, and a term other than "dumb". Always
  // overrides all three, as its row without a terminal shows, and Never wins even where Auto would
  // colour.
  const Case cases[] = {
      {ColourMode::Auto, true, nullptr, "xterm", true},   {ColourMode::Auto, false, nullptr, "xterm", false},
      {ColourMode::Auto, true, "1", "xterm", false},      {ColourMode::Auto, true, "", "xterm", true},
      {ColourMode::Auto, true, nullptr, "dumb", false},   {ColourMode::Always, false, "1", "dumb", true},
      {ColourMode::Never, true, nullptr, "xterm", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(UseColour(c.mode, c.terminal, c.noColour, c.term), c.colour)
        << static_cast<int>(c.mode) << c.terminal << (c.noColour ? c.noColour : "-") << c.term;
}

// A report reaches the user in one form per run: the screen form when the screen is in use, the
// standard error form when -q silences it.
TEST(DiagnosticOutput, QuietRunsStillReportOnStderrAndTheScreenFormIsNotRepeated) {
  constexpr std::string_view kSource =
      " processor 62E23\n"
      "lab bogus\n"
      " end\n";
  testing::AssemblyHarness quiet;
  const testing::AssemblyOutputs& q = quiet.AssembleSource(kSource, {"-q"});
  EXPECT_EQ(q.exitCode, 1);
  EXPECT_EQ(q.screen, "");
  EXPECT_EQ(q.diagnostics, "prog.asm:2: error[122]: Illegal opcode (bogus)\n");

  // Without an error file the screen shows the report in its own form, and standard error not.
  testing::AssemblyHarness console;
  const testing::AssemblyOutputs& c = console.AssembleSource(kSource, {"-e-"});
  EXPECT_NE(c.screen.find(" Error   : Illegal opcode (bogus)"), std::string::npos) << c.screen;
  EXPECT_EQ(c.diagnostics, "");
  testing::AssemblyHarness both;
  // -q takes the screen form away, so the report returns to standard error although -e- is given
  // too.
  EXPECT_EQ(both.AssembleSource(kSource, {"-e-", "-q"}).diagnostics,
            "prog.asm:2: error[122]: Illegal opcode (bogus)\n");
}

TEST(DiagnosticOutput, ColourOnRequestAndBadValuesRefused) {
  testing::AssemblyHarness coloured;
  const std::string& text =
      coloured.AssembleSource(" processor 62E23\nlab bogus\n end\n", {"-q", "--color=always"}).diagnostics;
  // Bold red and an erase to the end of the line come straight before the word. The hex escape
  // ends at the bracket, which is no hex digit.
  EXPECT_NE(text.find("\x1B[01;31m\x1B[Kerror[122]:"), std::string::npos) << text;
  testing::AssemblyHarness refused;
  // Exit code 2 sets a refused command line apart from the 1 that a source with errors gives.
  EXPECT_EQ(refused.AssembleSource(" end\n", {"--color=sometimes"}).exitCode, 2);
}

}  // namespace
}  // namespace kesta
