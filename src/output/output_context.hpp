#pragma once
// What the writers of the build step reach: everything the source lines built, the output
// names, the debug file and the cross-reference file.
#include "base/settings.hpp"
#include "output/debug_file.hpp"
#include "output/xref_file.hpp"
#include "source/source_context.hpp"

namespace kesta {

struct OutputContext : SourceContext {
  FileNames& files;
  DebugFile& debug;
  XrefFile& xref;
};

}  // namespace kesta
