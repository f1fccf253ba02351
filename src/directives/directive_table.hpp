#pragma once
// The fixed table of directives: look-up by name and dispatch of one directive line.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "base/operand_rule.hpp"

namespace kesta {

struct DirectiveContext;

// Every directive handler takes the line's label (possibly empty) and its operand text.
using DirectiveHandler = void (*)(DirectiveContext& a, std::string_view label, std::string_view operands);

struct DirectiveEntry {
  std::string_view name;  // upper case, at most 10 characters
  OperandRule operandRule;
  uint8_t labelFlag;  // 1: the handler gives the label its meaning; 0: a label is an error
  DirectiveHandler handler;
};

inline constexpr std::size_t kDirectiveCount = 81;

// Row number (1 to 81) of an operation name in any letter case, 0 when it is no directive.
uint16_t FindDirective(std::string_view name);

// The row's operand rule; index is a row number from FindDirective (1 to 81).
OperandRule DirectiveOperandRule(uint16_t index);

// The row itself; index is a row number from FindDirective (1 to 81).
const DirectiveEntry& DirectiveRow(uint16_t index);

// Runs the row's handler for a line classified as a directive; a label on a row that takes
// none is error 121, and the handler still runs.
void DispatchDirective(DirectiveContext& a, std::string_view label, std::string_view operation, uint16_t index,
                       std::string_view operands);

}  // namespace kesta
