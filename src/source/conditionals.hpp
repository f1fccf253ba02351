#pragma once
// IF levels: which lines are assembled, and the IF, IFDEF, IFNDEF, ELSE and ENDIF directives.
#include <array>
#include <cstdint>
#include <string_view>

namespace kesta {

struct Assembly;

inline constexpr uint16_t kMaxIfDepth = 16;

// Levels 1 to 16; depth says how many are open.
struct IfLevels {
  uint16_t depth = 0;
  std::array<bool, kMaxIfDepth + 1> condition{};
  std::array<bool, kMaxIfDepth + 1> elseAllowed{};
};

// True when every open IF level is true, or END has been seen.
bool AssemblyActive(const Assembly& a);

// IF, IFDEF, IFNDEF, ELSE, ENDIF, FI and END, in any case, with or without one leading "#"
// or ".": the operations that still act inside a false level.
bool IsConditionalDirective(std::string_view operation);

void DoIf(Assembly& a, std::string_view label, std::string_view operands);
void DoIfdef(Assembly& a, std::string_view label, std::string_view operands);
void DoIfndef(Assembly& a, std::string_view label, std::string_view operands);
void DoElse(Assembly& a, std::string_view label, std::string_view operands);
void DoEndif(Assembly& a, std::string_view label, std::string_view operands);

}  // namespace kesta
