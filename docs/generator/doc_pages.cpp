// Writes the pages of the user's guide that come from the built-in tables: the processors, and
// the diagnostics with the advice kept beside the guide (one line per number). With --check it
// writes nothing and fails when a page differs from what the tables give now, or when a
// diagnostic has no advice, so a new table row cannot go undocumented.
//   usage: kesta_doc_pages --write|--check <docs folder>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/diagnostic_table.hpp"
#include "processor/processor.hpp"
#include "processor/processor_table.hpp"

namespace {

namespace fs = std::filesystem;
using kesta::CoreKind;
using kesta::ProcessorInfo;

// Stands under the title of both pages as an HTML comment, which a rendered page does not show. It
// is part of the text that --check compares, so rewording it makes both pages differ until they
// are written again.
constexpr std::string_view kGeneratedNote =
    "<!-- Made by kesta_doc_pages from the built-in tables; change the generator or the advice file, "
    "then run `cmake --build build --target docs`. -->";

// What the guide says of each core; the rows of the table give the rest.
struct CoreFacts {
  // The key that joins this entry to the processor table: RowsOf picks the rows whose core equals
  // it. A processor whose core has no entry here would appear in no section of the page.
  CoreKind core;
  std::string_view heading;
  std::string_view word;        // instruction word
  std::string_view unit;        // program memory address unit
  std::string_view page;        // program page
  std::string_view config;      // where __CONFIG stores
  // Not read when idAfterProgram is set, because the addresses then depend on the processor and
  // IdLocations works them out from its row.
  std::string_view idLocs;      // where __IDLOCS stores
  bool idAfterProgram = false;  // the ID words follow the last program address
};

// The order here is the order of the summary rows and of the sections below them. Entries that
// leave out the last field get false for idAfterProgram, so their ID location text is printed as
// it stands.
constexpr CoreFacts kCores[] = {
    {CoreKind::Core12, "12-bit core", "12 bits", "words", "512 words", "word 0xFFF", "", true},
    {CoreKind::Core14, "14-bit core", "14 bits", "words", "2048 words", "word 0x2007", "words 0x2000-0x2003"},
    {CoreKind::Core16, "16-bit core", "16 bits", "words", "8192 words", "word 0xFE00 (not in INHX8M or S1)", "none"},
    {CoreKind::Core16Multiplier, "16-bit core with hardware multiplier", "16 bits", "words", "8192 words",
     "word 0xFE00 (not in INHX8M or S1)", "none"},
    {CoreKind::Enhanced16, "Enhanced 16-bit core", "16 bits", "bytes", "none (long GOTO and CALL)",
     "bytes 0x300000-0x30000F", "bytes 0x200000-0x200007"},
    {CoreKind::ByteDevice, "Byte-wide memory device", "8 bits, no instructions", "bytes", "none",
     "none (stored at the location counter)", "none (stored at the location counter)"},
    {CoreKind::WordDevice, "Word-wide memory device", "16 bits (high byte first), no instructions", "bytes", "none",
     "none (stored at the location counter)", "none (stored at the location counter)"},
};

// Hex(255) gives "0xFF" and Hex(255, 4) gives "0x00FF". The prefix is written before the width is
// set because a stream width applies only to the next item, which has to be the value. The digits
// are upper case while the literal "0x" is left alone.
std::string Hex(uint32_t value, int digits = 0) {
  std::ostringstream out;
  out << "0x" << std::uppercase << std::hex;
  if (digits > 0) {
    out.width(digits);
    out.fill('0');
  }
  out << value;
  return out.str();
}

// Returns pointers to the rows, not copies, so the storage behind ProcessorTable() has to outlive
// the result.
std::vector<const ProcessorInfo*> RowsOf(CoreKind core) {
  std::vector<const ProcessorInfo*> rows;
  for (const ProcessorInfo& row : kesta::ProcessorTable()) {
    if (row.core == core) rows.push_back(&row);
  }
  // Sorting by name keeps the page independent of the order of the rows in the table.
  std::sort(rows.begin(), rows.end(), [](const auto* x, const auto* y) { return x->name < y->name; });
  return rows;
}

// The row holds the last valid address, so the size is one more: 0x7FF in a core counted in words
// gives "2048 words (0-0x7FF)".
std::string ProgramMemory(const ProcessorInfo& row, const CoreFacts& facts) {
  return std::to_string(row.lastProgramAddress + 1) + " " + std::string(facts.unit) + " (0-" +
         Hex(row.lastProgramAddress) + ")";
}

// The row stores the size minus one and 0 is taken as no EEPROM. A value of 63 gives "64 bytes",
// and the range ends 63 above kEepromWordBase because each byte has a word address of its own.
std::string Eeprom(const ProcessorInfo& row) {
  if (row.eepromSizeMinusOne == 0) return "none";
  return std::to_string(row.eepromSizeMinusOne + 1) + " bytes, words " + Hex(kesta::kEepromWordBase) + "-" +
         Hex(kesta::kEepromWordBase + row.eepromSizeMinusOne);
}

// For a core with idAfterProgram the four ID words start just past program memory: a last address
// of 0x1FF gives "words 0x200-0x203". Other cores have one fixed text for all their processors.
std::string IdLocations(const ProcessorInfo& row, const CoreFacts& facts) {
  if (!facts.idAfterProgram) return std::string(facts.idLocs);
  return "words " + Hex(row.lastProgramAddress + 1) + "-" + Hex(row.lastProgramAddress + 4);
}

// Builds the whole page in memory so that Handle can either write it or compare it. The text must
// depend on nothing but the tables, or --check would report a difference when no row had changed.
std::string ProcessorsPage() {
  std::ostringstream out;
  out << "# Processors\n\n" << kGeneratedNote << "\n\n";
  out << "KESTA knows " << kesta::kProcessorCount
      << " processors. Choose one in the source with `PROCESSOR name` (or `LIST P=name`), or on the "
         "command line with `-pname`; the name may be written in any letter case, and a leading `KOB` is "
         "ignored (`KOB62E40` is `62E40`). Selecting a processor "
         "defines the symbol `__name` (for example `__62E40`) with the value 1, so a source can test "
         "which processor it is assembled for with `IFDEF`. Names ending in X stand for a whole group of "
         "models and mark the object file as generic.\n\n";
  out << "Addresses below are in the core's address unit: words for the 12-bit, 14-bit and 16-bit "
         "cores, bytes for the enhanced core and the memory devices. \"Register limit\" is the highest "
         "file register an instruction may name without message 302 and the lowest value `__MAXRAM` "
         "accepts. Processors marked \"no\" under \"In form list\" are accepted by name but not offered in "
         "the interactive form.\n\n";
  out << "## The cores\n\n";
  out << "| Core | Processors | Instruction word | Program page | Configuration | ID locations |\n";
  out << "|---|---|---|---|---|---|\n";
  for (const CoreFacts& facts : kCores) {
    // The summary has one row for the whole core, so it can only describe the place in words; the
    // section tables give the actual addresses for each processor.
    const std::string id = facts.idAfterProgram ? "4 words after the last program address" : std::string(facts.idLocs);
    out << "| " << facts.heading << " | " << RowsOf(facts.core).size() << " | " << facts.word << " | " << facts.page
        << " | " << facts.config << " | " << id << " |\n";
  }
  for (const CoreFacts& facts : kCores) {
    out << "\n## " << facts.heading << "\n\n";
    out << "| Name | Program memory | RAM banks | Register limit | Data EEPROM | Configuration | ID locations "
           "| In form list |\n";
    out << "|---|---|---|---|---|---|---|---|\n";
    for (const ProcessorInfo* row : RowsOf(facts.core)) {
      // Zero banks marks a device without RAM, whose register limit is then shown as a dash
      // instead of a number.
      const bool hasRam = row->banks != 0;
      out << "| " << row->name << " | " << ProgramMemory(*row, facts) << " | "
          << (hasRam ? std::to_string(row->banks) : "none") << " | " << (hasRam ? Hex(row->registerLimit) : "-")
          << " | " << Eeprom(*row) << " | " << facts.config << " | " << IdLocations(*row, facts) << " | "
          << (row->listed ? "yes" : "no") << " |\n";
    }
  }
  return out.str();
}

// The advice file: lines "NNN<tab>advice"; blank lines and lines starting with "#" are skipped.
std::optional<std::map<int, std::string>> ReadAdvice(const fs::path& file) {
  std::ifstream in(file);
  if (!in) {
    std::cerr << file.string() << ": cannot be read\n";
    return std::nullopt;
  }
  std::map<int, std::string> advice;
  // Bad lines clear this flag and reading goes on, so one run reports them all. The map is handed
  // out only if every line was good.
  bool ok = true;
  int lineNumber = 0;
  for (std::string line; std::getline(in, line);) {
    ++lineNumber;
    if (line.empty() || line.front() == '#') continue;
    const std::size_t tab = line.find('\t');
    // Without a tab, find gives npos and substr takes the whole line, which is harmless here
    // because the test below rejects such a line.
    const std::string number = line.substr(0, tab);
    // std::stoi throws when it finds no digits and ignores text after them, so "12a" would pass as
    // 12. Checking each character first keeps both cases away from it.
    const bool digits =
        !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
    // The last condition refuses a line that ends at its tab, since an empty advice would leave an
    // empty table cell.
    if (tab == std::string::npos || !digits || tab + 1 >= line.size()) {
      std::cerr << file.string() << ":" << lineNumber << ": expected a number, a tab and the advice\n";
      ok = false;
      continue;
    }
    // emplace keeps the first entry when the number is already present and returns false in
    // second, which is how a duplicate is noticed.
    if (!advice.emplace(std::stoi(number), line.substr(tab + 1)).second) {
      std::cerr << file.string() << ":" << lineNumber << ": second advice for " << number << "\n";
      ok = false;
    }
  }
  if (!ok) return std::nullopt;
  return advice;
}

std::string_view ClassHeading(kesta::DiagnosticClass cls) {
  switch (cls) {
    case kesta::DiagnosticClass::Error: return "Errors";
    case kesta::DiagnosticClass::Warning: return "Warnings";
    case kesta::DiagnosticClass::Message: break;
  }
  return "Messages";
}

// A table cell: the bars of the text must not end the cell.
std::string Cell(std::string_view text) {
  // A bar gets a backslash before it, so "a|b" becomes "a\|b". Trailing spaces are dropped
  // afterwards; the text of diagnostic 316 ends in one.
  std::string cell;
  for (const char c : text) {
    if (c == '|') cell += '\\';
    cell += c;
  }
  while (!cell.empty() && cell.back() == ' ') cell.pop_back();
  return cell;
}

// Takes its own copy of the advice because it erases each entry it uses. Whatever is left at the
// end belongs to no diagnostic.
std::optional<std::string> DiagnosticsPage(std::map<int, std::string> advice, const fs::path& adviceFile) {
  std::ostringstream out;
  out << "# Diagnostics by number\n\n" << kGeneratedNote << "\n\n";
  out << "Every diagnostic has a number and a fixed text; the text in parentheses after it, when there "
         "is one, names what the diagnostic is about (a symbol, a value, a file). Errors (1xx) make the "
         "exit code 1 and suppress the hex file; warnings (2xx) and messages (3xx) do not, and can be "
         "switched off one by one with `ERRORLEVEL -NNN` or as a class with `-w1` / `-w2`. How each "
         "output shows them is in [Output files](outputs.md#the-error-file).\n";
  bool ok = true;
  std::optional<kesta::DiagnosticClass> cls;
  for (const kesta::DiagnosticRow& row : kesta::kDiagnosticTable) {
    // The optional starts empty and so differs from the first row's class, which opens the first
    // section. Later headings appear where the class changes, so the table has to keep the rows of
    // a class together.
    if (cls != row.cls) {
      cls = row.cls;
      out << "\n## " << ClassHeading(row.cls) << "\n\n| Number | Text | Usual cause and fix |\n|---|---|---|\n";
    }
    const auto found = advice.find(row.number);
    if (found == advice.end()) {
      std::cerr << adviceFile.string() << ": no advice for " << row.number << " \"" << row.text << "\"\n";
      ok = false;
      continue;
    }
    out << "| " << row.number << " | " << Cell(row.text) << " | " << Cell(found->second) << " |\n";
    advice.erase(found);
  }
  for (const auto& [number, text] : advice) {
    std::cerr << adviceFile.string() << ": advice for " << number << ", which is no diagnostic\n";
    ok = false;
  }
  // A page with gaps is never returned, so it is neither written nor compared.
  if (!ok) return std::nullopt;
  return out.str();
}

// A file that cannot be opened gives an empty string, so a page that does not exist yet counts as
// different in --check. Binary mode keeps line ends as stored.
std::string ReadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Writes or compares one page; false when a check finds a difference or a write fails.
bool Handle(bool write, const fs::path& file, const std::string& text) {
  if (write) {
    std::ofstream out(file, std::ios::binary);
    out << text;
    // Closing before the test flushes the buffer, so a write that fails only at that point is
    // still seen.
    out.close();
    if (!out) std::cerr << file.string() << ": cannot be written\n";
    return static_cast<bool>(out);
  }
  if (ReadFile(file) == text) return true;
  std::cerr << file.string() << " differs from the tables; run `cmake --build build --target docs` and commit it\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string_view> args(argv + 1, argv + argc);
  if (args.size() != 2 || (args[0] != "--write" && args[0] != "--check")) {
    std::cerr << "usage: kesta_doc_pages --write|--check <docs folder>\n";
    return 2;
  }
  const bool write = args[0] == "--write";
  const fs::path docs(args[1]);
  const fs::path adviceFile = docs / "diagnostic-advice.tsv";
  bool ok = Handle(write, docs / "processors.md", ProcessorsPage());
  const auto advice = ReadAdvice(adviceFile);
  const auto page = advice ? DiagnosticsPage(*advice, adviceFile) : std::nullopt;
  // Handle comes before ok in the condition so that the second page is still handled when the
  // first one failed, and one run reports both. Without a page, Handle is skipped and the exit
  // code is 1.
  ok = page && Handle(write, docs / "diagnostics.md", *page) && ok;
  return ok ? 0 : 1;
}
