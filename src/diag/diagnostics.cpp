/*
 * Decides whether a diagnostic is reported, counts it, builds its text and record, and hands the
 * result to the outputs. Report filters by the conditional-assembly state and then passes control
 * to ReportRegardlessOfConditions, which applies muting, the pass, the enable switches and the
 * warning level. What remains goes to the error file or, failing that, possibly to the screen,
 * then to the listing hook, and last to the sinks. The progress line shares the screen, so its
 * state affects what a report prints.
 */
#include "diag/diagnostics.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "base/work_budget.hpp"

namespace kesta {
namespace {

std::string_view Tag(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return "Error[";
    case DiagnosticClass::Warning: return "Warning[";
    case DiagnosticClass::Message: return "Message[";
  }
  return {};
}

std::string_view ScreenTag(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return " Error   : ";
    case DiagnosticClass::Warning: return " Warning : ";
    case DiagnosticClass::Message: return " Message : ";
  }
  return {};
}

std::string_view BaseName(std::string_view path) {
  const auto slash = path.rfind('/');
  return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

// The row ERRORLEVEL may switch: any but the last of a class, which stands for unknown numbers.
const DiagnosticRow* Switchable(uint16_t number) {
  const DiagnosticRow* row = FindDiagnostic(number);
  return row && row->number != LastNumber(row->cls) ? row : nullptr;
}

// Pads but never cuts: 42 in width 6 gets four spaces, while 1234567 keeps its seven digits.
std::string RightAligned(unsigned value, std::size_t width) {
  std::string digits = std::to_string(value);
  if (digits.size() < width) digits.insert(0, width - digits.size(), ' ');
  return digits;
}

}  // namespace

Diagnostics::Diagnostics(const PassState& pass, const LinePosition& position, const Settings& settings, Screen& screen)
    : pass_(pass), position_(position), settings_(settings), screen_(screen) {
  // The switches start out false, so without this call warnings and messages would be suppressed
  // from the start.
  EnableAllDiagnostics();
}

void Diagnostics::Report(Diagnostic id, std::string_view text, std::vector<DiagnosticNote> notes) {
  const bool active = !site_.assemblyActive || site_.assemblyActive();
  // Excessive IF nesting must be heard even inside a false branch; other reports from skipped
  // source are dropped.
  if (active || id == Diagnostic::IfsNestedTooDeep) ReportRegardlessOfConditions(id, text, std::move(notes));
}

void Diagnostics::ReportRegardlessOfConditions(Diagnostic id, std::string_view text,
                                               std::vector<DiagnosticNote> notes) {
  if (muted_) return;
  const DiagnosticRow& row = RowOf(id);
  const DiagnosticClass cls = row.cls;

  // Pass 1 reports nothing. Warnings and messages are still counted as suppressed, but errors are
  // not counted at all.
  if (pass_.pass1) {
    if (cls == DiagnosticClass::Warning) ++counts.warningsSuppressed;
    if (cls == DiagnosticClass::Message) ++counts.messagesSuppressed;
    return;
  }
  // Level 0 lets warnings and messages through, level 1 drops messages, and level 2 drops both.
  // Errors consult neither the level nor the switches.
  if (cls == DiagnosticClass::Warning && (!enabled_[IndexOf(id)] || warningLevel_ == 2)) {
    ++counts.warningsSuppressed;
    return;
  }
  if (cls == DiagnosticClass::Message && (!enabled_[IndexOf(id)] || warningLevel_ != 0)) {
    ++counts.messagesSuppressed;
    return;
  }
  switch (cls) {
    case DiagnosticClass::Error: ++counts.errors; break;
    case DiagnosticClass::Warning: ++counts.warnings; break;
    case DiagnosticClass::Message: ++counts.messages; break;
  }
  // Added in 64 bits so that the three 32-bit counts cannot wrap around. The limit itself is
  // allowed: with a budget of 100, the 101st diagnostic triggers the stop.
  if (uint64_t{counts.errors} + counts.warnings + counts.messages > settings_.budget.diagnostics) {
    StopAtBudget(Place(), "more than " + std::to_string(settings_.budget.diagnostics) + " diagnostics",
                 "--max-diagnostics=N");
  }

  // Messages lose one matching pair of quotes around their argument. The size test keeps a lone
  // quote, which is its own front and back, from being taken as a pair.
  if (cls == DiagnosticClass::Message && text.size() >= 2 && (text.front() == '"' || text.front() == '\'') &&
      text.back() == text.front()) {
    text = text.substr(1, text.size() - 2);
  }
  std::string full{row.text};
  if (!text.empty()) {
    full += " (";
    full += text;
    full += ')';
  }
  // The limit covers the whole text, so a long argument may lose its closing bracket.
  if (full.size() > kMaxTextLength) full.resize(kMaxTextLength);

  DiagnosticRecord record;
  record.site.line = position_.lineNumber;
  record.cls = cls;
  record.number = row.number;
  record.text = std::move(full);
  record.notes = std::move(notes);
  // The hook can replace the line set above and adds the file name, so it has to run before the
  // notes borrow the record's place.
  if (site_.describe) site_.describe(record);
  for (DiagnosticNote& note : record.notes)
    if (note.site.fileName.empty() && note.site.line == 0) note.site = record.site;

  const std::string number3 = std::to_string(row.number);
  const bool listingToConsole = site_.listingToConsole && site_.listingToConsole();
  if (errorFile_.IsOpen()) {
    std::string line{Tag(cls)};
    line += number3;
    // The extra spaces make up for the shorter word: "Error[113]   " and "Warning[207] " are both
    // 13 characters, so the file names line up.
    line += cls == DiagnosticClass::Error ? "]   " : "] ";
    line += record.site.fileName;
    line += ' ';
    line += std::to_string(record.site.line);
    line += " : ";
    line += record.text;
    errorFile_.WriteLine(line);
  } else if (!listingToConsole && !settings_.quiet) {
    // Without a live progress line the screen line names the place itself.
    if (!screen_.IsTerminal()) {
      screen_.Write(ProgressText(record.site.fileName, record.site.line));
    } else if (cls == DiagnosticClass::Error && !progressShown_) {
      // On a terminal the progress line normally names the place already; an error raised before
      // the first one draws it here.
      ShowProgress(record.site.fileName, record.site.line);
    }
    screen_.Write(ScreenTag(cls));
    screen_.WriteLine(screen_.IsTerminal() ? EscapeControls(record.text) : record.text);
    // Set before the sinks run, because DiagnosticPrinter skips a record that carries this mark.
    record.shownOnScreen = true;
  }

  if (site_.listDiagnostic) {
    std::string line{Tag(cls)};
    line += number3;
    line += cls == DiagnosticClass::Error ? "]  : " : "]: ";
    line += record.text;
    site_.listDiagnostic(line);
  }
  for (DiagnosticSink* sink : sinks_) sink->Deliver(record);
}

