#pragma once
// The interactive form that collects the source file and the options when no source was
// named: drawing and editing of its fields, F1 help, F10 assembles, Esc quits.
#include <cstdint>

#include "ui/form_fields.hpp"
#include "ui/text_device.hpp"

namespace kesta {

struct Assembly;
class TerminalScreen;

inline constexpr ColourPair kFormLabelColours{15, 0};
inline constexpr ColourPair kFormEditColours{0, 7};
inline constexpr char kFormFillCharacter = static_cast<char>(176);

// Returns after F10 with the form's values in the assembly's settings and file names and the
// last row made the message line; ends the program with exit code 0 on Esc, and through the
// screen's halt with exit code 1 when no source file was named. The values stay for the next
// time the form is shown.
void RunForm(Assembly& a, TerminalScreen& screen, FormValues& values);

// Column 1 is the field's value, column 2 its output name.
void DrawFormField(TerminalScreen& screen, const FormValues& values, int field, int column, bool highlighted);
// Edits one field by its kind and returns the key that ended the edit.
uint8_t EditFormField(TerminalScreen& screen, FormValues& values, int field, int column);

}  // namespace kesta
