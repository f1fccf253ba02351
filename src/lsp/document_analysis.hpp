#pragma once
// One assembly of an open document, in-process, and what the editor features read from it:
// the diagnostics with their context, every symbol with the lines that define and use it,
// and what each line assembled to.
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "base/diagnostic_table.hpp"
#include "lsp/overlay_file_system.hpp"
#include "processor/processor_table.hpp"
#include "symbols/symbol_table.hpp"

namespace kesta::lsp {

// A line of a file, by absolute path; lines count from 1, and 0 names no line in particular.
struct SourcePlace {
  std::string path;
  uint32_t line = 0;

  friend auto operator<=>(const SourcePlace&, const SourcePlace&) = default;
};

struct ContextNote {
  SourcePlace place;
  std::string text;
};

struct FoundDiagnostic {
  SourcePlace place;
  DiagnosticClass cls = DiagnosticClass::Error;
  uint16_t number = 0;  // 0 for a failure of the run itself
  std::string text;
  std::vector<ContextNote> notes;  // innermost first: macro expansions, include lines
};

struct SymbolUse {
  SourcePlace place;
  bool definition = false;
};

struct FoundSymbol {
  std::string name;
  SymbolKind kind = SymbolKind::Unknown;
  int32_t value = 0;
  std::string replacement;  // of a #define
  std::vector<SymbolUse> uses;
};

// The location and the words a line assembled to, as the listing shows them.
struct LineCode {
  std::string address;
  std::vector<std::string> words;
};

struct Analysis {
  std::string mainPath;
  CoreKind core = CoreKind::None;
  bool caseSensitive = true;
  std::vector<FoundDiagnostic> diagnostics;
  std::map<std::string, FoundSymbol, std::less<>> symbols;
  std::map<SourcePlace, LineCode> code;
  std::vector<std::string> files;  // every file read, main file first
};

struct AnalysisRequest {
  std::string path;  // absolute
  std::vector<std::string> options;
  uint32_t lineBudget = 0;  // lines per pass; 0 keeps the assembler's own limit
};

Analysis AnalyseDocument(const AnalysisRequest& request, const BufferMap& buffers);

}  // namespace kesta::lsp
