/*
 * Holds the form's values, moves its highlight and turns the result into the assembly's settings.
 * Output names derive from the source name in two steps whose order matters: SplitSourceName
 * stores directory, base and extension, then UpdateOutputName joins them with the field's own
 * extension. An edited output name works the other way, with OutputNameEdited adjusting the choice
 * to match it. Apply changes only the assembly, so the values remain for the next run.
 */
#include "ui/form_fields.hpp"

#include "base/limits.hpp"
#include "base/text_helpers.hpp"
#include "cli/command_line.hpp"
#include "cli/output_names.hpp"
#include "directives/processor_directive.hpp"
#include "driver/assembly.hpp"
#include "processor/processor.hpp"
#include "processor/processor_table.hpp"
#include "ui/file_picker.hpp"
#include "ui/key_codes.hpp"

namespace kesta {

// A choice index is one byte.
static_assert(kProcessorCount < 255);

// Index 0 is "None", which Apply reads as no processor chosen. Unlisted rows are skipped, so an
// index here is not a row number in the table, and Apply selects by name instead.
std::vector<std::string_view> ProcessorChoices() {
  std::vector<std::string_view> choices{"None"};
  for (const ProcessorInfo& row : ProcessorTable()) {
    if (row.listed) choices.push_back(row.name);
  }
  return choices;
}

void MoveFormCursor(FormCursor& cursor, uint8_t key) {
  switch (key) {
    case kKeyTab:
    case kKeyShiftTab:
      if (cursor.column == 2) {
        cursor.column = 1;
      } else if (HasOutputName(cursor.field)) {
        cursor.column = 2;
      }
      return;
    case kKeyUp: cursor.field = cursor.field == 1 ? kFormFieldCount : cursor.field - 1; break;
    case kKeyDown: cursor.field = cursor.field == kFormFieldCount ? 1 : cursor.field + 1; break;
    default: return;
  }
  // Column 2 is kept from row to row as long as the new row has an output name; Up from the error
  // field in column 2 lands on the processor field in column 1.
  if (!HasOutputName(cursor.field)) cursor.column = 1;
}

std::string FormStatusLine(const FormCursor& cursor) {
  std::string line = "\x18\x19,Tab : Move Cursor    Esc : Quit          ";
  if (cursor.column == 2) {
    line += "Type the name of the file.";
  } else if (cursor.field == kSourceField) {
    line += "Type the name of your source file.";
  } else {
    line += "Press Enter to change value.";
  }
  return line;
}

FormValues::FormValues(std::string_view sourceExtension)
    : yesNo_(kYesNoChoices.begin(), kYesNoChoices.end()),
      hex_(kHexChoices.begin(), kHexChoices.end()),
      processors_(ProcessorChoices()),
      sourceExtension_(sourceExtension) {
  for (int field = 1; field <= kFormFieldCount; ++field) SetChoice(field, RowOf(field).startIndex);
}

const std::vector<std::string_view>& FormValues::Choices(int field) const {
  switch (RowOf(field).list) {
    case ChoiceListKind::Processor: return processors_;
    case ChoiceListKind::Hex: return hex_;
    default: return yesNo_;
  }
}

void FormValues::NextChoice(int field) {
  // The sum is wider than a byte, so it cannot wrap before the test: with four hex entries, index
  // 3 gives 4, which is out of range and becomes 0.
  const std::size_t next = Choice(field) + 1u;
  SetChoice(field, next < Choices(field).size() ? static_cast<uint8_t>(next) : 0);
}

std::string_view FormValues::FieldText(int field, int column) const {
  if (column == 2) return OutputName(field);
  if (RowOf(field).kind == FieldKind::Choice) return ChoiceText(field);
  return source_;
}

void FormValues::SplitSourceName() {
  source_ = Cut(TrimBlanks(source_), kMaxFileNameLength);
  const FileNameParts parts = SplitFileName(source_);
  directory_ = parts.directory;
  base_ = parts.base;
  // A name typed without an extension leaves the earlier source extension in force.
  if (!parts.extension.empty()) sourceExtension_ = parts.extension;
}

void FormValues::UpdateOutputName(int field, bool force) {
  std::string& name = OutputName(field);
  const std::string stem = directory_ + base_;
  // The hex name is rebuilt on every call, whatever force says, because its extension follows the
  // format: index 3, INHX8S, takes the split extension. A name typed by hand is replaced.
  if (field == kHexField) {
    const uint8_t choice = Choice(field);
    if (choice == 0) {
      name.clear();
    } else {
      const std::string_view extension = choice == 3 ? kSplitHexExtension : RowOf(field).outputExtension;
      name = stem + DerivedExtension(extension, sourceExtension_);
    }
    return;
  }
  if (Choice(field) != 0 && !stem.empty()) {
    // A name already there stays unless force is set, so a call without it does not overwrite a
    // typed name.
    if (name.empty() || force) name = stem + DerivedExtension(RowOf(field).outputExtension, sourceExtension_);
  } else {
    name.clear();
  }
}

void FormValues::OutputNameEdited(int field) {
  std::string& name = OutputName(field);
  name = TrimBlanks(name);
  if (name.empty()) {
    SetChoice(field, 0);
  } else if (Choice(field) == 0) {
    // Only a choice that was off changes: a hex field at 2, INHX8M, stays there, while None
    // becomes 1, INHX32.
    SetChoice(field, 1);
  }
}

void FormValues::Apply(Assembly& a) const {
  if (Choice(kProcessorField) != 0) {
    std::string name{ChoiceText(kProcessorField)};
    SelectProcessor(a, name);
    a.settings.processorFixed = true;
    a.commandLineDefines.names[0] = Cut(name, kMaxNameLength);
  }
  Settings& s = a.settings;
  s.errorFileWanted = Choice(kErrorField) == 1;
  s.xrefWanted = Choice(kXrefField) == 1;
  s.listingFileWanted = Choice(kListingField) == 1;
  s.objectMode = Choice(kObjectField) == 1;
  s.hexFormat = static_cast<HexFormat>(Choice(kHexField));

  FileNames& f = a.files;
  f.source = source_;
  f.sourceExtension = sourceExtension_;
  f.outputDirectory = directory_;
  f.outputBase = base_;
  // Taken from the name as typed, not from sourceExtension_, so it is empty when the source was
  // named without an extension.
  f.outputExtension = UpperCase(SplitFileName(source_).extension);
  f.error = OutputName(kErrorField);
  f.xref = OutputName(kXrefField);
  f.listing = OutputName(kListingField);
  f.hex = OutputName(kHexField);
  f.object = OutputName(kObjectField);
}

}  // namespace kesta
