#pragma once
// An assembly in pass 2 whose diagnostics are caught as listing lines, for the expression tests.
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "driver/assembly.hpp"

namespace kesta::testing {

struct CapturingAssembly {
  CapturingAssembly() : a(screen) {
    a.state.pass1 = false;
    a.diag.SetSite(DiagnosticSite{
        .assemblyActive = {},
        .currentFileName = {},
        .listDiagnostic = [this](std::string_view line) { lines.emplace_back(line); },
        .listingToConsole = {},
    });
  }

  // The numbers of the reports so far, in order, and forgets them.
  std::vector<int> TakeNumbers() {
    std::vector<int> numbers;
    for (const std::string& line : lines) numbers.push_back(std::stoi(line.substr(line.find('[') + 1, 3)));
    lines.clear();
    return numbers;
  }

  std::vector<std::string> TakeLines() {
    std::vector<std::string> taken;
    taken.swap(lines);
    return taken;
  }

  std::ostringstream screen;
  Assembly a;
  std::vector<std::string> lines;
};

}  // namespace kesta::testing
