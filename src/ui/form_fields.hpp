#pragma once
// The interactive form's fields and their values, apart from any drawing: the row table,
// the choice lists, the output names that follow the source name, the moves between fields
// and what the form hands to the assembly.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kesta {

struct Assembly;

// Value fields; every output name is a plain text field.
enum class FieldKind : uint8_t { Choice = 3, SourceFile = 4 };

inline constexpr int kFormFieldCount = 7;
inline constexpr int kSourceField = 1;
inline constexpr int kProcessorField = 2;
inline constexpr int kErrorField = 3;
inline constexpr int kXrefField = 4;
inline constexpr int kListingField = 5;
inline constexpr int kHexField = 6;
inline constexpr int kObjectField = 7;

inline constexpr int kFormLabelEnd = 31;
inline constexpr uint8_t kFormValueColumn = 33;
inline constexpr uint8_t kFormOutputColumn = 40;
inline constexpr uint8_t kFormOutputWidth = 32;
inline constexpr uint8_t kFormTextLength = 80;

enum class ChoiceListKind : uint8_t { None, YesNo, Hex, Processor };

// One row of the form, fields 1 to 7 from top to bottom. Positions are in the work window.
struct FormRow {
  std::string_view label;
  uint8_t labelColumn;
  FieldKind kind;
  uint8_t width;
  ChoiceListKind list;
  uint8_t startIndex;
  std::string_view outputExtension;  // empty: no output name column
};

inline constexpr std::array<FormRow, kFormFieldCount> kFormRows{{
    {"Source File :", 19, FieldKind::SourceFile, 39, ChoiceListKind::None, 0, ""},
    {"Processor Type :", 16, FieldKind::Choice, 8, ChoiceListKind::Processor, 0, ""},
    {"Error File :", 20, FieldKind::Choice, 3, ChoiceListKind::YesNo, 1, ".ERR"},
    {"Cross Reference File :", 10, FieldKind::Choice, 3, ChoiceListKind::YesNo, 0, ".XRF"},
    {"Listing File :", 18, FieldKind::Choice, 3, ChoiceListKind::YesNo, 1, ".LST"},
    {"Hex Dump Type :", 17, FieldKind::Choice, 6, ChoiceListKind::Hex, 2, ".HEX"},
    {"Assemble to Object File :", 7, FieldKind::Choice, 3, ChoiceListKind::YesNo, 0, ".O"},
}};
static_assert([] {
  for (const FormRow& row : kFormRows) {
    if (row.labelColumn + row.label.size() - 1 != kFormLabelEnd) return false;
  }
  return kFormRows.back().outputExtension == ".O";
}());

constexpr const FormRow& RowOf(int field) { return kFormRows[static_cast<std::size_t>(field - 1)]; }
constexpr uint8_t FieldRow(int field) { return static_cast<uint8_t>(3 + 2 * (field - 1)); }
constexpr bool HasOutputName(int field) { return !RowOf(field).outputExtension.empty(); }

inline constexpr std::array<std::string_view, 2> kYesNoChoices{"No ", "Yes"};
// Index = HexFormat value.
inline constexpr std::array<std::string_view, 4> kHexChoices{"None  ", "INHX32", "INHX8M", "INHX8S"};
inline constexpr std::string_view kSplitHexExtension = ".HXL/HXH";

// "None", then every listed processor in table order.
std::vector<std::string_view> ProcessorChoices();

// Where the highlight stands: field 1 to 7, column 1 (value) or 2 (output name).
struct FormCursor {
  int field = kSourceField;
  int column = 1;
  bool operator==(const FormCursor&) const = default;
};

// Tab, Shift-Tab, Up and Down; any other key leaves the cursor.
void MoveFormCursor(FormCursor& cursor, uint8_t key);

// The first status line for the cursor.
std::string FormStatusLine(const FormCursor& cursor);
inline constexpr std::string_view kFormStatusKeys = "F1     : Help           F10 : Assemble";

class FormValues {
 public:
  explicit FormValues(std::string_view sourceExtension);

  std::string& Source() { return source_; }
  const std::string& Source() const { return source_; }
  std::string& OutputName(int field) { return outputNames_[Slot(field)]; }
  const std::string& OutputName(int field) const { return outputNames_[Slot(field)]; }

  uint8_t Choice(int field) const { return choices_[Slot(field)]; }
  void SetChoice(int field, uint8_t index) { choices_[Slot(field)] = index; }
  const std::vector<std::string_view>& Choices(int field) const;
  std::string_view ChoiceText(int field) const { return Choices(field)[Choice(field)]; }
  // Enter on a choice: the next entry, the first after the last.
  void NextChoice(int field);

  // The text a field shows: names as stored, a choice its selected entry.
  std::string_view FieldText(int field, int column) const;

  // Trims the source name (at most 79 characters) and splits it into the directory and base
  // name the output names are made of; its extension becomes the source extension.
  void SplitSourceName();
  // Recomputes the output name of field 3 to 7 from its choice and the source name.
  void UpdateOutputName(int field, bool force);
  // After the output name was edited: trimmed, and its choice follows whether it is empty.
  void OutputNameEdited(int field);

  // Settings and file names for the assembly; also selects the chosen processor.
  void Apply(Assembly& a) const;

  const std::string& Directory() const { return directory_; }
  const std::string& Base() const { return base_; }
  const std::string& SourceExtension() const { return sourceExtension_; }

 private:
  static std::size_t Slot(int field) { return static_cast<std::size_t>(field - 1); }

  std::vector<std::string_view> yesNo_;
  std::vector<std::string_view> hex_;
  std::vector<std::string_view> processors_;
  std::string source_;
  std::array<uint8_t, kFormFieldCount> choices_{};
  std::array<std::string, kFormFieldCount> outputNames_;
  std::string directory_;
  std::string base_;
  std::string sourceExtension_;
};

}  // namespace kesta
