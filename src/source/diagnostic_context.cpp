/*
 * Works out which file and line a diagnostic belongs to and which blocks surround it. The context
 * stack holds just the kind of each open level, so a walk from the innermost level outwards finds
 * the matching records by counting down one depth per kind. ForEachFrame does this for expansions
 * and loops, serving both the current file and the frames of a record. UnclosedBlockNotes makes
 * its own walk, which takes in IF levels too.
 */
#include "source/diagnostic_context.hpp"

#include "source/source_context.hpp"

namespace kesta {
namespace {

// Calls visit(kind, depth of that kind) for each macro expansion and WHILE level, innermost first.
template <typename Visit>
void ForEachFrame(const SourceContext& a, Visit visit) {
  // Records are indexed from 1. With expansion, loop, expansion on the stack, outermost first, the
  // visits are expansion 2, loop 1, expansion 1.
  uint16_t macro = a.nesting.macroDepth;
  uint16_t loop = a.loops.depth;
  for (uint16_t level = a.contexts.Depth(); level > 0; --level) {
    const ContextKind kind = a.contexts.KindAt(level);
    // A level whose own depth has run out is passed over, so visit never gets depth 0.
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
  // Stays 0 when no file is open and no expansion or loop supplies an index.
  uint16_t index = file ? file->fileIndex : 0;
  ForEachFrame(a, [&](ContextKind kind, uint16_t depth) {
    index = kind == ContextKind::MacroExpansion ? a.macros.table.At(a.macros.frames[depth].definition).definingFileIndex
                                                : a.loops.levels[depth].startFileIndex;
    // The innermost expansion or loop settles the file, so the walk stops at its first visit.
    return false;
  });
  return index;
}

LineOrigin CurrentOrigin(const SourceContext& a) {
  // The file is looked up by frame, but the line number is taken as it stands and must already
  // count within that file.
  return LineOrigin{.fileIndex = CurrentSourceFileIndex(a), .line = a.position.lineNumber};
}

SourceSite SiteOf(const SourceReader& source, LineOrigin origin) {
  return SourceSite{.fileName = source.NameOfIndex(origin.fileIndex), .line = origin.line};
}

void DescribeSourceContext(const SourceContext& a, DiagnosticRecord& record) {
  record.site = SiteOf(a.source, CurrentOrigin(a));
  ForEachFrame(a, [&](ContextKind kind, uint16_t depth) {
    if (kind == ContextKind::MacroExpansion) {
      // A frame's site is the line that called the macro, not a line of its body; for a loop it is
      // the WHILE line.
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

DiagnosticNote UnclosedLoopNote(const SourceContext& a, LineOrigin opened) {
  return DiagnosticNote{.site = SiteOf(a.source, opened), .text = "WHILE loop opened here has no ENDW"};
}

std::vector<DiagnosticNote> UnclosedBlockNotes(const SourceContext& a, OpenBlocks kinds) {
  std::vector<DiagnosticNote> notes;
  const MacroCapture& capture = a.macros.capture;
  // A macro definition being captured is not a level of the context stack, so it is read from the
  // capture state and its note comes first. A negative index names no table row and gives no note.
  if (kinds.macroDefinition && capture.active && capture.definition >= 0) {
    const MacroDefinition& definition = a.macros.table.At(static_cast<std::size_t>(capture.definition));
    notes.push_back(DiagnosticNote{.site = SiteOf(a.source, capture.opened),
                                   .text = "MACRO '" + definition.name + "' opened here has no ENDM"});
  }
  // With IF, WHILE, IF on the stack and both kinds wanted, the notes are IF 2, loop 1, IF 1.
  // Expansion levels are passed over.
  uint16_t loop = a.loops.depth;
  uint16_t ifLevel = a.ifLevels.depth;
  for (uint16_t level = a.contexts.Depth(); level > 0; --level) {
    const ContextKind kind = a.contexts.KindAt(level);
    if (kind == ContextKind::WhileLoop && loop > 0) {
      const WhileLevel& open = a.loops.levels[loop--];
      if (kinds.loops) notes.push_back(UnclosedLoopNote(a, {.fileIndex = open.startFileIndex, .line = open.startLine}));
    } else if (kind == ContextKind::IfLevel && ifLevel > 0) {
      const LineOrigin opened = a.ifLevels.opened[ifLevel--];
      if (kinds.ifs)
        notes.push_back(DiagnosticNote{.site = SiteOf(a.source, opened), .text = "IF opened here has no ENDIF"});
    }
  }
  return notes;
}

}  // namespace kesta
