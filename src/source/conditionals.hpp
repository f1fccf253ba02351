#pragma once
// IF levels: which lines are assembled, and the IF, IFDEF, IFNDEF, ELSE and ENDIF directives.
#include <array>
#include <cstdint>
#include <string_view>

#include "source/line_origin.hpp"

namespace kesta {

struct SourceContext;

inline constexpr uint16_t kMaxIfDepth = 16;

// Levels 1 to 16; depth says how many are open.
struct IfLevels {
  uint16_t depth = 0;
  std::array<bool, kMaxIfDepth + 1> condition{};
  std::array<bool, kMaxIfDepth + 1> elseAllowed{};
  std::array<LineOrigin, kMaxIfDepth + 1> opened{};  // the IF line of each level
};

// True when every open IF level is true, or END has been seen.
bool AssemblyActive(const SourceContext& a);

// IF, IFDEF, IFNDEF, ELSE, ENDIF, FI and END, in any case, with or without one leading "#"
// or ".": the operations that still act inside a false level.
bool IsConditionalDirective(std::string_view operation);

void DoIf(SourceContext& a, std::string_view label, std::string_view operands);
void DoIfdef(SourceContext& a, std::string_view label, std::string_view operands);
void DoIfndef(SourceContext& a, std::string_view label, std::string_view operands);
void DoElse(SourceContext& a, std::string_view label, std::string_view operands);
void DoEndif(SourceContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
