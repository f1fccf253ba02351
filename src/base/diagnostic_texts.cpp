/*
 * Gives the fixed text of a diagnostic from its class and its row within that class, counted from
 * 1. Each class has its own array, and a row outside it is moved to the nearest end, so a row that
 * is too high yields the closing UNKNOWN entry. Four texts quote limits and are put together from
 * the constants when the program starts; the arrays hold views of those strings, so the strings
 * have to be defined first.
 */
#include "base/diagnostic_texts.hpp"

#include <algorithm>

#include "base/limits.hpp"

namespace kesta {
namespace {

// Objects in one file are initialised from top to bottom, so this and the next three strings must
// stay above the arrays that take views of them. They are const because changing one could leave
// its view dangling.
const std::string kWhileLines = "Maximum of " + std::to_string(kMaxWhileLines) + " lines inside WHILE-ENDW";
const std::string kWhileIterations =
    "WHILE must terminate within " + std::to_string(kMaxWhileIterations) + " iterations";
const std::string kExpandedLine =
    "Expanded source line exceeded " + std::to_string(kMaxLineLength) + " characters.";
// Used by kWarnings, unlike the three strings above it, which go into kErrors.
const std::string kLabelTruncated = "Label truncated at " + std::to_string(kMaxNameLength) + " characters.";

// The position is the meaning: entry 0 is row 1, so inserting a text shifts all that follow. Too
// many entries for kErrorRows do not compile, but too few would leave empty views at the end,
// where the fallback text belongs.
const std::array<std::string_view, kErrorRows> kErrors = {
    "ERROR:",
    "Out of memory",
    "Symbol table full",
    "Temp file creation error",
    "Cannot open file",
    "String substitution too complex",
    "Illegal digit",
    "Illegal character",
    "Unmatched (",
    "Unmatched )",
    "Missing symbol",
    "Missing operator",
    "Symbol not previously defined",
    "Divide by zero",
    "Duplicate label",
    "Address label duplicated or different in second pass",
    "Address wrapped around 0",
    "Overwriting previous address contents",
    "Code too fragmented",
    "Call or jump not allowed at this address",
    "Illegal label",
    "Illegal opcode",
    "Illegal directive",
    "Illegal argument",
    "Illegal condition",
    "Argument out of range",
    "Too many arguments",
    "Missing argument(s)",
    "Expected",
    "Processor type previously defined",
    "Processor type is undefined",
    "Unknown processor",
    "Hex file format INHX32 required",
    "Illegal hex file format",
    "Macro name missing",
    "Duplicate macro name",
    "Macros nested too deep",
    "Include files nested too deep",
    kWhileLines,
    kWhileIterations,
    "WHILEs nested too deep",
    "IFs nested too deep",
    "Illegal nesting",
    "Unmatched ENDC",
    "Unmatched ENDM",
    "Unmatched EXITM",
    "Directive not allowed when generating an object file",
    kExpandedLine,
    "Directive only allowed when generating an object file",
    "Labels must be defined in a code or data section when making an object file",
    "Operand contains unresolvable labels or is too complex",
    "Executable code and data must be defined in an appropriate section",
    "Page or Bank bits cannot be evaluated for the operand",
    "Each object file section must be contiguous",
    "All overlayed sections of the same name must have the same starting address",
    "Operand must be an address label",
    "ORG at odd address",
    "Cannot use RES directive with odd number of bytes",
    "Cannot use FILL directive with odd number of bytes",
    "UNKNOWN ERROR",
};

// Same layout as the errors: row 8 is entry 7, the text about truncated labels.
const std::array<std::string_view, kWarningRows> kWarnings = {
    "Symbol not previously defined",
    "Argument out of range.  Least significant bits used.",
    "Found opcode in column 1.",
    "Found pseudo-op in column 1.",
    "Found directive in column 1.",
    "Found call to macro in column 1.",
    "Found label after column 1.",
    kLabelTruncated,
    "Missing quote",
    "Extra \",\"",
    "Extraneous arguments on the line.",
    "Expected",
    "The EXTERN directive should only be used when making a .O file.",
    "Unmatched (",
    "Processor superceded by command line.  Verify processor symbol.",
    "Radix superceded by command line.",
    "Hex file format specified on command line.",
    "Expected DEC, OCT, HEX.  Will use HEX",
    "Invalid RAM location specified.",
    "Address exceeds maximum range for this processor.",
    "Invalid message number",
    "Error messages cannot be disabled.",
    "Redefining processor.",
    "Use of this instruction is not recommended.",
    "Invalid label in operand",
    "Destination address must be word aligned",
    "Substituting RETLW 0 for RETURN pseudo-op",
    "UNKNOWN WARNING",
};

// The last entry has to remain the unknown text, because rows past the end are answered with it.
const std::array<std::string_view, kMessageRows> kMessages = {
    "MESSAGE:",
    "Register in operand not in bank 0.  Ensure that bank bits are correct.",
    "Program word too large.  Truncated to core size.",
    "ID Locations value too large.  Last four hex digits used.",
    "Using default destination of 1 (file).",
    "Crossing page boundary -- ensure page bits are set.",
    "Setting page bits.",
    "Warning level superceded by command line value.",
    "Macro expansion superceded by command line.",
    "Superceding current maximum RAM and RAM map.",
    "Operand of HIGH operator was larger than H'FFFF'.",
    "Page or Bank selection not needed for this device.  No code generated.",
    "CBLOCK constants will start with a value of 0.",
    "LFSR instruction is not supported on some versions of the 77Qxx2 devices.",
    "Please refer to Tarnel document TD40711Q for more details.",
    "W Register modified. ",
    "W Register not modified. BSF/BCF STATUS instructions used instead.",
    "UNKNOWN MESSAGE",
};

}  // namespace

// Tells how many rows a class has, which is also its highest valid row because rows start at 1.
int RowCount(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return kErrorRows;
    case DiagnosticClass::Warning: return kWarningRows;
    case DiagnosticClass::Message: return kMessageRows;
  }
  // Reached only by a value that is none of the three classes.
  return 0;
}

// Row 13 of the errors reads entry 12, "Symbol not previously defined". Row 0 or a negative row
// gives the first text and row 999 the last.
std::string_view DiagnosticText(DiagnosticClass cls, int row) {
  // Clamping comes before the subtraction, so n is always a valid index. cls must be one of the
  // three classes, since std::clamp needs an upper bound that is not below 1.
  const int n = std::clamp(row, 1, RowCount(cls)) - 1;
  switch (cls) {
    case DiagnosticClass::Error: return kErrors[n];
    case DiagnosticClass::Warning: return kWarnings[n];
    case DiagnosticClass::Message: return kMessages[n];
  }
  return {};
}

}  // namespace kesta
