#pragma once
// What a diagnostic says about where its line came from: the file a macro body line or a
// replayed loop line belongs to, the open expansions and loops, and the include chain.
#include <cstdint>
#include <vector>

#include "diag/diagnostic_record.hpp"
#include "source/line_origin.hpp"

namespace kesta {

struct SourceContext;
class SourceReader;

// The file of the line being processed: a macro body line belongs to the file that defines
// the macro, a replayed loop line to the file of its WHILE, any other to the file being read.
uint16_t CurrentSourceFileIndex(const SourceContext& a);
// The line being processed, by that file.
LineOrigin CurrentOrigin(const SourceContext& a);

SourceSite SiteOf(const SourceReader& source, LineOrigin origin);

// Fills in the record's place, its frames (innermost first) and the include chain.
void DescribeSourceContext(const SourceContext& a, DiagnosticRecord& record);

// Which blocks a report about missing ends names.
struct OpenBlocks {
  bool macroDefinition = false;
  bool loops = false;
  bool ifs = false;
};

// A note at the opening line of each block of those kinds still open, innermost first.
std::vector<DiagnosticNote> UnclosedBlockNotes(const SourceContext& a, OpenBlocks kinds);
DiagnosticNote UnclosedLoopNote(const SourceContext& a, LineOrigin opened);

}  // namespace kesta
