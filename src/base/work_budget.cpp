/*
 * Composes the message for a reached budget and throws it as RunStopped, the kind of ending that
 * discards the outputs.
 */
#include "base/work_budget.hpp"

#include <string>

#include "base/program_end.hpp"

namespace kesta {

void StopAtBudget(std::string_view where, std::string_view what, std::string_view option) {
  std::string message{where};
  message += ": error: ";
  message += what;
  message += " (raise the budget with ";
  message += option;
  message += ')';
  throw RunStopped(kExitErrors, std::move(message));
}

}  // namespace kesta
