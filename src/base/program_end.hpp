#pragma once
// The one way the program ends early: thrown below main(), turned into output and an exit
// code there, after temporary files have been cleaned up by their owners' destructors.
#include <stdexcept>
#include <string>
#include <string_view>

namespace kesta {

class ProgramEnd : public std::runtime_error {
 public:
  ProgramEnd(int exitCode, std::string message)
      : std::runtime_error(message), exitCode_(exitCode), message_(std::move(message)) {}
  int ExitCode() const { return exitCode_; }
  const std::string& Message() const { return message_; }

 private:
  int exitCode_;
  std::string message_;
};

// A run ended before its outputs were complete (a signal, a work budget): every output it was
// writing is removed, and so is any of an earlier run under the same names.
class RunStopped : public ProgramEnd {
 public:
  using ProgramEnd::ProgramEnd;
};

inline constexpr int kExitOk = 0;
inline constexpr int kExitErrors = 1;
inline constexpr int kExitCommandLine = 2;
inline constexpr int kExitOpen = 3;
inline constexpr int kExitMemory = 4;
inline constexpr int kExitBreak = 255;
// Ended by another signal than Ctrl-C: 128 plus the signal's number, as a shell reports it.
inline constexpr int kExitSignalBase = 128;

// "Couldn't open <description> "<name>"." with exit code 3; with the system's error number,
// its reason takes the place of the full stop: "Couldn't open ... "<name>": <reason>".
[[noreturn]] void FailOpen(std::string_view description, std::string_view name, int errorNumber = 0);
[[noreturn]] void HaltWithText(int exitCode, std::string_view text);

}  // namespace kesta
