/*
 * Turns a break signal or an exception into an exit code and a message. OnBreak only sets
 * breakRequested, which CheckForBreak later turns into a ProgramEnd thrown from ordinary code.
 * OutcomeOf rethrows the failure it is given and lets the type of the exception choose the
 * outcome.
 */
#include "ui/exit_handler.hpp"

#include <csignal>
#include <stdexcept>
#include <string_view>

#include "ui/program_end.hpp"
#include "ui/run_errors.hpp"

namespace kesta {
namespace {

// A signal handler can reach nothing but a flag of this type at namespace scope.
volatile std::sig_atomic_t breakRequested = 0;

extern "C" void OnBreak(int) { breakRequested = 1; }

constexpr uint16_t kRangeCheckError = 201;
constexpr uint16_t kArithmeticOverflow = 215;
constexpr uint16_t kGeneralProtectionFault = 216;

constexpr std::string_view kHeapMessage = "Memory Problem.  Could not allocate blocksize";

}  // namespace

ProgramOutcome HeapGuard(std::size_t size) {
  return {kExitMemory, std::string{kHeapMessage} + " " + std::to_string(size)};
}

void InstallBreakHandler() {
  breakRequested = 0;
  struct sigaction action {};
  action.sa_handler = OnBreak;
  sigemptyset(&action.sa_mask);
  // The handler serves one break. Unless it is installed again, a second Ctrl-C takes the default
  // action, so a program that does not reach CheckForBreak can still be stopped.
  action.sa_flags = SA_RESETHAND;
  sigaction(SIGINT, &action, nullptr);
}

void CheckForBreak() {
  if (breakRequested == 0) return;
  // Cleared first so that one break throws once.
  breakRequested = 0;
  throw ProgramEnd(kExitBreak, "");
}

// failure must hold an exception, since rethrowing a null pointer is undefined.
ProgramOutcome OutcomeOf(const std::exception_ptr& failure) {
  try {
    std::rethrow_exception(failure);
  } catch (const ProgramEnd& end) {
    return {end.ExitCode(), end.Message()};
  } catch (const HeapFailure& heap) {
    return HeapGuard(heap.Size());
  } catch (const std::bad_alloc&) {
    // A request whose size the allocator did not pass on.
    return {kExitMemory, std::string{kHeapMessage}};
  } catch (const std::out_of_range&) {
    return {kExitErrors, RunFailureMessage(kRangeCheckError)};
  } catch (const std::length_error&) {
    return {kExitErrors, RunFailureMessage(kRangeCheckError)};
  } catch (const std::overflow_error&) {
    return {kExitErrors, RunFailureMessage(kArithmeticOverflow)};
  } catch (...) {
    return {kExitErrors, RunFailureMessage(kGeneralProtectionFault)};
  }
}

}  // namespace kesta
