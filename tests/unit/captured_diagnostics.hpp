#pragma once
// An Assembly in pass 2 whose diagnostics are collected as their listing lines, for tests
// that check which numbers a call reports.
#include <sstream>
#include <string>
#include <vector>

#include "driver/assembly.hpp"

namespace kesta::testing {

struct CapturingAssembly {
  CapturingAssembly() {
    a.pass.pass1 = false;
    a.diag.SetSite(DiagnosticSite{
        .assemblyActive = {},
        .describe = {},
        .listDiagnostic = [this](std::string_view line) { lines.emplace_back(line); },
        .listingToConsole = {},
    });
  }

  // The numbers reported so far, in order, and forgets them.
  std::vector<int> Take() {
    std::vector<int> numbers;
    for (const std::string& line : lines) {
      const auto open = line.find('[');
      numbers.push_back(std::stoi(line.substr(open + 1, 3)));
    }
    lines.clear();
    return numbers;
  }

  // The report lines so far, in order, and forgets them.
  std::vector<std::string> TakeLines() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }

  std::ostringstream screen;
  Assembly a{screen};
  std::vector<std::string> lines;
};

}  // namespace kesta::testing
