/*
 * Turns numeric failure codes into message texts and ends the run with them. A code is looked up
 * in four tables, which cover separate ranges of numbers; an errno value is first mapped onto one
 * of these codes. FailFileOperation goes through that mapping and then FailRunTime, while
 * FailWrite composes its own text around the disk write error. Both ways end in a ProgramEnd with
 * kExitErrors.
 */
#include "base/run_errors.hpp"

#include <array>
#include <cerrno>
#include <cstring>

#include "base/program_end.hpp"
#include "base/text_helpers.hpp"

namespace kesta {
namespace {

// A block of consecutive codes: firstCode + i has the text texts[i]. The group only points at its
// table, so the table must live as long as the group does.
struct RunErrorGroup {
  uint16_t firstCode;
  std::string_view prefix;
  const std::string_view* texts;
  std::size_t count;
};

// The order is the numbering: index 1, "File not found.", is code 2. Inserting or removing a text
// shifts the codes of all that follow.
constexpr std::array<std::string_view, 18> kSystemErrors{
    "Invalid function number.",
    "File not found.",
    "Path not found.",
    "No handle available: all in use.",
    "Access denied.",
    "Invalid handle.",
    "Memory control blocks are invalid.",
    "Not enough memory.",
    "Invalid memory block address.",
    "Invalid SET command strings (environment).",
    "Invalid format.",
    "Invalid file access code.",
    "Invalid data.",
    "Reserved (no error?).",
    "Invalid drive sp"
    "ecification.",  // one text, written in two pieces
    "Requested removing current directory.",
    "Files must be on same device.",
    "No more files.",
};
// Too few initializers would compile and leave empty texts at the end; checking the last entry
// catches that.
static_assert(kSystemErrors.back() == "No more files.");

constexpr std::array<std::string_view, 7> kIoErrors{
    "Disk read error.",         "Disk write error.",         "File not assigned.",      "File not open.",
    "File not open for input.", "File not open for output.", "Invalid numeric format.",
};
static_assert(kIoErrors.back() == "Invalid numeric format.");

constexpr std::array<std::string_view, 13> kCriticalErrors{
    "Disk is write-protected.", "Unknown unit.",       "Drive not ready.",
    "Unknown command.",         "CRC error in data.",  "Bad drive request structure length.",
    "Disk seek error.",         "Unknown media type.", "Sector not found.",
    "Printer out of paper.",    "Device write fault.", "Device read fault.",
    "Hardware failure.",
};
static_assert(kCriticalErrors.back() == "Hardware failure.");

constexpr std::array<std::string_view, 17> kFatalErrors{
    "Division by zero.",
    "Range check error.",
    "Stack overflow error.",
    "Heap overflow error.",
    "Invalid pointer operation.",
    "Floating point overflow.",
    "Floating point underflow.",
    "Invalid floating point operation.",
    "Overlay manager not installed.",
    "Overlay file read error.",
    "Object not initialized.",
    "Call to abstract method.",
    "Stream registration error.",
    "Collection index out of range.",
    "Collection overflow error.",
    "Arithmetic overflow error.",
    "General Protection fault.",
};
static_assert(kFatalErrors.back() == "General Protection fault.");

// The ranges are 1 to 18, 100 to 106, 150 to 162 and 200 to 216. They must not overlap, because
// the first group that fits wins.
constexpr std::array<RunErrorGroup, 4> kRunErrorGroups{{
    {1, "DOS Error: ", kSystemErrors.data(), kSystemErrors.size()},
    {100, "I/O Error: ", kIoErrors.data(), kIoErrors.size()},
    {150, "Critical Error: ", kCriticalErrors.data(), kCriticalErrors.size()},
    {200, "*** FATAL ERROR: ", kFatalErrors.data(), kFatalErrors.size()},
}};
static_assert(kRunErrorGroups.back().firstCode == 200);

// These numbers must agree with the table positions: 152 is index 2 of the critical errors, "Drive
// not ready."
constexpr uint16_t kFileNotFound = 2;
constexpr uint16_t kPathNotFound = 3;
constexpr uint16_t kNoHandle = 4;
constexpr uint16_t kAccessDenied = 5;
constexpr uint16_t kInvalidHandle = 6;
constexpr uint16_t kNotEnoughMemory = 8;
constexpr uint16_t kDiskReadError = 100;
constexpr uint16_t kWriteProtected = 150;
constexpr uint16_t kDriveNotReady = 152;

}  // namespace

std::string RunErrorText(uint16_t code) {
  if (code == 0) return {};
  for (const RunErrorGroup& group : kRunErrorGroups) {
    // Code 101 gives index 1 of the group at 100, "I/O Error: Disk write error."; 107 falls in the
    // gap before 150 and ends up as unrecognized.
    if (code >= group.firstCode && code < group.firstCode + group.count) {
      return std::string{group.prefix} + std::string{group.texts[code - group.firstCode]};
    }
  }
  return "Unrecognized error: " + std::to_string(code) + ".";
}

std::string FailureLocationText(uint16_t segment, uint16_t offset) { return Hex4(segment) + ":" + Hex4(offset); }

std::string RunFailureMessage(uint16_t code) { return RunErrorText(code) + "  (" + FailureLocationText(0, 0) + ")"; }

// The direction matters only in the default case; the errors named here give the same code for a
// read and a write.
uint16_t RunErrorCodeFor(int errorNumber, bool writing) {
  switch (errorNumber) {
    case ENOENT: return kFileNotFound;
    case ENOTDIR: return kPathNotFound;
    case EMFILE:
    case ENFILE: return kNoHandle;
    case EACCES:
    case EPERM:
    case EISDIR: return kAccessDenied;
    case EBADF: return kInvalidHandle;
    case ENOMEM: return kNotEnoughMemory;
    case EROFS: return kWriteProtected;
    case ENXIO:
    case ENODEV: return kDriveNotReady;
    default: return writing ? kDiskWriteError : kDiskReadError;
  }
}

void FailRunTime(uint16_t code) { throw ProgramEnd(kExitErrors, RunFailureMessage(code)); }

void FailWrite(std::string_view name, int errorNumber) {
  std::string text = RunErrorText(kDiskWriteError);
  // The full stop goes because the sentence continues with the file name and the reason.
  if (text.ends_with('.')) text.pop_back();
  // An error number of 0 would yield a reason that reports no failure, so EIO takes its place.
  text += " on \"" + std::string(name) + "\": " + std::strerror(errorNumber != 0 ? errorNumber : EIO);
  throw ProgramEnd(kExitErrors, std::move(text));
}

void FailFileOperation(int errorNumber, bool writing) { FailRunTime(RunErrorCodeFor(errorNumber, writing)); }

}  // namespace kesta
