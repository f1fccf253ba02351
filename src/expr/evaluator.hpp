#pragma once
// The value of an operand, condition or directive argument.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/limits.hpp"

namespace kesta {

struct ExprContext;

// An empty text is 0 without a diagnostic; a syntax error gives 0. Values wrap in 32 bits.
// In object mode an operand that is not constant becomes a relocation of the next emitted
// word when allowRelocation is set, and error 151 otherwise.
int32_t Evaluate(ExprContext& a, std::string_view text, std::size_t maximumLength = kMaxLineLength,
                 bool allowRelocation = false);

}  // namespace kesta
