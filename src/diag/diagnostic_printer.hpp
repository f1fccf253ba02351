#pragma once
// The diagnostics of a command-line run on standard error, in the form editors and build
// tools parse: "FILE:LINE: error[113]: TEXT", then its notes and context lines.
#include <functional>
#include <ostream>
#include <vector>

#include "diag/diagnostic_record.hpp"

namespace kesta {

class DiagnosticPrinter : public DiagnosticSink {
 public:
  explicit DiagnosticPrinter(std::ostream& out) : out_(&out) {}

  void SetColour(bool colour) { colour_ = colour; }
  // Runs before each diagnostic's lines: a progress line on the same terminal steps aside.
  void SetBeforeLines(std::function<void()> beforeLines) { beforeLines_ = std::move(beforeLines); }

  // A diagnostic the screen already shows in its own form is not repeated.
  void Deliver(const DiagnosticRecord& record) override;

 private:
  std::string Location(const SourceSite& site) const;
  std::string Label(std::string_view label, std::string_view colour) const;

  std::ostream* out_;
  bool colour_ = false;
  std::function<void()> beforeLines_;
  // The include chain is shown again only when the file or the chain changes.
  std::vector<SourceSite> lastIncludes_;
  std::string lastFile_;
};

}  // namespace kesta
