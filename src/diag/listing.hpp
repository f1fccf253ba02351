#pragma once
// The listing file of pass 2: pages with their headers, the code field of the current line,
// source, diagnostic and trailer lines with the width rule, and one line record per listing
// line for the debug file.
#include <cstdint>
#include <ctime>
#include <functional>
#include <string>
#include <string_view>

#include "base/addressing_mode.hpp"
#include "base/run_records.hpp"
#include "base/settings.hpp"
#include "diag/line_record_list.hpp"
#include "platform/output_file.hpp"

namespace kesta {

// Line flag values and bits copied into each line record.
inline constexpr uint8_t kLineFlagsNewSourceLine = 0x90;  // set by the reader for every line
inline constexpr uint8_t kLineFlagFirstOfSource = 0x80;   // first listing line of a source line
inline constexpr uint8_t kLineFlagNoCode = 0x10;          // the line stored no code
inline constexpr uint8_t kLineFlagsDiagnostic = 0x12;
inline constexpr uint8_t kLineFlagsTrailer = 0x02;
inline constexpr uint8_t kLineFlagsPageHeader = 0x02;
inline constexpr uint8_t kLineFlagsFirstPageHeader = 0xFF;

inline constexpr std::string_view kColumnHeader1 = "LOC  OBJECT CODE     LINE SOURCE TEXT";
inline constexpr std::string_view kColumnHeader2 = "  VALUE";

// The listing settings the source changes (LIST, NOLIST, TITLE, SUBTITLE); reset with each pass.
struct ListingOptions {
  bool wrap = true;
  bool on = true;
  uint8_t pageLength = 59;
  uint16_t columns = 132;
  std::string subtitle;  // page header lines 3 and 2
  std::string title;
};

class Listing {
 public:
  Listing(const PassState& pass, const LinePosition& position, const MacroNesting& nesting,
          const LocationCounter& location, const Settings& settings, const FileNames& files);

  ListingOptions options;
  // Start of each pass; the listing is on when the command line asked for a listing file.
  void ResetOptions() {
    options = ListingOptions{};
    options.on = settings_.listingFileWanted;
  }

  // Set-up: "CON", "CON:" and "-" send the listing to standard output. Ends the program
  // through FailOpen when the file cannot be created.
  void OpenListing(FileSystem& files, std::string_view name);
  // Build step, after the trailer; false when a write failed (the file is then removed).
  bool CloseListing();
  // Removes the listing of a run that was stopped.
  void DiscardListing() { file_.Discard(); }
  bool ToConsole() const { return file_.IsConsole(); }

  // --- the code field of the current line ---
  void ClearCodeField() { codeField_.clear(); }
  void AppendCodeField(std::string_view text);
  void SetCodeField(std::string_view text);
  // Replaces the code field with the location counter in the form of the addressing mode.
  void PutLocation(AddressingMode addressingMode);
  const std::string& CodeField() const { return codeField_; }

  // --- lines ---
  void ListSourceLine(std::string_view text);
  // Sees every source line of pass 2 with its code field, listed or not, for a caller that
  // keeps what each line assembled to; it reads the line's position itself.
  void SetSourceLineObserver(std::function<void(std::string_view codeField)> observer) {
    sourceLineObserver_ = std::move(observer);
  }
  void ListText(std::string_view text);
  void ListBlank() { ListText({}); }
  void ListRaw(std::string_view text);
  // One diagnostic line, written with the diagnostic flags whatever LIST/NOLIST says.
  void ListDiagnostic(std::string_view text);
  // needed = 0 forces a new page; otherwise a page is started only when fewer than needed
  // lines are left. True when a page was started.
  bool StartPage(uint16_t needed);

  // --- page header (title and subtitle are reset with the pass) and listing settings ---
  void SetTitle(std::string_view title);
  void SetSubtitle(std::string_view subtitle);
  void SetColumnHeaders(std::string_view first, std::string_view second);
  bool ExpansionListing() const { return expansionListing_; }
  void SetExpansionListing(bool on) { expansionListing_ = on; }
  // Start of each pass: on, unless the command line fixed it.
  void ResetExpansionListing();
  bool SymbolTableListed() const { return symbolTableListed_; }
  void SetSymbolTableListed(bool on) { symbolTableListed_ = on; }
  bool MemoryMapListed() const { return memoryMapListed_; }
  void SetMemoryMapListed(bool on) { memoryMapListed_ = on; }

  uint16_t LinesOnPage() const { return linesOnPage_; }
  void AddLinesOnPage(uint16_t count) { linesOnPage_ = static_cast<uint16_t>(linesOnPage_ + count); }
  uint16_t PageCount() const { return pageCount_; }

  // --- line flags of the current listing line ---
  uint8_t LineFlags() const { return lineFlags_; }
  void SetLineFlags(uint8_t flags) { lineFlags_ = flags; }
  void ClearLineFlags(uint8_t bits) { lineFlags_ = static_cast<uint8_t>(lineFlags_ & ~bits); }
  void SetLineFlagBits(uint8_t bits) { lineFlags_ = static_cast<uint8_t>(lineFlags_ | bits); }

  // --- line records, kept in memory for the debug file ---
  // Start of pass 2: forgets the records of any earlier run.
  void OpenLineRecords() { lineRecords_.Clear(); }
  const LineRecordList& LineRecords() const { return lineRecords_; }

 private:
  bool Writing() const;
  void WriteLine(std::string_view text);
  void AddLineRecord(uint8_t flags, uint16_t listedAddress);

  const PassState& pass_;
  const LinePosition& position_;
  const MacroNesting& nesting_;
  const LocationCounter& location_;
  const Settings& settings_;
  const FileNames& files_;
  OutputFile file_;
  std::tm startTime_{};

  std::string codeField_;
  std::string columnHeader1_{kColumnHeader1};
  std::string columnHeader2_{kColumnHeader2};
  uint16_t linesOnPage_ = 0;
  uint16_t pageCount_ = 0;
  uint8_t lineFlags_ = kLineFlagNoCode;
  bool expansionListing_ = true;
  bool symbolTableListed_ = true;
  bool memoryMapListed_ = true;
  LineRecordList lineRecords_;
  std::function<void(std::string_view)> sourceLineObserver_;
};

}  // namespace kesta
