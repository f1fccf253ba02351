#pragma once
// The nesting of open macro expansions, WHILE loops and IF levels. The depth and the
// per-kind counts are AssemblerState fields; this keeps the kind of each level.
#include <array>
#include <cstdint>

namespace kesta {

struct AssemblerState;

enum class ContextKind : uint8_t { File = 0, MacroExpansion = 1, WhileLoop = 2, IfLevel = 3 };

// 16 IF levels, 16 expansions and 8 loops above level 0.
inline constexpr std::size_t kContextLevels = 41;

class ContextStack {
 public:
  ContextKind Top(const AssemblerState& state) const;
  // The topmost level that is not an IF level; File when there is none.
  ContextKind InnermostSource(const AssemblerState& state) const;
  void PushContext(AssemblerState& state, ContextKind kind);
  void PopContext(AssemblerState& state);
  // Pops the levels above the innermost one of the given kind, closing what they held.
  void UnwindContext(AssemblerState& state, ContextKind kind);

 private:
  std::array<ContextKind, kContextLevels> kinds_{};
};

}  // namespace kesta
