/*
 * Keeps the diagnostics in a constexpr array whose row order equals the order of the enum, so a
 * name leads to its row by plain indexing, without a search. A number written in the source takes
 * the other way in, a scan that may find nothing. The checks at the end run at compile time in
 * each file that includes this header, and tie together the enum, the rows, the number range of
 * each class and the limits quoted in the texts. Adding a diagnostic therefore means changing the
 * enum, the table and the last number of its class together, or the build stops.
 */
#pragma once
// Every error, warning and message: its name, number, class and fixed text, in one table.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/limits.hpp"

namespace kesta {

// The value is the hundreds digit of the class's numbers: FirstNumber turns Warning = 2 into 201.
// Changing a value would move the whole range and fail the range check.
enum class DiagnosticClass : uint8_t { Error = 1, Warning = 2, Message = 3 };

// In the order of the table's rows, which is the order of their numbers.
enum class Diagnostic : uint8_t {
  // No name here is given an explicit value, so this one is 0 and the rest count up by one. A
  // value is an index into the table and not the number shown to the user.
  GeneralError,
  OutOfMemory,
  SymbolTableFull,
  TempFileCreation,
  CannotOpenFile,
  SubstitutionTooComplex,
  IllegalDigit,
  IllegalCharacter,
  UnmatchedOpenParenthesis,
  UnmatchedCloseParenthesis,
  MissingSymbol,
  MissingOperator,
  UndefinedSymbol,
  DivideByZero,
  DuplicateLabel,
  AddressLabelChanged,
  AddressWrapped,
  OverwritingAddress,
  CodeTooFragmented,
  CallNotAllowedHere,
  IllegalLabel,
  IllegalOpcode,
  IllegalDirective,
  IllegalArgument,
  IllegalCondition,
  ArgumentOutOfRange,
  TooManyArguments,
  MissingArguments,
  Expected,
  ProcessorPreviouslyDefined,
  ProcessorUndefined,
  UnknownProcessor,
  Inhx32Required,
  IllegalHexFormat,
  MacroNameMissing,
  DuplicateMacroName,
  MacrosNestedTooDeep,
  IncludesNestedTooDeep,
  WhileTooManyLines,
  WhileTooManyIterations,
  WhilesNestedTooDeep,
  IfsNestedTooDeep,
  IllegalNesting,
  UnmatchedEndc,
  UnmatchedEndm,
  UnmatchedExitm,
  NotAllowedInObjectMode,
  ExpandedLineTooLong,
  ObjectModeOnly,
  LabelOutsideSection,
  OperandUnresolvable,
  CodeOutsideSection,
  SelectionBitsNotEvaluable,
  SectionNotContiguous,
  OverlayAddressDiffers,
  NotAnAddressLabel,
  OrgAtOddAddress,
  ResOddBytes,
  FillOddBytes,
  UnknownError,

  // The first warning has index 60, after the 60 errors. The suffix is needed because error 113
  // has the same text and already uses the plain name; ExpectedWarning and
  // UnmatchedParenthesisWarning exist for the same reason.
  UndefinedSymbolWarning,
  LeastSignificantBitsUsed,
  OpcodeInColumn1,
  PseudoOpInColumn1,
  DirectiveInColumn1,
  MacroCallInColumn1,
  LabelAfterColumn1,
  LabelTruncated,
  MissingQuote,
  ExtraComma,
  ExtraneousArguments,
  ExpectedWarning,
  ExternOutsideObjectMode,
  UnmatchedParenthesisWarning,
  ProcessorFixedByCommandLine,
  RadixFixedByCommandLine,
  HexFormatFixedByCommandLine,
  ExpectedRadix,
  InvalidRamLocation,
  AddressBeyondRange,
  InvalidMessageNumber,
  ErrorsCannotBeDisabled,
  RedefiningProcessor,
  NotRecommended,
  InvalidLabelInOperand,
  NotWordAligned,
  SubstitutingRetlw,
  UnknownWarning,