std::string Diagnostics::Place() const {
  DiagnosticRecord record;
  record.site.line = position_.lineNumber;
  if (site_.describe) site_.describe(record);
  return record.site.fileName + ':' + std::to_string(record.site.line);
}

void Diagnostics::DisableDiagnostic(uint16_t number) {
  const DiagnosticRow* row = Switchable(number);
  // Tested before the row, so any number in the errors' hundred gets this answer, even one the
  // table does not know.
  if (number / 100 == static_cast<int>(DiagnosticClass::Error)) {
    Report(Diagnostic::ErrorsCannotBeDisabled);
  } else if (row) {
    enabled_[IndexOf(row->id)] = false;
  } else {
    Report(Diagnostic::InvalidMessageNumber, std::to_string(number));
  }
}

// An error number is accepted here, but its switch has no effect, since errors are reported
// without looking at it.
void Diagnostics::EnableDiagnostic(uint16_t number) {
  if (const DiagnosticRow* row = Switchable(number)) {
    enabled_[IndexOf(row->id)] = true;
  } else {
    Report(Diagnostic::InvalidMessageNumber, std::to_string(number));
  }
}

void Diagnostics::EnableAllDiagnostics() { enabled_.fill(true); }

void Diagnostics::OpenErrorFile(FileSystem& files, std::string_view name) {
  std::string upper{name};
  std::transform(upper.begin(), upper.end(), upper.begin(), [](unsigned char c) { return std::toupper(c); });
  // Here "-" also means the console, like CON.
  if (name.empty() || upper == "CON" || upper == "CON:" || name == "-") return;
  if (!errorFile_.Open(files, std::string(name), false, &settings_.budget)) FailOpen("error file", name, errno);
}

bool Diagnostics::CloseErrorFile() { return errorFile_.Commit(); }

std::string Diagnostics::ProgressText(std::string_view fileName, uint32_t lineNumber) {
  std::string text{BaseName(fileName)};
  text += RightAligned(lineNumber, 6);
  return text;
}

// The carriage return redraws the line in place. The name's length is remembered even when nothing
// is drawn, so the next call can tell whether the name became shorter.
void Diagnostics::ShowProgress(std::string_view fileName, uint32_t lineNumber) {
  const std::string_view name = BaseName(fileName);
  if (!settings_.quiet && screen_.IsTerminal()) {
    std::string text = "\r" + ProgressText(fileName, lineNumber);
    // Blanks wipe what a longer name left behind, at least 14 of them: going from 12 characters to
    // 8 appends 14 spaces, not 4.
    if (name.size() < lastNameLength_) text.append(std::max<std::size_t>(lastNameLength_ - name.size(), 14), ' ');
    screen_.Write(text);
    screen_.Flush();
  }
  lastNameLength_ = name.size();
  progressShown_ = true;
}

}  // namespace kesta
