#pragma once
// The cross-reference file: every symbol in name order with its kind letter and, grouped by
// source file, the lines that define or use it; paged like the listing.
#include <cstdint>
#include <ctime>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "symbols/symbol_table.hpp"

namespace kesta {

class SymbolTable;
struct OutputContext;

char TypeLetter(SymbolKind kind);

struct XrefLayout {
  std::string mainSourceName;  // shown in each page header
  std::tm time{};
  uint8_t pageLength = 0;              // 0: one page, no matter how long
  uint16_t columns = 80;               // raised to 80 when smaller
  std::vector<std::string> fileNames;  // by file number, 0 up to the highest one of pass 2
};

// The text of the file, built line by line with its page breaks.
class XrefText {
 public:
  // Starts the first page.
  explicit XrefText(XrefLayout layout);

  // The references in recorded order.
  void AddSymbol(const SymbolEntry& symbol, std::span<const CrossRefEntry> references);
  // The text made since the last call, so a long file need not be held whole.
  std::string TakeText() { return std::exchange(text_, {}); }
  // Adds the legend and hands over the text not yet taken.
  std::string Finish();

 private:
  // needed = 0 forces a new page; otherwise one is started only when fewer lines are left.
  void Page(uint16_t needed);
  void EndLine();

  XrefLayout layout_;
  std::string text_;
  uint16_t pageCount_ = 0;
  uint16_t linesOnPage_ = 0;
  uint16_t width_ = 80;
};

// The run's cross-reference file name, and the time its page headers show.
class XrefFile {
 public:
  XrefFile();

  const std::string& Name() const { return name_; }
  void SetName(std::string_view name);
  const std::tm& Time() const { return time_; }

 private:
  std::string name_;
  std::tm time_{};
};

// An empty name means no file, and then no references are recorded at all.
void SetXrefName(XrefFile& xref, SymbolTable& symbols, std::string_view name);
// Build step, before the local symbols are purged. Does nothing without a name; ends the
// program through FailOpen when the file cannot be created. False when a write failed (the
// file is then removed).
bool WriteXrefFile(OutputContext& a);

}  // namespace kesta
