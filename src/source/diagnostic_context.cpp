#include "source/diagnostic_context.hpp"

#include "source/source_context.hpp"

namespace kesta {
namespace {

// Calls visit(kind, depth of that kind) for each macro expansion and WHILE level, innermost first.
template <typename Visit>
void ForEachFrame(const SourceContext& a, Visit visit) {
  uint16_t macro = a.nesting.macroDepth;
  uint16_t loop = a.loops.depth;
  for (uint16_t level = a.contexts.Depth(); level > 0; --level) {
    const ContextKind kind = a.contexts.KindAt(level);
    if (kind == ContextKind::MacroExpansion && macro > 0) {
      if (!visit(kind, macro--)) return;
    } else if (kind == ContextKind::WhileLoop && loop > 0) {
      if (!visit(kind, loop--)) return;
    }
  }
}

}  // namespace

uint16_t CurrentSourceFileIndex(const SourceContext& a) {
  const SourceFileRecord* file = a.source.Current();
  uint16_t index = file ? file->fileIndex : 0;
  ForEachFrame(a, [&](ContextKind kind, uint16_t depth) {
    index = kind == ContextKind::MacroExpansion ? a.macros.table.At(a.macros.frames[depth].definition).definingFileIndex
                                                : a.loops.levels[depth].startFileIndex;
    return false;
  });
  return index;
}

LineOrigin CurrentOrigin(const SourceContext& a) {
  return LineOrigin{.fileIndex = CurrentSourceFileIndex(a), .line = a.position.lineNumber};
}

SourceSite SiteOf(const SourceReader& source, LineOrigin origin) {
  return SourceSite{.fileName = source.NameOfIndex(origin.fileIndex), .line = origin.line};
}

void DescribeSourceContext(const SourceContext& a, DiagnosticRecord& record) {
  record.site = SiteOf(a.source, CurrentOrigin(a));
  ForEachFrame(a, [&](ContextKind kind, uint16_t depth) {
    if (kind == ContextKind::MacroExpansion) {
      const MacroExpansionFrame& frame = a.macros.frames[depth];
      record.frames.push_back(ContextFrame{.kind = ContextFrameKind::MacroExpansion,
                                           .macroName = a.macros.table.At(frame.definition).name,
                                           .site = SiteOf(a.source, frame.call)});
    } else {
      const WhileLevel& level = a.loops.levels[depth];
      record.frames.push_back(ContextFrame{.kind = ContextFrameKind::WhileLoop,
                                           .macroName = {},
                                           .site = SiteOf(a.source, LineOrigin{.fileIndex = level.startFileIndex,
                                                                               .line = level.startLine})});
    }
    return true;
  });
  record.includes = a.source.IncludeChain();
}

}  // namespace kesta
