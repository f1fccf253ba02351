#pragma once
// Run-time failures: a failed file operation or an internal fault, turned into the
// program's failure message. The program then ends with exit code 1.
#include <cstdint>
#include <string>
#include <string_view>

namespace kesta {

inline constexpr uint16_t kDiskWriteError = 101;

// The message of a failure code; "Unrecognized error: <code>." for a code without one.
std::string RunErrorText(uint16_t code);
// "SSSS:OOOO" in upper-case hexadecimal.
std::string FailureLocationText(uint16_t segment, uint16_t offset);
// RunErrorText(code) and the failure location in parentheses. No code address is kept on
// this platform, so the location is always 0000:0000.
std::string RunFailureMessage(uint16_t code);

// The failure code of an operating-system error number, for a read or a write.
uint16_t RunErrorCodeFor(int errorNumber, bool writing);

[[noreturn]] void FailRunTime(uint16_t code);
// An output that could not be written completely: the disk write error's text, naming the
// file and the system's reason.
[[noreturn]] void FailWrite(std::string_view name, int errorNumber);
// A failed read or write that set errno.
[[noreturn]] void FailFileOperation(int errorNumber, bool writing);

}  // namespace kesta
