#pragma once
// What the writers of the build step reach: everything the source lines built, the file
// system they write to, the output names, the debug file and the cross-reference file.
#include "base/settings.hpp"
#include "output/debug_file.hpp"
#include "output/xref_file.hpp"
#include "platform/file_system.hpp"
#include "source/source_context.hpp"

namespace kesta {

struct OutputContext : SourceContext {
  FileSystem& fileSystem;
  FileNames& files;
  DebugFile& debug;
  XrefFile& xref;
};

}  // namespace kesta
