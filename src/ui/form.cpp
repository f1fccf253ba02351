/*
 * Runs the dialogue of the form on the screen. RunForm repeats one cycle: highlight the field
 * under the cursor, edit it, let AfterEdit refresh the fields that depend on it, then move the
 * cursor by the key that ended the edit. That key also ends the loop when it is F10 or Esc, so an
 * editor that must keep the form open returns a space instead. The entries stay in FormValues
 * until Apply hands them to the assembly.
 */
#include "ui/form.hpp"

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "driver/assembly.hpp"
#include "platform/file_system.hpp"
#include "ui/file_picker.hpp"
#include "ui/form_help.hpp"
#include "ui/processor_field.hpp"
#include "ui/terminal_screen.hpp"

namespace kesta {
namespace {

constexpr uint8_t kKeySpace = ' ';

bool HasWildcard(std::string_view text) { return text.find_first_of("*?") != std::string_view::npos; }

// The error_code form makes a path that cannot be examined count as no directory instead of
// throwing.
bool IsDirectory(const std::string& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

// The regular file the text names, in the letter case it has on disk.
std::optional<std::string> ExistingFile(const std::string& path) {
  const std::optional<std::string> found = FindFileAnyCase(path);
  if (found && IsRegularFile(*found)) return found;
  return std::nullopt;
}

LineEditorRecord FieldEditor(int field, int column) {
  LineEditorRecord record;
  record.width = column == 2 ? kFormOutputWidth : RowOf(field).width;
  record.maxLength = kFormTextLength;
  record.firstKeyClears = true;
  // Registered as exit keys so that they end the edit and reach the form, which moves the cursor,
  // shows help or finishes by them.
  for (const uint8_t key : {kKeyTab, kKeyShiftTab, kKeyF1, kKeyF10, kKeyUp, kKeyDown, kKeyCtrlEnd, kKeyCtrlHome}) {
    record.exitKeys.set(key);
  }
  return record;
}

void GotoField(TerminalScreen& screen, int field, int column) {
  screen.GotoXY(column == 2 ? kFormOutputColumn : kFormValueColumn, FieldRow(field));
}

// Edits text in the field; an Esc after a change only drops the change.
uint8_t EditText(TerminalScreen& screen, std::string& text, int field, int column) {
  screen.SetColours(kFormEditColours);
  GotoField(screen, field, column);
  screen.CursorOn();
  // Edited as a copy, so that Esc can drop the change and leave text as it was.
  std::string edited = text;
  LineEditorRecord record = FieldEditor(field, column);
  EditLine(screen, edited, record);
  uint8_t key = record.key;
  if (key == kKeyEsc) {
    if (edited != text) key = kKeySpace;
  } else {
    text = edited;
  }
  screen.CursorOff();
  return key;
}

std::string PickerCall(TerminalScreen& screen, const std::string& text) {
  // The text's own extension wins: "*.INC" lists ".INC" files, while a bare directory falls back
  // to ".ASM".
  std::string extension = SplitFileName(text).extension;
  if (extension.empty()) extension = kPickerExtension;
  return ChooseFile(screen, text, extension);
}

uint8_t EditSourceField(TerminalScreen& screen, FormValues& values) {
  const std::string wildcard = "*" + std::string{kPickerExtension};
  std::string& name = values.Source();
  screen.CursorOn();
  // An empty field offers "*.ASM", so Enter alone opens the picker.
  if (name.empty()) name = wildcard;

  std::string text = name;
  screen.SetColours(kFormEditColours);
  GotoField(screen, kSourceField, 1);
  LineEditorRecord record = FieldEditor(kSourceField, 1);
  EditLine(screen, text, record);
  uint8_t key = record.key;
  if (key == kKeyEsc && text != name) key = kKeySpace;

  if (key == kKeyF10 && text == wildcard) {
    // Nothing was typed: the assembly has no source.
    name.clear();
  } else if (key != kKeyEnter && key != kKeyDown && key != kKeyF10) {
    // Leaving by another key drops what was typed and keeps the old name, but a pattern that was
    // only offered is taken out again.
    if (name == wildcard) name.clear();
  } else if (key == kKeyDown && text.find('*') != std::string::npos) {
    // Moving on from a pattern keeps it for the next visit.
  } else if (text.empty()) {
    name.clear();
  } else {
    // F10 assembles the name as typed, once it names a file; otherwise the form stays.
    const bool assemble = key == kKeyF10;
    // Held back as a space until a file is found below, so a failed look-up or an Esc in the
    // picker cannot start the assembly.
    if (assemble) key = kKeySpace;
    if (text.find('.') == std::string::npos) text += kPickerExtension;
    if (HasWildcard(text)) text = PickerCall(screen, text);
    // A directory opens the picker again inside it, so the user can walk through several levels
    // before a file ends the loop. Empty text, which the picker gives after Esc, also ends it and
    // leaves the name unchanged.
    while (!text.empty()) {
      if (const std::optional<std::string> file = ExistingFile(text)) {
        name = *file;
        if (assemble) key = kKeyF10;
        break;
      }
      if (text.ends_with('/') && IsDirectory(text)) {
        text = PickerCall(screen, text);
        continue;
      }
      std::string message = "File not found: " + text;
      if (text.ends_with('/')) message += wildcard;
      screen.ReportOnMessageLine(message);
      key = kKeySpace;
      break;
    }
  }
  screen.CursorOff();
  return key;
}

void UpdateOutputName(TerminalScreen& screen, FormValues& values, int field, bool force) {
  values.UpdateOutputName(field, force);
  DrawFormField(screen, values, field, 2, false);
}

void DrawForm(TerminalScreen& screen, const FormValues& values) {
  screen.SetColours(screen.Colours().form);
  screen.SetWorkWindow();
  screen.ClearWindow();
  for (int field = 1; field <= kFormFieldCount; ++field) {
    screen.SetColours(kFormLabelColours);
    screen.GotoXY(RowOf(field).labelColumn, FieldRow(field));
    screen.Write(RowOf(field).label);
    screen.SetColours(screen.Colours().form);
    DrawFormField(screen, values, field, 1, false);
    if (HasOutputName(field)) DrawFormField(screen, values, field, 2, false);
  }
}

void AfterEdit(TerminalScreen& screen, FormValues& values, const FormCursor& cursor) {
  if (cursor.field == kSourceField) {
    values.SplitSourceName();
    // A changed source affects the output names of this whole range of fields, so they are updated
    // together, after the source name has been split.
    for (int field = kErrorField; field <= kObjectField; ++field) values.UpdateOutputName(field, true);
    DrawForm(screen, values);
  } else if (cursor.field == kProcessorField) {
    DrawForm(screen, values);
  } else if (cursor.column == 1) {
    UpdateOutputName(screen, values, cursor.field, false);
  } else {
    // Editing the output name can change the field's first column, so that one is redrawn.
    values.OutputNameEdited(cursor.field);
    DrawFormField(screen, values, cursor.field, 1, false);
  }
}

}  // namespace

void DrawFormField(TerminalScreen& screen, const FormValues& values, int field, int column, bool highlighted) {
  const uint8_t width = column == 2 ? kFormOutputWidth : RowOf(field).width;
  std::string text{Cut(values.FieldText(field, column), width)};
  // Padding to the full width overwrites what a longer earlier text left behind.
  text.resize(width, kFormFillCharacter);
  screen.SetColours(highlighted ? kFormEditColours : screen.Colours().form);
  GotoField(screen, field, column);
  screen.Write(text);
  screen.SetColours(screen.Colours().form);
}

uint8_t EditFormField(TerminalScreen& screen, FormValues& values, int field, int column) {
  // Tested before the row's kind and list, which choose the editor for column 1 only.
  if (column == 2) return EditText(screen, values.OutputName(field), field, column);
  if (RowOf(field).kind == FieldKind::SourceFile) return EditSourceField(screen, values);
  if (RowOf(field).list == ChoiceListKind::Processor) return EditProcessorField(screen, values);
  screen.SetColours(kFormEditColours);
  GotoField(screen, field, column);
  const uint8_t key = screen.ReadKeyExt();
  // Enter steps to the next choice; other keys change nothing here and go back to the caller.
  if (key == kKeyEnter) {
    values.NextChoice(field);
    DrawFormField(screen, values, field, column, true);
  }
  return key;
}

void RunForm(Assembly& a, TerminalScreen& screen, FormValues& values) {
  screen.CursorOff();
  values.SplitSourceName();
  for (int field = kErrorField; field <= kObjectField; ++field) values.UpdateOutputName(field, false);
  DrawForm(screen, values);

  FormCursor cursor;
  // The cursor is held by reference, so a redraw highlights the field that is current at that
  // moment.
  const TerminalScreen::Layer layer(screen, [&] {
    DrawForm(screen, values);
    screen.ShowStatus(FormStatusLine(cursor), kFormStatusKeys);
    DrawFormField(screen, values, cursor.field, cursor.column, true);
  });
  uint8_t key = 0;
  while (key != kKeyF10 && key != kKeyEsc) {
    screen.ShowStatus(FormStatusLine(cursor), kFormStatusKeys);
    DrawFormField(screen, values, cursor.field, cursor.column, true);
    key = EditFormField(screen, values, cursor.field, cursor.column);
    // An output name must be a single file, so one with a wildcard is emptied before AfterEdit and
    // the redraw see it.
    if (cursor.column == 2 && HasWildcard(values.OutputName(cursor.field))) values.OutputName(cursor.field).clear();
    DrawFormField(screen, values, cursor.field, cursor.column, false);
    AfterEdit(screen, values, cursor);
    if (key == kKeyF1) {
      ShowFormHelp(screen);
      // The help was shown over the form, so the whole form is drawn again before the cursor moves
      // on.
      DrawForm(screen, values);
    }
    MoveFormCursor(cursor, key);
  }
  // Comes before the test for Esc, so the values reach the assembly on both ways out.
  values.Apply(a);
  // Esc leaves at once: nothing was assembled that a prompt would keep on the screen.
  if (key == kKeyEsc) throw ProgramEnd(kExitOk, "");
  screen.CursorOn();
  screen.SetColours(screen.Colours().form);
  // Clears from the message line to the bottom row. This must happen before SetMessageLine, which
  // changes where that area begins.
  screen.SetWindow(ScreenRect{1, screen.MessageLine(), kScreenColumns, screen.Rows()});
  screen.ClearWindow();
  screen.SetMessageLine(screen.Rows());
  screen.SetWorkWindow();
  // A pattern left in the field names no file.
  if (a.files.source.empty() || HasWildcard(a.files.source)) screen.HaltWithPrompt(kExitErrors, "No file specified");
}

}  // namespace kesta
