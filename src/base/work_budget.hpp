#pragma once
// Bounds on the work of one run, far above what any real program needs: a hostile or runaway
// source ends with an error naming the budget instead of running for hours or filling the disk.
#include <cstdint>
#include <functional>
#include <string_view>

namespace kesta {

struct WorkBudget {
  // Lines processed in one pass, each line of a macro expansion or loop replay counted.
  uint64_t lines = 4'000'000;
  // Errors, warnings and messages reported in the run.
  uint64_t diagnostics = 100'000;
  // Bytes written to each output file.
  uint64_t outputBytes = uint64_t{1} << 30;
  // Called wherever the run looks for a signal: before each line with the pass ("pass 1",
  // "pass 2") and the lines processed in it, and before each write of an output with its name
  // and the bytes written to it so far. A caller may watch or cancel the run there.
  std::function<void(std::string_view where, uint64_t count)> onCheckpoint;
};

// Ends the run because a budget was reached: "<where>: error: <what> (<how to raise it>)".
[[noreturn]] void StopAtBudget(std::string_view where, std::string_view what, std::string_view option);

}  // namespace kesta
