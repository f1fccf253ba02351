#pragma once
// One assembly run: owns every subsystem's state. Nothing of it lives at namespace scope, so
// a fresh Assembly can run again in the same process.
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "processor/memory_maps.hpp"
#include "processor/processor.hpp"
#include "diag/diagnostics.hpp"
#include "diag/listing.hpp"
#include "directives/config_directives.hpp"
#include "directives/symbol_directives.hpp"
#include "driver/assembler_state.hpp"
#include "base/settings.hpp"
#include "image/code_image.hpp"
#include "output/debug_file.hpp"
#include "image/object_file.hpp"
#include "source/conditionals.hpp"
#include "source/context_stack.hpp"
#include "source/define_table.hpp"
#include "source/macro_table.hpp"
#include "source/source_reader.hpp"
#include "source/while_loops.hpp"
#include "symbols/symbol_table.hpp"
#include "output/xref_file.hpp"
#include "base/screen.hpp"
#include "platform/disk_file_system.hpp"

namespace kesta {

struct Assembly {
  // Sources are read and outputs written through the file system, which outlives the assembly.
  explicit Assembly(std::ostream& screenOut = std::cout, bool terminal = false, FileSystem& fileSystem = DiskFiles());
  Assembly(const Assembly&) = delete;
  Assembly& operator=(const Assembly&) = delete;

  FileSystem& fileSystem;
  Settings settings;
  FileNames files;
  CommandLineDefines commandLineDefines;
  AssemblerState state;
  Screen screen;
  Diagnostics diag;
  Listing listing;
  SourceReader source;
  SymbolTable symbols;
  XrefFile xref;
  ProcessorSettings processor;
  UsedMap used;
  RamMap ram;
  CodeImage image;
  ConfigBuffers config;
  DebugFile debug;
  ObjectFile object;
  CblockState cblock;
  DefineTable defines;
  MacroState macros;
  ContextStack contexts;
  IfLevels ifLevels;
  WhileLoops loops;
};

// The whole run after the command line has been read: both passes and the build step.
// Returns the exit code.
int RunAssembly(Assembly& assembly);

void ResetPassState(Assembly& assembly);
void RunPass1(Assembly& assembly);
void RunPass2(Assembly& assembly);
void RunLines(Assembly& assembly);
void ProcessLine(Assembly& assembly, const std::string& listingLine, const std::string& statementText);
int BuildOutputs(Assembly& assembly);

}  // namespace kesta
