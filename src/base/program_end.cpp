/*
 * Words the reason for an early end and throws it as ProgramEnd, so that neither function returns
 * to its caller.
 */
#include "base/program_end.hpp"

#include <cstring>

namespace kesta {

void FailOpen(std::string_view description, std::string_view name, int errorNumber) {
  std::string text = "Couldn't open ";
  text += description;
  text += " \"";
  text += name;
  text += '"';
  if (errorNumber != 0) {
    text += ": ";
    text += std::strerror(errorNumber);
  } else {
    text += '.';
  }
  throw ProgramEnd(kExitOpen, std::move(text));
}

void HaltWithText(int exitCode, std::string_view text) { throw ProgramEnd(exitCode, std::string(text)); }

}  // namespace kesta