  // The first message has index 88, after 60 errors and 28 warnings.
  GeneralMessage,
  RegisterNotInBank0,
  WordTooLarge,
  IdValueTooLarge,
  DefaultDestination,
  CrossingPage,
  SettingPageBits,
  WarningLevelFixedByCommandLine,
  ExpansionFixedByCommandLine,
  SupersedingRam,
  HighOperandTooLarge,
  SelectionNotNeeded,
  CblockStartsAtZero,
  LfsrNotSupported,
  LfsrReferDocument,
  WModified,
  WNotModified,
  UnknownMessage,
};

// One line of the table. The rows are built from string literals, so the text views stay valid for
// the whole run and can be passed on without copying.
struct DiagnosticRow {
  // Repeats what the position of the row already says, so that RowsInEnumOrder can prove that the
  // two agree.
  Diagnostic id;
  // Unique and rising through the table. It cannot serve as an index because the numbers jump
  // between classes, from 160 to 201 and from 228 to 301.
  uint16_t number;
  DiagnosticClass cls;
  std::string_view text;  // at most 75 characters
};

// The table is built in a lambda called on the spot, which keeps the two using enum declarations
// out of the namespace while the rows use short names. Both enums are opened in one scope, so a
// diagnostic may not be called Error, Warning or Message. The inline keyword gives all files that
// include the header the same array.
inline constexpr auto kDiagnosticTable = [] {
  using enum Diagnostic;
  using enum DiagnosticClass;
  // to_array takes the size from the rows, so no count has to be kept here. A missing or extra row
  // is caught by the size test in RowsInEnumOrder.
  return std::to_array<DiagnosticRow>({
      {GeneralError, 101, Error, "ERROR:"},
      {OutOfMemory, 102, Error, "Out of memory"},
      {SymbolTableFull, 103, Error, "Symbol table full"},
      {TempFileCreation, 104, Error, "Temp file creation error"},
      {CannotOpenFile, 105, Error, "Cannot open file"},
      {SubstitutionTooComplex, 106, Error, "String substitution too complex"},
      {IllegalDigit, 107, Error, "Illegal digit"},
      {IllegalCharacter, 108, Error, "Illegal character"},
      {UnmatchedOpenParenthesis, 109, Error, "Unmatched ("},
      {UnmatchedCloseParenthesis, 110, Error, "Unmatched )"},
      {MissingSymbol, 111, Error, "Missing symbol"},
      {MissingOperator, 112, Error, "Missing operator"},
      {UndefinedSymbol, 113, Error, "Symbol not previously defined"},
      {DivideByZero, 114, Error, "Divide by zero"},
      {DuplicateLabel, 115, Error, "Duplicate label"},
      {AddressLabelChanged, 116, Error, "Address label duplicated or different in second pass"},
      {AddressWrapped, 117, Error, "Address wrapped around 0"},
      {OverwritingAddress, 118, Error, "Overwriting previous address contents"},
      {CodeTooFragmented, 119, Error, "Code too fragmented"},
      {CallNotAllowedHere, 120, Error, "Call or jump not allowed at this address"},
      {IllegalLabel, 121, Error, "Illegal label"},
      {IllegalOpcode, 122, Error, "Illegal opcode"},
      {IllegalDirective, 123, Error, "Illegal directive"},
      {IllegalArgument, 124, Error, "Illegal argument"},
      {IllegalCondition, 125, Error, "Illegal condition"},
      {ArgumentOutOfRange, 126, Error, "Argument out of range"},
      {TooManyArguments, 127, Error, "Too many arguments"},
      {MissingArguments, 128, Error, "Missing argument(s)"},
      {Expected, 129, Error, "Expected"},
      {ProcessorPreviouslyDefined, 130, Error, "Processor type previously defined"},
      {ProcessorUndefined, 131, Error, "Processor type is undefined"},
      {UnknownProcessor, 132, Error, "Unknown processor"},
      {Inhx32Required, 133, Error, "Hex file format INHX32 required"},
      {IllegalHexFormat, 134, Error, "Illegal hex file format"},
      {MacroNameMissing, 135, Error, "Macro name missing"},
      {DuplicateMacroName, 136, Error, "Duplicate macro name"},
      {MacrosNestedTooDeep, 137, Error, "Macros nested too deep"},
      {IncludesNestedTooDeep, 138, Error, "Include files nested too deep"},
      {WhileTooManyLines, 139, Error, "Maximum of 100 lines inside WHILE-ENDW"},
      {WhileTooManyIterations, 140, Error, "WHILE must terminate within 256 iterations"},
      {WhilesNestedTooDeep, 141, Error, "WHILEs nested too deep"},
      {IfsNestedTooDeep, 142, Error, "IFs nested too deep"},
      {IllegalNesting, 143, Error, "Illegal nesting"},
      {UnmatchedEndc, 144, Error, "Unmatched ENDC"},
      {UnmatchedEndm, 145, Error, "Unmatched ENDM"},
      {UnmatchedExitm, 146, Error, "Unmatched EXITM"},
      {NotAllowedInObjectMode, 147, Error, "Directive not allowed when generating an object file"},
      {ExpandedLineTooLong, 148, Error, "Expanded source line exceeded 200 characters."},
      {ObjectModeOnly, 149, Error, "Directive only allowed when generating an object file"},
      {LabelOutsideSection, 150, Error, "Labels must be defined in a code or data section when making an object file"},
      {OperandUnresolvable, 151, Error, "Operand contains unresolvable labels or is too complex"},
      {CodeOutsideSection, 152, Error, "Executable code and data must be defined in an appropriate section"},
      {SelectionBitsNotEvaluable, 153, Error, "Page or Bank bits cannot be evaluated for the operand"},
      {SectionNotContiguous, 154, Error, "Each object file section must be contiguous"},
      {OverlayAddressDiffers, 155, Error,
       "All overlayed sections of the same name must have the same starting address"},
      {NotAnAddressLabel, 156, Error, "Operand must be an address label"},
      {OrgAtOddAddress, 157, Error, "ORG at odd address"},
      {ResOddBytes, 158, Error, "Cannot use RES directive with odd number of bytes"},
      {FillOddBytes, 159, Error, "Cannot use FILL directive with odd number of bytes"},
      {UnknownError, 160, Error, "UNKNOWN ERROR"},

      {UndefinedSymbolWarning, 201, Warning, "Symbol not previously defined"},
      {LeastSignificantBitsUsed, 202, Warning, "Argument out of range.  Least significant bits used."},
      {OpcodeInColumn1, 203, Warning, "Found opcode in column 1."},
      {PseudoOpInColumn1, 204, Warning, "Found pseudo-op in column 1."},
      {DirectiveInColumn1, 205, Warning, "Found directive in column 1."},
      {MacroCallInColumn1, 206, Warning, "Found call to macro in column 1."},
      {LabelAfterColumn1, 207, Warning, "Found label after column 1."},
      {LabelTruncated, 208, Warning, "Label truncated at 32 characters."},
      {MissingQuote, 209, Warning, "Missing quote"},
      {ExtraComma, 210, Warning, "Extra \",\""},
      {ExtraneousArguments, 211, Warning, "Extraneous arguments on the line."},
      {ExpectedWarning, 212, Warning, "Expected"},
      {ExternOutsideObjectMode, 213, Warning, "The EXTERN directive should only be used when making a .O file."},
      {UnmatchedParenthesisWarning, 214, Warning, "Unmatched ("},
      {ProcessorFixedByCommandLine, 215, Warning, "Processor superceded by command line.  Verify processor symbol."},
      {RadixFixedByCommandLine, 216, Warning, "Radix superceded by command line."},
      {HexFormatFixedByCommandLine, 217, Warning, "Hex file format specified on command line."},
      {ExpectedRadix, 218, Warning, "Expected DEC, OCT, HEX.  Will use HEX"},
      {InvalidRamLocation, 219, Warning, "Invalid RAM location specified."},
      {AddressBeyondRange, 220, Warning, "Address exceeds maximum range for this processor."},
      {InvalidMessageNumber, 221, Warning, "Invalid message number"},
      {ErrorsCannotBeDisabled, 222, Warning, "Error messages cannot be disabled."},
      {RedefiningProcessor, 223, Warning, "Redefining processor."},
      {NotRecommended, 224, Warning, "Use of this instruction is not recommended."},
      {InvalidLabelInOperand, 225, Warning, "Invalid label in operand"},
      {NotWordAligned, 226, Warning, "Destination address must be word aligned"},
      {SubstitutingRetlw, 227, Warning, "Substituting RETLW 0 for RETURN pseudo-op"},
      {UnknownWarning, 228, Warning, "UNKNOWN WARNING"},

      {GeneralMessage, 301, Message, "MESSAGE:"},
      {RegisterNotInBank0, 302, Message, "Register in operand not in bank 0.  Ensure that bank bits are correct."},
      {WordTooLarge, 303, Message, "Program word too large.  Truncated to core size."},
      {IdValueTooLarge, 304, Message, "ID Locations value too large.  Last four hex digits used."},
      {DefaultDestination, 305, Message, "Using default destination of 1 (file)."},
      {CrossingPage, 306, Message, "Crossing page boundary -- ensure page bits are set."},
      {SettingPageBits, 307, Message, "Setting page bits."},
      {WarningLevelFixedByCommandLine, 308, Message, "Warning level superceded by command line value."},
      {ExpansionFixedByCommandLine, 309, Message, "Macro expansion superceded by command line."},
      {SupersedingRam, 310, Message, "Superceding current maximum RAM and RAM map."},
      {HighOperandTooLarge, 311, Message, "Operand of HIGH operator was larger than H'FFFF'."},
      {SelectionNotNeeded, 312, Message, "Page or Bank selection not needed for this device.  No code generated."},
      {CblockStartsAtZero, 313, Message, "CBLOCK constants will start with a value of 0."},
      {LfsrNotSupported, 314, Message, "LFSR instruction is not supported on some versions of the 77Qxx2 devices."},
      {LfsrReferDocument, 315, Message, "Please refer to Tarnel document TD40711Q for more details."},
      {WModified, 316, Message, "W Register modified. "},
      {WNotModified, 317, Message, "W Register not modified. BSF/BCF STATUS instructions used instead."},
      {UnknownMessage, 318, Message, "UNKNOWN MESSAGE"},
  });
}();

// The numbers of a class run without gaps from 100 × class + 1 to its last number, whose row
// stands for any number beyond the class's table.
constexpr uint16_t FirstNumber(DiagnosticClass cls) { return static_cast<uint16_t>(100 * static_cast<int>(cls) + 1); }

// These ends are written by hand and have to move when a class gains or loses a row. If a row 161
// were added with 160 left here, NumbersInClassRange would fail; if 161 were entered here without
// a row, ClassRangesFilled would.
constexpr uint16_t LastNumber(DiagnosticClass cls) {
  switch (cls) {
    case DiagnosticClass::Error: return 160;
    case DiagnosticClass::Warning: return 228;
    case DiagnosticClass::Message: break;
  }
  // Message leaves the switch and arrives here, so every path returns a value.
  return 318;
}

// Counts from 0 over all classes together: UndefinedSymbolWarning gives 60, and row 60 has the
// number 201.
constexpr std::size_t IndexOf(Diagnostic id) { return static_cast<std::size_t>(id); }
// There is no range test, so id must be one of the declared names and not an integer cast to the
// enum. The reference points into the table itself and stays valid.
constexpr const DiagnosticRow& RowOf(Diagnostic id) { return kDiagnosticTable[IndexOf(id)]; }
constexpr uint16_t NumberOf(Diagnostic id) { return RowOf(id).number; }

// The row of a number as written in the source (ERRORLEVEL), or none.
constexpr const DiagnosticRow* FindDiagnostic(uint16_t number) {
  // The scan covers all classes: 202 finds LeastSignificantBitsUsed, while 0, 161 or 400 match no
  // row. Callers have to test for nullptr before using the result, as any number can be written in
  // a source.
  for (const DiagnosticRow& row : kDiagnosticTable) {
    if (row.number == number) return &row;
  }
  return nullptr;
}

namespace diagnostic_table_checks {

// Proves that RowOf returns the row of the name it was given. Without it, two swapped rows would
// still compile and report the wrong text.
constexpr bool RowsInEnumOrder() {
  // The size is compared with the last name of the enum, 105 + 1 = 106 rows. A name added after
  // UnknownMessage has to take its place here. Testing this first also means the loop below sees a
  // table of the right length.
  if (kDiagnosticTable.size() != IndexOf(Diagnostic::UnknownMessage) + 1) return false;
  for (std::size_t i = 0; i < kDiagnosticTable.size(); ++i) {
    if (IndexOf(kDiagnosticTable[i].id) != i) return false;
  }
  return true;
}

// Each row is compared with the one before it, hence the start at 1. Equal numbers fail as well as
// falling ones, so FindDiagnostic can have only one match for a number.
constexpr bool NumbersAscend() {
  for (std::size_t i = 1; i < kDiagnosticTable.size(); ++i) {
    if (kDiagnosticTable[i - 1].number >= kDiagnosticTable[i].number) return false;
  }
  return true;
}

// Catches a row whose number and class disagree, such as 205 marked as Error, whose range is 101
// to 160.
constexpr bool NumbersInClassRange() {
  for (const DiagnosticRow& row : kDiagnosticTable) {
    if (row.number < FirstNumber(row.cls) || row.number > LastNumber(row.cls)) return false;
  }
  return true;
}

// Only counts rows, and relies on the two checks before it: when numbers are unique and inside
// their range, a full count leaves no room for a gap. For errors that is 160 - 101 + 1 = 60 rows,
// for warnings 28 and for messages 18.
constexpr bool ClassRangesFilled() {
  for (const DiagnosticClass cls : {DiagnosticClass::Error, DiagnosticClass::Warning, DiagnosticClass::Message}) {
    std::size_t rows = 0;
    for (const DiagnosticRow& row : kDiagnosticTable) rows += row.cls == cls ? 1 : 0;
    if (rows != static_cast<std::size_t>(LastNumber(cls) - FirstNumber(cls) + 1)) return false;
  }
  return true;
}

// Holds each text to the length stated at the text field and refuses an empty one. The limit is in
// use: the texts of 150 and 155 are exactly 75 characters long.
constexpr bool TextsFit() {
  for (const DiagnosticRow& row : kDiagnosticTable) {
    if (row.text.empty() || row.text.size() > 75) return false;
  }
  return true;
}

// True when the text holds exactly one number and that number is value.
constexpr bool QuotesLimit(Diagnostic id, std::size_t value) {
  // Digits of all runs go into this one value, so a text with "1 of 20" would give 120. That does
  // no harm, since the count of runs is then 2 and the result is false.
  std::size_t found = 0;
  std::size_t numbers = 0;
  bool inNumber = false;
  for (const char c : RowOf(id).text) {
    const bool digit = c >= '0' && c <= '9';
    // A run is counted at its first digit, which is a digit whose predecessor was none. For "100"
    // the count goes to 1 once while found passes through 1, 10 and 100.
    if (digit && !inNumber) ++numbers;
    if (digit) found = found * 10 + static_cast<std::size_t>(c - '0');
    inNumber = digit;
  }
  return numbers == 1 && found == value;
}

}  // namespace diagnostic_table_checks

// The later lookups and checks build on this one, so when several fail it is the first to put
// right.
static_assert(diagnostic_table_checks::RowsInEnumOrder(), "each name needs its row, at the place of its value");
static_assert(diagnostic_table_checks::NumbersAscend(), "numbers must be sorted and unique");
static_assert(diagnostic_table_checks::NumbersInClassRange(), "a number must lie in its class's range");
static_assert(diagnostic_table_checks::ClassRangesFilled(), "every number of a class's range needs its row");
static_assert(diagnostic_table_checks::TextsFit());
// The text of the row is a literal and does not follow the constant. When kMaxWhileLines changes,
// this fails until the number in the text is changed too; the three lines below do the same for
// their limits.
static_assert(diagnostic_table_checks::QuotesLimit(Diagnostic::WhileTooManyLines, kMaxWhileLines));
static_assert(diagnostic_table_checks::QuotesLimit(Diagnostic::WhileTooManyIterations, kMaxWhileIterations));
static_assert(diagnostic_table_checks::QuotesLimit(Diagnostic::ExpandedLineTooLong, kMaxLineLength));
static_assert(diagnostic_table_checks::QuotesLimit(Diagnostic::LabelTruncated, kMaxNameLength));

}  // namespace kesta
