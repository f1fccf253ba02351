#pragma once
// The form's processor field: Enter steps to the next row as on every choice field, and typed
// text narrows the rows to those whose names begin with it, listed in a box beside the field.
#include <cstdint>
#include <string_view>
#include <vector>

namespace kesta {

class FormValues;
class TerminalScreen;

// The indexes of the choices whose names begin with the typed text, letters in either case.
std::vector<uint8_t> ProcessorMatches(const std::vector<std::string_view>& choices, std::string_view typed);

// Edits the processor field and returns the key that leaves it: Tab, Shift-Tab, Up, Down, F1,
// F10, Enter or Esc. With text typed, Enter, Tab, Shift-Tab and F10 take the highlighted row,
// the arrows step through the rows listed, and Esc drops the text: the field then returns a
// space, after which the form is drawn again.
uint8_t EditProcessorField(TerminalScreen& screen, FormValues& values);

}  // namespace kesta
