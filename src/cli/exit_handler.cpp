/*
 * Maps the exception that ended a run to an exit code and a message, so that a caller needs no
 * catch clauses of its own. Failures of standard library calls are reported as numbered run
 * errors.
 */
#include "cli/exit_handler.hpp"

#include <stdexcept>
#include <string_view>

#include "base/program_end.hpp"
#include "base/run_errors.hpp"

namespace kesta {
namespace {

constexpr uint16_t kRangeCheckError = 201;
constexpr uint16_t kArithmeticOverflow = 215;
constexpr uint16_t kGeneralProtectionFault = 216;

constexpr std::string_view kHeapMessage = "Memory Problem.  Could not allocate blocksize";

}  // namespace

ProgramOutcome HeapGuard(std::size_t size) {
  return {kExitMemory, std::string{kHeapMessage} + " " + std::to_string(size)};
}

ProgramOutcome OutcomeOf(const std::exception_ptr& failure) {
  try {
    // The pointer must hold an exception; rethrowing a null one is undefined.
    std::rethrow_exception(failure);
  } catch (const ProgramEnd& end) {
    return {end.ExitCode(), end.Message()};
  } catch (const HeapFailure& heap) {
    // HeapFailure derives from std::bad_alloc, so its clause has to stand before that one or the
    // size would be lost from the message.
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
