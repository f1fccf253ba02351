#pragma once
// What reading, substituting and nesting source lines reaches: the emission context below,
// the files, text definitions, macros, IF levels, WHILE loops and their context stack.
#include "base/run_records.hpp"
#include "base/settings.hpp"
#include "codegen/codegen_context.hpp"
#include "source/conditionals.hpp"
#include "source/context_stack.hpp"
#include "source/define_table.hpp"
#include "source/macro_table.hpp"
#include "source/source_reader.hpp"
#include "source/while_loops.hpp"

namespace kesta {

struct SourceContext : CodegenContext {
  const CommandLineDefines& commandLineDefines;
  LinePosition& position;
  MacroNesting& nesting;
  SourceReader& source;
  DefineTable& defines;
  MacroState& macros;
  IfLevels& ifLevels;
  WhileLoops& loops;
  ContextStack& contexts;
};

}  // namespace kesta
