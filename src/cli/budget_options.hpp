#pragma once
// The options that raise (or lower) the work budget: --max-lines=N, --max-diagnostics=N and
// --max-output=BYTES; a number may end in K, M or G (times 1024 each).
#include <string_view>
#include <vector>

#include "base/work_budget.hpp"

namespace kesta {

// False when the argument is no budget option; a budget option with a bad number ends the
// program with exit code 2.
bool ApplyBudgetOption(WorkBudget& budget, std::string_view argument);

// Their names without the leading "--", for hints on a mistyped option.
std::vector<std::string_view> BudgetOptionNames();

}  // namespace kesta
