#pragma once
// Range checks of evaluated operands. Each leaves the value cut to the smallest all-ones
// mask not below the upper bound when it is out of range, so the caller can still emit.
#include <cstdint>

namespace kesta {

struct ExprContext;

// True when low <= value <= high; otherwise cuts the value and returns false.
bool FitRange(int32_t& value, int32_t low, int32_t high);

bool CheckRangeError(ExprContext& a, int32_t& value, int32_t low, int32_t high);     // error 126
bool CheckRangeWarn(ExprContext& a, int32_t& value, int32_t low, int32_t high);      // warning 202
bool CheckRegisterRange(ExprContext& a, int32_t& value, int32_t low, int32_t high);  // message 302

}  // namespace kesta
