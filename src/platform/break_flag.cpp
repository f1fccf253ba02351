#include "platform/break_flag.hpp"

#include <csignal>

#include "base/program_end.hpp"

namespace kesta {
namespace {

// A signal handler can reach nothing but a flag of this type at namespace scope.
volatile std::sig_atomic_t breakRequested = 0;

extern "C" void OnBreak(int) { breakRequested = 1; }

}  // namespace

void InstallBreakHandler() {
  breakRequested = 0;
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
}

void CheckForBreak() {
  if (breakRequested == 0) return;
  breakRequested = 0;
  throw ProgramEnd(kExitBreak, "");
}

}  // namespace kesta
