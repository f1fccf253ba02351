#pragma once
// The words that name a radix or a switch, and the way numbers are shown in diagnostics.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "base/settings.hpp"

namespace kesta {

class Diagnostics;

// D, DEC, DECIMAL, H, HEX, HEXADECIMAL, O, OCT, OCTAL in any case; the caller sets the radix.
std::optional<Radix> ParseRadixWord(std::string_view word);

// The caller passes the word already upper-cased; anything but ON or OFF is error 129 and on.
bool ParseOnOff(Diagnostics& diag, std::string_view word);

std::string FormatInRadix(int32_t value, Radix radix);

}  // namespace kesta
