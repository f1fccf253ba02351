/*
 * Checks how a failure becomes the message and exit code the program ends with: run error codes to
 * text, system error numbers to those codes, and exceptions to an outcome. The functions that end
 * the program throw ProgramEnd, so a test can catch it and read both parts. Messages are compared
 * as literal strings, so a change in wording, spacing or location format fails here.
 */
#include "cli/exit_handler.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cerrno>
#include <stdexcept>
#include <string>

#include "base/program_end.hpp"
#include "base/run_errors.hpp"

namespace kesta {
namespace {

// Codes on both sides of a group's end are listed, such as 18 and 19 or 162 and 163, because a
// lookup that is off by one shows there. Code 0 has no text, and 65535 is the largest value of the
// type.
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

// A location is two 16-bit values, each in four upper-case hexadecimal digits with leading zeros,
// so 0x00af prints as 00AF. RunFailureMessage takes no location and prints zeros.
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
    // Decides where the error number alone cannot: EIO gives 100 when reading and 101 when
    // writing.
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
    // Without this line a call that simply returned would pass the test.
    FAIL() << "no end";
  } catch (const ProgramEnd& end) {
    EXPECT_EQ(end.ExitCode(), kExitErrors);
    EXPECT_EQ(end.Message(), "I/O Error: Disk write error.  (0000:0000)");
  }
}

// The standard exceptions' own text, x, must not reach the message. overflow_error derives from
// runtime_error, so it has to be recognised before the general case to get its own wording. The
// thrown 42 covers values that are not derived from std::exception.
TEST(ExitOutcome, EachWayOfEndingGivesItsMessageAndCode) {
  struct Case {
    // An exception_ptr lets one table hold failures of unrelated types.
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

}  // namespace
}  // namespace kesta
