/*
 * Formats a diagnostic record as compiler-style text and writes it to the stream. Deliver first
 * prints the include chain if it differs from the last one, then the diagnostic line, its notes
 * and the macro and loop levels that led there. The chain and file name remembered between calls
 * decide whether the include lines appear again, so the output depends on the order of records.
 */
#include "diag/diagnostic_printer.hpp"

#include "base/text_helpers.hpp"

namespace kesta {
namespace {

// The colours of the GNU compilers: bold places, red errors, magenta warnings, cyan notes.
constexpr std::string_view kBold = "01";
constexpr std::string_view kErrorColour = "01;31";
constexpr std::string_view kWarningColour = "01;35";
constexpr std::string_view kNoteColour = "01;36";

std::string_view ClassWord(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return "error";
    case DiagnosticClass::Warning: return "warning";
    case DiagnosticClass::Message: return "message";
  }
  return {};
}

std::string_view ClassColour(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return kErrorColour;
    case DiagnosticClass::Warning: return kWarningColour;
    case DiagnosticClass::Message: return kNoteColour;
  }
  return {};
}

}  // namespace

// ESC[K after each colour change clears to the end of the line, so a background colour does not
// spill over when the terminal scrolls. With colour off the label is returned bare, which keeps
// the text parseable.
std::string DiagnosticPrinter::Label(std::string_view label, std::string_view colour) const {
  if (!colour_) return std::string(label);
  std::string shown = "\x1B[";
  shown += colour;
  shown += "m\x1B[K";
  shown += label;
  shown += "\x1B[m\x1B[K";
  return shown;
}

std::string DiagnosticPrinter::Location(const SourceSite& site) const {
  return EscapeControls(site.fileName) + ':' + std::to_string(site.line);
}

void DiagnosticPrinter::Deliver(const DiagnosticRecord& record) {
  // Skipped records leave the remembered include chain untouched.
  if (record.shownOnScreen) return;
  if (beforeLines_) beforeLines_();
  std::string lines;
  if (!record.includes.empty() && (record.includes != lastIncludes_ || record.site.fileName != lastFile_)) {
    std::string_view lead = "In file included from ";
    // For two levels this gives "In file included from b.inc:3," and, on the next line, "from
    // main.asm:10:" set under the first "from".
    for (std::size_t i = 0; i < record.includes.size(); ++i) {
      lines += lead;
      lines += Label(Location(record.includes[i]), kBold);
      lines += i + 1 < record.includes.size() ? ",\n" : ":\n";
      lead = "                 from ";
    }
  }
  // Stored even when no chain was printed: after a diagnostic in the main file, the next one in an
  // include shows its chain again.
  lastIncludes_ = record.includes;
  lastFile_ = record.site.fileName;

  const auto line = [&](const SourceSite& site, std::string_view label, std::string_view colour,
                        std::string_view text) {
    lines += Label(Location(site) + ':', kBold);
    lines += ' ';
    lines += Label(label, colour);
    lines += ' ';
    lines += EscapeControls(text);
    lines += '\n';
  };
  const std::string label = std::string(ClassWord(record.cls)) + '[' + std::to_string(record.number) + "]:";
  line(record.site, label, ClassColour(record.cls), record.text);
  for (const DiagnosticNote& note : record.notes) line(note.site, "note:", kNoteColour, note.text);
  // A loop's line is where the replay stood in its body: the place the next inner level names.
  const SourceSite* inner = &record.site;
  for (const ContextFrame& frame : record.frames) {
    if (frame.kind == ContextFrameKind::MacroExpansion) {
      line(frame.site, "note:", kNoteColour, "in expansion of macro '" + frame.macroName + "'");
    } else if (frame.site != *inner) {  // a report on the WHILE line itself needs no note
      line(*inner, "note:", kNoteColour, "in WHILE loop started at " + Location(frame.site));
    }
    // Advanced even when the note was left out, so the next outer loop is reported from this
    // level's line.
    inner = &frame.site;
  }
  *out_ << lines;
  // The lines were gathered into one string and are flushed at once, so that a diagnostic appears
  // as a block and promptly.
  out_->flush();
}

}  // namespace kesta
