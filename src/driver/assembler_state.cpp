/*
 * Returns the record to its default member values for a new pass, keeping the pass indicator, stop
 * flag and exit code.
 */
#include "driver/assembler_state.hpp"

namespace kesta {

void AssemblerState::ResetPassFields(const Settings& settings) {
  const bool pass = pass1;
  const bool fatal = fatalStop;
  const uint16_t code = exitCode;
  *this = AssemblerState{};
  pass1 = pass;
  fatalStop = fatal;
  exitCode = code;
  listingOn = settings.listingFileWanted;
  radix = settings.commandLineRadix;
}

}  // namespace kesta
