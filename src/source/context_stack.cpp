#include "source/context_stack.hpp"

#include "driver/assembler_state.hpp"

namespace kesta {

ContextKind ContextStack::Top(const AssemblerState& state) const { return kinds_[state.contextDepth]; }

ContextKind ContextStack::InnermostSource(const AssemblerState& state) const {
  for (uint16_t level = state.contextDepth; level > 0; --level)
    if (kinds_[level] != ContextKind::IfLevel) return kinds_[level];
  return ContextKind::File;
}

void ContextStack::PushContext(AssemblerState& state, ContextKind kind) {
  // The callers' own limits keep the depth inside the array.
  kinds_[++state.contextDepth] = kind;
}

void ContextStack::PopContext(AssemblerState& state) {
  if (state.contextDepth > 0) --state.contextDepth;
}

void ContextStack::UnwindContext(AssemblerState& state, ContextKind kind) {
  while (state.contextDepth > 0 && kinds_[state.contextDepth] != kind) {
    switch (kinds_[state.contextDepth]) {
      case ContextKind::WhileLoop: --state.loopDepth; break;
      case ContextKind::IfLevel: --state.conditionalDepth; break;
      case ContextKind::MacroExpansion: --state.macroDepth; break;
      case ContextKind::File: break;
    }
    --state.contextDepth;
  }
}

}  // namespace kesta
