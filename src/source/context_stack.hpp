#pragma once
// The nesting of open macro expansions, WHILE loops and IF levels: the kind of each level.
// The per-kind depths belong to their owners; unwinding lowers them.
#include <array>
#include <cstdint>

namespace kesta {

enum class ContextKind : uint8_t { File = 0, MacroExpansion = 1, WhileLoop = 2, IfLevel = 3 };

// 16 IF levels, 16 expansions and 8 loops above level 0.
inline constexpr std::size_t kContextLevels = 41;

class ContextStack {
 public:
  ContextStack(uint16_t& macroDepth, uint16_t& loopDepth, uint16_t& ifDepth)
      : macroDepth_(macroDepth), loopDepth_(loopDepth), ifDepth_(ifDepth) {}

  ContextKind Top() const { return kinds_[depth_]; }
  // Level 1 is the outermost; Depth() the innermost.
  ContextKind KindAt(uint16_t level) const { return level <= depth_ ? kinds_[level] : ContextKind::File; }
  // The topmost level that is not an IF level; File when there is none.
  ContextKind InnermostSource() const;
  void PushContext(ContextKind kind);
  void PopContext();
  // Pops the levels above the innermost one of the given kind, closing what they held.
  void UnwindContext(ContextKind kind);
  uint16_t Depth() const { return depth_; }
  void ResetPass() { depth_ = 0; }

 private:
  uint16_t& macroDepth_;
  uint16_t& loopDepth_;
  uint16_t& ifDepth_;
  uint16_t depth_ = 0;
  std::array<ContextKind, kContextLevels> kinds_{};
};

}  // namespace kesta
