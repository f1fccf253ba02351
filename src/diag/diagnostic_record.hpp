#pragma once
// One reported diagnostic as data, with the context it was raised in, handed to every sink
// (the standard-error writer, an editor's language server, a test).
#include <cstdint>
#include <string>
#include <vector>

#include "base/diagnostic_table.hpp"

namespace kesta {

// A place in a source: the file's name as the user wrote it (or as the reader found an
// include), and a line number counted from 1.
struct SourceSite {
  std::string fileName;
  uint32_t line = 0;

  bool operator==(const SourceSite&) const = default;
};

enum class ContextFrameKind : uint8_t { MacroExpansion, WhileLoop };

// One level the diagnosed line was reached through: the call of a macro expansion, or the
// WHILE line of a loop whose body is being replayed.
struct ContextFrame {
  ContextFrameKind kind = ContextFrameKind::MacroExpansion;
  std::string macroName;  // macro expansions only
  SourceSite site;

  bool operator==(const ContextFrame&) const = default;
};

// A further remark at a place: a hint, or where a block that was never closed opened.
struct DiagnosticNote {
  SourceSite site;
  std::string text;

  bool operator==(const DiagnosticNote&) const = default;
};

struct DiagnosticRecord {
  SourceSite site;
  DiagnosticClass cls = DiagnosticClass::Error;
  uint16_t number = 0;
  std::string text;                   // the table text and argument, as the error file shows it
  std::vector<ContextFrame> frames;   // innermost first
  std::vector<SourceSite> includes;   // the INCLUDE lines that led to the file being read, innermost first
  std::vector<DiagnosticNote> notes;  // in the order raised
  bool shownOnScreen = false;         // already on the screen in the screen form of a run without error file
};

// Receives every diagnostic that is reported (counted, not suppressed), in order.
class DiagnosticSink {
 public:
  virtual ~DiagnosticSink() = default;
  virtual void Deliver(const DiagnosticRecord& record) = 0;
};

}  // namespace kesta
