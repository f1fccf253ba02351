#pragma once
// What evaluating an operand reaches: the symbols it names, the reporter, the processor, the
// radix and relocation state, and in object mode the module that records relocations.
#include "base/run_records.hpp"
#include "base/settings.hpp"
#include "diag/diagnostics.hpp"
#include "diag/listing.hpp"
#include "expr/eval_state.hpp"
#include "image/object_file.hpp"
#include "processor/processor.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta {

struct ExprContext {
  Settings& settings;
  PassState& pass;
  LocationCounter& location;
  SectionPosition& section;
  EvalState& eval;
  Diagnostics& diag;
  Listing& listing;
  ProcessorSettings& processor;
  SymbolTable& symbols;
  ObjectFile& object;
};

}  // namespace kesta
