#pragma once
// The one reporter of errors, warnings and messages: counts them, writes the error file or
// the screen line, hands the listing line to the listing and the record to every sink.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/diagnostic_table.hpp"
#include "base/run_records.hpp"
#include "base/screen.hpp"
#include "base/settings.hpp"
#include "diag/diagnostic_record.hpp"
#include "platform/output_file.hpp"

namespace kesta {

// What a report needs from the rest of the assembler; unset hooks mean "active", "no
// place", "no listing". describe fills in the record's place, frames and include chain.
struct DiagnosticSite {
  std::function<bool()> assemblyActive;
  std::function<void(DiagnosticRecord&)> describe;
  std::function<void(std::string_view)> listDiagnostic;
  std::function<bool()> listingToConsole;
};

// The counts of one pass, shown in the summary and the listing trailer. Wide enough for the
// diagnostic budget: 65,536 errors must never count as none.
struct DiagnosticCounts {
  uint32_t errors = 0;
  uint32_t warnings = 0;
  uint32_t messages = 0;
  uint32_t warningsSuppressed = 0;
  uint32_t messagesSuppressed = 0;
};

class Diagnostics {
 public:
  Diagnostics(const PassState& pass, const LinePosition& position, const Settings& settings, Screen& screen);

  DiagnosticCounts counts;

  // While one exists, reports are dropped: for work that repeats what was already reported.
  class Mute {
   public:
    explicit Mute(Diagnostics& diag) : diag_(diag), was_(diag.muted_) { diag_.muted_ = true; }
    Mute(const Mute&) = delete;
    Mute& operator=(const Mute&) = delete;
    ~Mute() { diag_.muted_ = was_; }

   private:
    Diagnostics& diag_;
    bool was_;
  };

  void SetSite(DiagnosticSite site) { site_ = std::move(site); }

  // False where every report is dropped (pass 1, muted): work done only for a report can wait.
  bool Reporting() const { return !pass_.pass1 && !muted_; }

  // Dropped while a false IF level holds (error 142 excepted). A note without a place is
  // placed at the diagnostic's own line.
  void Report(Diagnostic id, std::string_view text = {}, std::vector<DiagnosticNote> notes = {});
  // For the checks of the whole source at its end, which no IF level can hide.
  void ReportRegardlessOfConditions(Diagnostic id, std::string_view text = {}, std::vector<DiagnosticNote> notes = {});

  // "file:line" of the line being processed, as an editor reads it.
  std::string Place() const;

  // Sinks are not owned; one must stay alive until it is removed or the reporter ends.
  void AddSink(DiagnosticSink& sink) { sinks_.push_back(&sink); }
  void RemoveSink(DiagnosticSink& sink) { std::erase(sinks_, &sink); }

  void DisableDiagnostic(uint16_t number);
  void EnableDiagnostic(uint16_t number);
  void EnableAllDiagnostics();

  void OpenErrorFile(FileSystem& files, std::string_view name);
  bool CloseErrorFile();
  // Removes the error file of a run that was stopped.
  void DiscardErrorFile() { errorFile_.Discard(); }
  bool ErrorFileWritten() const { return errorFile_.IsOpen(); }

  // The progress line of pass 2: name and line number, redrawn with a carriage return.
  void ShowProgress(std::string_view fileName, uint32_t lineNumber);

  uint8_t WarningLevel() const { return warningLevel_; }
  void SetWarningLevel(uint8_t level) { warningLevel_ = level; }

 private:
  std::string ProgressText(std::string_view fileName, uint32_t lineNumber);

  const PassState& pass_;
  const LinePosition& position_;
  const Settings& settings_;
  Screen& screen_;
  DiagnosticSite site_;
  std::vector<DiagnosticSink*> sinks_;
  uint8_t warningLevel_ = 0;
  std::array<bool, kDiagnosticTable.size()> enabled_{};
  OutputFile errorFile_;
  bool progressShown_ = false;
  bool muted_ = false;
  std::size_t lastNameLength_ = 0;
};

}  // namespace kesta
