/*
 * Checks the exact text a printer writes to a stream for hand-built records, with no assembly
 * behind them. Each test delivers records in a fixed order to one printer and compares the whole
 * output, so a missing, extra or misplaced line fails. The order matters because the printer
 * remembers the file of the last include chain and the colour setting between deliveries.
 */
#include "diag/diagnostic_printer.hpp"

#include <gtest/gtest.h>

#include <sstream>

namespace kesta {
namespace {

// Leaves notes, frames, includes and shownOnScreen at their defaults; a test fills in just the
// ones it is about.
DiagnosticRecord Record(std::string file, uint32_t line, DiagnosticClass cls, uint16_t number, std::string text) {
  DiagnosticRecord record;
  record.site = {std::move(file), line};
  record.cls = cls;
  record.number = number;
  record.text = std::move(text);
  return record;
}

TEST(DiagnosticPrinter, WritesTheGnuFormWithNotesAndFramesInnermostFirst) {
  std::ostringstream out;
  DiagnosticPrinter printer(out);
  DiagnosticRecord record = Record("m.inc", 2, DiagnosticClass::Error, 113, "Symbol not previously defined (X)");
  record.notes.push_back({{"m.inc", 2}, "did you mean 'XX'?"});
  record.frames.push_back({ContextFrameKind::MacroExpansion, "INNER", {"m.inc", 6}});
  // A loop frame has no macro name. Its note is placed at the site of the frame before it,
  // m.inc:6, and names its own site, main.asm:4, in the text.
  record.frames.push_back({ContextFrameKind::WhileLoop, "", {"main.asm", 4}});
  record.frames.push_back({ContextFrameKind::MacroExpansion, "OUTER", {"main.asm", 9}});
  printer.Deliver(record);
  printer.Deliver(Record("main.asm", 3, DiagnosticClass::Warning, 207, "Found label after column 1. (x)"));
  printer.Deliver(Record("main.asm", 4, DiagnosticClass::Message, 302, "Register in operand not in bank 0."));
  EXPECT_EQ(out.str(),
            "m.inc:2: error[113]: Symbol not previously defined (X)\n"
            "m.inc:2: note: did you mean 'XX'?\n"
            "m.inc:6: note: in expansion of macro 'INNER'\n"
            // the loop's body line is the call of INNER
            "m.inc:6: note: in WHILE loop started at main.asm:4\n"
            "main.asm:9: note: in expansion of macro 'OUTER'\n"
            "main.asm:3: warning[207]: Found label after column 1. (x)\n"
            "main.asm:4: message[302]: Register in operand not in bank 0.\n");
}

TEST(DiagnosticPrinter, ShowsTheIncludeChainOncePerChangeOfFile) {
  std::ostringstream out;
  DiagnosticPrinter printer(out);
  const std::vector<SourceSite> chain = {{"b.inc", 1}, {"main.asm", 7}};
  DiagnosticRecord inA = Record("a.inc", 3, DiagnosticClass::Error, 122, "Illegal opcode (x)");
  inA.includes = chain;
  printer.Deliver(inA);
  // A new line in the same file must not repeat the chain.
  inA.site.line = 5;
  printer.Deliver(inA);
  // This record has no chain, so no header is printed, but the change of file makes the next a.inc
  // record show its chain again.
  printer.Deliver(Record("main.asm", 9, DiagnosticClass::Error, 122, "Illegal opcode (y)"));
  printer.Deliver(inA);
  EXPECT_EQ(out.str(),
            "In file included from b.inc:1,\n"
            "                 from main.asm:7:\n"
            "a.inc:3: error[122]: Illegal opcode (x)\n"
            "a.inc:5: error[122]: Illegal opcode (x)\n"
            "main.asm:9: error[122]: Illegal opcode (y)\n"
            "In file included from b.inc:1,\n"
            "                 from main.asm:7:\n"
            "a.inc:5: error[122]: Illegal opcode (x)\n");
}

TEST(DiagnosticPrinter, EscapesControlBytesColoursOnRequestAndSkipsWhatTheScreenShowed) {
  std::ostringstream out;
  DiagnosticPrinter printer(out);
  // Bytes 07 and 1B come out as the visible text \x07 and \x1B, in the file name as well as in the
  // message.
  printer.Deliver(Record("t\x07.asm", 1, DiagnosticClass::Error, 108, "Illegal character (\x1B)"));
  DiagnosticRecord shown = Record("t.asm", 2, DiagnosticClass::Error, 108, "Illegal character (x)");
  // A record already shown on the screen leaves no trace in the output, hence no t.asm:2 line
  // below.
  shown.shownOnScreen = true;
  printer.Deliver(shown);
  // Colour applies from here on; the first record stays plain. Place, class and note label are
  // coloured, while the message text is not.
  printer.SetColour(true);
  DiagnosticRecord warning = Record("t.asm", 3, DiagnosticClass::Warning, 207, "Found label after column 1.");
  warning.notes.push_back({{"t.asm", 3}, "did you mean 'NOP'?"});
  printer.Deliver(warning);
  EXPECT_EQ(
      out.str(),
      "t\\x07.asm:1: error[108]: Illegal character (\\x1B)\n"
      "\x1B[01m\x1B[Kt.asm:3:\x1B[m\x1B[K \x1B[01;35m\x1B[Kwarning[207]:\x1B[m\x1B[K Found label after column 1.\n"
      "\x1B[01m\x1B[Kt.asm:3:\x1B[m\x1B[K \x1B[01;36m\x1B[Knote:\x1B[m\x1B[K did you mean 'NOP'?\n");
}

}  // namespace
}  // namespace kesta
