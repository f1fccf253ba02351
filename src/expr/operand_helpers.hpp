#pragma once
// The small operands many instructions share: destination, access flag, optional flag.
#include <cstdint>
#include <string>
#include <string_view>

namespace kesta {

struct ExprContext;

// 0 (W) or 1 (file); text is replaced by the decimal text of the result.
int32_t DestinationOperand(ExprContext& a, std::string& text);

// 0 or 1; empty text picks the access bank when the register lies in it.
int32_t AccessOperand(ExprContext& a, std::string_view text, int32_t registerAddress);

// 0 or 1; empty text gives 0.
int32_t OptionalFlagOperand(ExprContext& a, std::string_view text);

}  // namespace kesta
