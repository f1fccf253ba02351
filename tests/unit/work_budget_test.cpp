// Hostile sources of a few hundred bytes end at a budget with an error naming it, and leave
// no output behind; the budgets are raised and lowered by option.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/program_end.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

// A macro that calls itself on every level below 16, as often as given.
std::string SelfCallingMacro(int callsPerLevel) {
  // A call with n > 0 makes callsPerLevel calls with n-1, so "m 16" with two calls a level comes
  // to 1 + 2 + 4 + ... + 65536 = 131071 expansions, far past a budget of 3000 lines. The recursion
  // does end at n = 0, unlike the loops below; its size is what the budget has to stop.
  std::string text = "        processor 62e16\nm       macro n\n        if n > 0\n";
  for (int i = 0; i < callsPerLevel; ++i) text += "        m n-1\n";
  return text + "        endif\n        nop\n        endm\n        m 16\n        end\n";
}

std::string NestedEndlessLoops(int depth) {
  std::string text = "        processor 62e16\n";
  for (int i = 0; i < depth; ++i) text += "        while 1\n";
  text += "        nop\n";
  for (int i = 0; i < depth; ++i) text += "        endw\n";
  return text + "        end\n";
}

struct HostileCase {
  const char* what;
  std::string source;
  std::vector<std::string> options;
  std::string message;
};

TEST(WorkBudget, HostileSourcesStopAtTheBudgetAndLeaveNoOutputs) {
  // Messages are compared whole, including the place where the budget ran out. K multiplies by
  // 1024: 3K is 3072 lines and 64K is 65536 bytes. The error case could raise 250 * 250 = 62500
  // diagnostics, and the listing case repeats its nop 20 * 150 = 3000 times.
  const HostileCase cases[] = {
      {"two self-calls per level",
       SelfCallingMacro(2),
       {"--max-lines=3000"},
       "prog.asm:5: error: more than 3000 lines in one pass (raise the budget with --max-lines=N)"},
      {"three self-calls per level",
       SelfCallingMacro(3),
       {"--max-lines=3000"},
       "prog.asm:3: error: more than 3000 lines in one pass (raise the budget with --max-lines=N)"},
      {"eight nested endless loops",
       NestedEndlessLoops(8),
       {"--max-lines=3K"},
       "prog.asm:10: error: more than 3072 lines in one pass (raise the budget with --max-lines=N)"},
      {"an error on every line",
       "        processor 62e16\ni = 0\n        while i < .250\nj = 0\n        while j < .250\n"
       "        error \"again\"\nj += 1\n        endw\ni += 1\n        endw\n        end\n",
       {"--max-diagnostics=300"},
       "prog.asm:6: error: more than 300 diagnostics (raise the budget with --max-diagnostics=N)"},
      {"a listing beyond its size",
       "        processor 62e16\ni = 0\n        while i < .20\nj = 0\n        while j < .150\n        nop\n"
       "j += 1\n        endw\ni += 1\n        endw\n        end\n",
       {"--max-output=64K", "-x"},
       "prog.lst: error: output larger than 65536 bytes (raise the budget with --max-output=BYTES)"},
  };
  for (const HostileCase& c : cases) {
    SCOPED_TRACE(c.what);
    testing::AssemblyHarness run;
    // What an earlier run left must not pass for this run's result.
    for (const char* name : {"prog.hex", "prog.cod", "prog.lst", "prog.err"}) run.files.Put(name, "old");
    std::vector<std::string> options = c.options;
    options.push_back("-q");
    const testing::AssemblyOutputs& out = run.AssembleSource(c.source, options);
    EXPECT_TRUE(out.programEnded);
    EXPECT_EQ(out.exitCode, kExitErrors);
    EXPECT_EQ(out.message, c.message);
    // The one file left is the source: the four planted above must be gone as well, or five would
    // be counted.
    EXPECT_EQ(run.files.Files().size(), 1u) << "outputs left beside the source";
  }
}

TEST(WorkBudget, ErrorsBeyondSixteenBitsAreCountedAndStopTheHexFile) {
  // 1024 lines that name an undefined symbol 64 times each: 65,536 errors, which a 16-bit count takes for none.
  std::string undefined = "q";
  // One q and 63 more make the 64 names of a line; 256 * 4 rounds give the 1024 lines.
  for (int i = 1; i < 64; ++i) undefined += "+q";
  testing::AssemblyHarness run;
  const testing::AssemblyOutputs& out =
      run.AssembleSource("        processor 62e16\ni = 0\n        while i < .256\nj = 0\n        while j < 4\nx = " +
                             undefined + "\nj += 1\n        endw\ni += 1\n        endw\n        end\n",
                         {"-l-", "-e-"});
  // A normal end shows that no budget cut the run short, so the total on the screen covers the
  // whole source.
  EXPECT_FALSE(out.programEnded) << out.message;
  EXPECT_EQ(out.exitCode, kExitErrors);
  EXPECT_NE(out.screen.find("Errors          : 65536\n"), std::string::npos);
  EXPECT_FALSE(out.hex);
}

TEST(WorkBudget, BadBudgetValuesAreCommandLineErrors) {
  // In turn: zero, no digits at all, letters, a suffix that is not accepted, more than 64 bits can
  // hold, and a product that overflows: 17179869184 is 2^34, and times 2^30 it is 2^64, which
  // would wrap to 0.
  for (const char* option : {"--max-lines=0", "--max-lines=", "--max-diagnostics=ten", "--max-output=1T",
                             "--max-output=99999999999999999999", "--max-output=17179869184G"}) {
    SCOPED_TRACE(option);
    testing::AssemblyHarness run;
    const testing::AssemblyOutputs& out = run.AssembleSource("        end\n", {option});
    EXPECT_EQ(out.exitCode, kExitCommandLine);
    EXPECT_EQ(out.message, std::string("Error in parameter \"") + option + "\".");
  }
}

TEST(WorkBudget, RaisedBudgetsLetALargeRunEnd) {
  testing::AssemblyHarness run;
  // 200 rounds of a four-line loop come to about 800 lines, which fits in 1000.
  const testing::AssemblyOutputs& out = run.AssembleSource(
      "        processor 62e16\ni = 0\n        while i < .200\n        nop\ni += 1\n        endw\n        end\n",
      {"-q", "--max-lines=1000", "--max-output=1M"});
  EXPECT_EQ(out.exitCode, kExitOk) << out.message;
  EXPECT_TRUE(out.hex);
  EXPECT_TRUE(out.listing);
}

// The end of the source is checked whatever IF level is still open.
TEST(WorkBudget, EndChecksAreReportedInsideAFalseIf) {
  testing::AssemblyHarness run;
  const testing::AssemblyOutputs& out = run.AssembleSource("        nop\n        if 0\n        nop\n", {"-q"});
  EXPECT_EQ(out.exitCode, kExitErrors);
  const std::string errors = out.errors.value_or("");
  EXPECT_NE(errors.find("Error[125]   prog.asm 4 : Illegal condition (EOF encountered before END or conditional end "
                        "directive)\n"),
            std::string::npos)
      << errors;
  EXPECT_NE(errors.find("Error[131]   prog.asm 4 : Processor type is undefined\n"), std::string::npos) << errors;
  EXPECT_FALSE(out.hex);
}

}  // namespace
}  // namespace kesta
