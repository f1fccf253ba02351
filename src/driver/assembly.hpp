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
#include "base/run_records.hpp"
#include "expr/eval_state.hpp"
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

namespace kesta {

struct Assembly {
  explicit Assembly(std::ostream& screenOut = std::cout, bool terminal = false);
  Assembly(const Assembly&) = delete;
  Assembly& operator=(const Assembly&) = delete;

  Settings settings;
  FileNames files;
  CommandLineDefines commandLineDefines;
  // The run's small shared records, declared before every component that reads them.
  PassState pass;
  LinePosition position;
  MacroNesting nesting;
  SectionPosition section;
  LocationCounter location;
  EvalState eval;
  Screen screen;
  Diagnostics diag;
  Listing listing;
  SourceReader source;
  ProcessorSettings processor;
  SymbolTable symbols;
  XrefFile xref;
  UsedMap used;
  RamMap ram;
  CodeImage image;
  ConfigBuffers config;
  DebugFile debug;
  ObjectFile object;
  CblockState cblock;
  DefineTable defines;
  MacroState macros;
  IfLevels ifLevels;
  WhileLoops loops;
  ContextStack contexts;
};

// The whole run after the command line has been read: both passes and the build step.
// Returns the exit code.
int RunAssembly(Assembly& assembly);

// Every record and component field that starts afresh with each pass.
void ResetPassFields(Assembly& assembly);
void ResetPassState(Assembly& assembly);
void RunPass1(Assembly& assembly);
void RunPass2(Assembly& assembly);
void RunLines(Assembly& assembly);
void ProcessLine(Assembly& assembly, const std::string& listingLine, const std::string& statementText);
int BuildOutputs(Assembly& assembly);

}  // namespace kesta
