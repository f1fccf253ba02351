#pragma once
// Range checks of evaluated operands. Each leaves the value cut to the smallest all-ones
// mask not below the upper bound when it is out of range, so the caller can still emit.
#include <cstdint>

#include "base/settings.hpp"

namespace kesta {

class Diagnostics;

// True when low <= value <= high; otherwise cuts the value and returns false.
bool FitRange(int32_t& value, int32_t low, int32_t high);

// The error names the bounds in the current radix.
bool CheckRangeError(Diagnostics& diag, Radix radix, int32_t& value, int32_t low, int32_t high);  // error 126
bool CheckRangeWarn(Diagnostics& diag, int32_t& value, int32_t low, int32_t high);                // warning 202
bool CheckRegisterRange(Diagnostics& diag, int32_t& value, int32_t low, int32_t high);            // message 302

}  // namespace kesta
