/*
 * The handler does no more than record a signal number; CheckForBreak, called from ordinary code,
 * turns that number into a RunStopped exception. Both flags are reset whenever the handler is
 * installed or removed.
 */
#include "platform/break_flag.hpp"

#include <csignal>

#include "base/program_end.hpp"

namespace kesta {
namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// A signal handler can reach nothing but flags of this type at namespace scope.
volatile std::sig_atomic_t pendingSignal = 0;
volatile std::sig_atomic_t cleaningUp = 0;

extern "C" void OnBreak(int signalNumber) {
  if (cleaningUp != 0) return;
  if (pendingSignal != 0) {
    std::signal(signalNumber, SIG_DFL);
    std::raise(signalNumber);
    return;
  }
  pendingSignal = signalNumber;
}

void SetHandlers(void (*handler)(int)) {
  struct sigaction action {};
  action.sa_handler = handler;
  sigemptyset(&action.sa_mask);
  // Blocks all three signals while the handler runs, so one cannot cut in between its test and its
  // store.
  for (const int signalNumber : kSignals) sigaddset(&action.sa_mask, signalNumber);
  for (const int signalNumber : kSignals) sigaction(signalNumber, &action, nullptr);
}

}  // namespace

void InstallBreakHandler() {
  pendingSignal = 0;
  cleaningUp = 0;
  SetHandlers(OnBreak);
}

void RemoveBreakHandler() {
  SetHandlers(SIG_DFL);
  pendingSignal = 0;
  cleaningUp = 0;
}

void CheckForBreak() {
  const int signalNumber = pendingSignal;
  if (signalNumber == 0) return;
  // Set before pendingSignal is cleared: a signal arriving in between would otherwise be recorded
  // anew and interrupt the clean-up.
  cleaningUp = 1;
  pendingSignal = 0;
  throw RunStopped(signalNumber == SIGINT ? kExitBreak : kExitSignalBase + signalNumber, "");
}

}  // namespace kesta
