#include "cli/exit_handler.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "base/program_end.hpp"
#include "base/run_errors.hpp"
#include "platform/break_flag.hpp"
#include "support/assembly_harness.hpp"

namespace kesta {
namespace {

namespace fs = std::filesystem;

TEST(ExitRunErrorText, EveryGroupItsEdgesAndTheGaps) {
  const std::pair<uint16_t, std::string> cases[] = {
      {0, ""},
      {1, "DOS Error: Invalid function number."},
      {2, "DOS Error: File not found."},
      {10, "DOS Error: Invalid SET command strings (environment)."},
      {18, "DOS Error: No more files."},
      {19, "Unrecognized error: 19."},
      {99, "Unrecognized error: 99."},
      {100, "I/O Error: Disk read error."},
      {101, "I/O Error: Disk write error."},
      {106, "I/O Error: Invalid numeric format."},
      {107, "Unrecognized error: 107."},
      {150, "Critical Error: Disk is write-protected."},
      {162, "Critical Error: Hardware failure."},
      {163, "Unrecognized error: 163."},
      {200, "*** FATAL ERROR: Division by zero."},
      {216, "*** FATAL ERROR: General Protection fault."},
      {217, "Unrecognized error: 217."},
      {65535, "Unrecognized error: 65535."},
  };
  for (const auto& [code, text] : cases) EXPECT_EQ(RunErrorText(code), text) << code;
}

TEST(ExitRunErrorText, FailureMessageWithItsLocation) {
  EXPECT_EQ(FailureLocationText(0x0001, 0x0A3C), "0001:0A3C");
  EXPECT_EQ(FailureLocationText(0xFFFF, 0x00af), "FFFF:00AF");
  EXPECT_EQ(RunErrorText(2) + "  (" + FailureLocationText(0x0001, 0x0A3C) + ")",
            "DOS Error: File not found.  (0001:0A3C)");
  EXPECT_EQ(RunFailureMessage(101), "I/O Error: Disk write error.  (0000:0000)");
}

TEST(ExitRunErrorText, SystemErrorNumbersMapOntoFailureCodes) {
  struct Case {
    int errorNumber;
    bool writing;
    uint16_t code;
  };
  for (const Case c : {Case{ENOENT, false, 2}, Case{ENOTDIR, false, 3}, Case{EMFILE, true, 4}, Case{EACCES, true, 5},
                       Case{EBADF, true, 6}, Case{ENOMEM, false, 8}, Case{EROFS, true, 150}, Case{ENOSPC, true, 101},
                       Case{EIO, false, 100}, Case{EIO, true, 101}}) {
    EXPECT_EQ(RunErrorCodeFor(c.errorNumber, c.writing), c.code) << c.errorNumber;
  }
}

TEST(ExitRunErrorText, FailedFileOperationEndsWithExitCodeOne) {
  try {
    FailFileOperation(ENOSPC, true);
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitErrors);
    EXPECT_EQ(end.Message(), "I/O Error: Disk write error.  (0000:0000)");
  }
}

TEST(ExitOutcome, EachWayOfEndingGivesItsMessageAndCode) {
  struct Case {
    std::exception_ptr failure;
    int exitCode;
    std::string message;
  };
  const Case cases[] = {
      {std::make_exception_ptr(ProgramEnd(kExitCommandLine, "Error in parameter \"/z\".")), 2,
       "Error in parameter \"/z\"."},
      {std::make_exception_ptr(HeapFailure(65520)), 4, "Memory Problem.  Could not allocate blocksize 65520"},
      {std::make_exception_ptr(std::out_of_range("x")), 1, "*** FATAL ERROR: Range check error.  (0000:0000)"},
      {std::make_exception_ptr(std::overflow_error("x")), 1,
       "*** FATAL ERROR: Arithmetic overflow error.  (0000:0000)"},
      {std::make_exception_ptr(std::runtime_error("x")), 1, "*** FATAL ERROR: General Protection fault.  (0000:0000)"},
      {std::make_exception_ptr(42), 1, "*** FATAL ERROR: General Protection fault.  (0000:0000)"},
  };
  for (const Case& c : cases) {
    const ProgramOutcome outcome = OutcomeOf(c.failure);
    EXPECT_EQ(outcome.exitCode, c.exitCode) << c.message;
    EXPECT_EQ(outcome.message, c.message);
  }
  EXPECT_EQ(HeapGuard(12).exitCode, kExitMemory);
}

TEST(ExitFailOpen, MessageAndExitCodeThree) {
  try {
    FailOpen("error file", "X.ERR");
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitOpen);
    EXPECT_EQ(end.Message(), "Couldn't open error file \"X.ERR\".");
  }
}

class ExitBreakTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::path(::testing::TempDir()) / ("kesta_break_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    signal(SIGINT, SIG_DFL);
    fs::remove_all(dir_);
  }
  fs::path dir_;
};

TEST_F(ExitBreakTest, CtrlCIsTakenOnceWithExitCode255) {
  InstallBreakHandler();
  EXPECT_NO_THROW(CheckForBreak());
  std::raise(SIGINT);
  try {
    CheckForBreak();
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitBreak);
    EXPECT_EQ(end.Message(), "");
  }
  EXPECT_NO_THROW(CheckForBreak());
}

TEST_F(ExitBreakTest, AssemblyStopsAndLeavesNoOutputFiles) {
  const fs::path source = dir_ / "prog.asm";
  std::ofstream(source) << " nop\n nop\n end\n";
  testing::AssemblyHarness run(DiskFiles());
  ASSERT_TRUE(run.SetUp({"-q", source.string()}));
  ASSERT_TRUE(fs::exists(dir_ / "prog.lst"));
  InstallBreakHandler();
  std::raise(SIGINT);
  const testing::AssemblyOutputs& out = run.Run();
  EXPECT_TRUE(out.programEnded);
  EXPECT_EQ(out.exitCode, kExitBreak);
  for (const char* name : {"prog.lst", "prog.err", "prog.hex", "prog.cod"}) {
    EXPECT_FALSE(fs::exists(dir_ / name)) << name;
  }
  EXPECT_FALSE(out.listing || out.errors || out.hex || out.debug);
}

}  // namespace
}  // namespace kesta
