#include "directives/symbol_directives.hpp"

#include "driver/assembly.hpp"

namespace kesta {

void EndcDirective(Assembly& a, std::string_view, std::string_view operands) {
  if (!operands.empty()) a.diag.ReportError(127, operands);
  if (!a.state.insideCblock) a.diag.ReportError(144);
  a.state.insideCblock = false;
}

}  // namespace kesta
