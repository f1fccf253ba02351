#pragma once
// One assembly run: owns every subsystem's state. Nothing of it lives at namespace scope, so
// a fresh Assembly can run again in the same process.
#include <iostream>
#include <string>

#include "base/run_records.hpp"
#include "base/screen.hpp"
#include "base/settings.hpp"
#include "diag/diagnostic_printer.hpp"
#include "directives/directive_context.hpp"
#include "expr/eval_state.hpp"
#include "platform/disk_file_system.hpp"
#include "source/line_parser.hpp"

namespace kesta {

struct Assembly {
  // Sources are read and outputs written through the file system, which outlives the assembly.
  // A command-line run shows its diagnostics on diagnosticsOut too.
  explicit Assembly(std::ostream& screenOut = std::cout, bool terminal = false, FileSystem& fileSystem = DiskFiles(),
                    std::ostream& diagnosticsOut = std::cerr, bool diagnosticsTerminal = false);
  Assembly(const Assembly&) = delete;
  Assembly& operator=(const Assembly&) = delete;

  FileSystem& fileSystem;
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
  DiagnosticPrinter diagnosticPrinter;
  bool diagnosticsTerminal;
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

  // The components as the layers below see them; built last, from the members above.
  DirectiveContext context;
  // Where a statement's operation is looked up; made once, it reads the selected core.
  OperationTables operations;
  operator DirectiveContext&() { return context; }
  operator const DirectiveContext&() const { return context; }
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
OperationTables LookUpTables(const Assembly& assembly);
int BuildOutputs(Assembly& assembly);

}  // namespace kesta
