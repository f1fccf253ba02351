#include "source/context_stack.hpp"

#include <stdexcept>

namespace kesta {

ContextKind ContextStack::InnermostSource() const {
  for (uint16_t level = depth_; level > 0; --level)
    if (kinds_[level] != ContextKind::IfLevel) return kinds_[level];
  return ContextKind::File;
}

void ContextStack::PushContext(ContextKind kind) {
  // The callers' own limits keep the depth inside the array; a slip there must not write past it.
  if (depth_ + 1u >= kinds_.size()) throw std::out_of_range("context levels");
  kinds_[++depth_] = kind;
}

void ContextStack::PopContext() {
  if (depth_ > 0) --depth_;
}

void ContextStack::UnwindContext(ContextKind kind) {
  while (depth_ > 0 && kinds_[depth_] != kind) {
    switch (kinds_[depth_]) {
      case ContextKind::WhileLoop: --loopDepth_; break;
      case ContextKind::IfLevel: --ifDepth_; break;
      case ContextKind::MacroExpansion: --macroDepth_; break;
      case ContextKind::File: break;
    }
    --depth_;
  }
}

}  // namespace kesta
