#pragma once
// Assignment statements: a label, a compound operator and an expression set a symbol.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kesta {

struct ExprContext;

// The new value of current OP operand; nullopt for a division or remainder by zero.
// The operator is one of the line parser's assignment operators.
std::optional<int32_t> ApplyAssignmentOperator(std::string_view op, int32_t current, int32_t operand);

// The listing code field of an assignment line: two blanks and eight hex digits.
std::string AssignmentCodeField(int32_t value);

void ExecuteAssignment(ExprContext& a, std::string_view label, std::string_view op, std::string_view operands);

}  // namespace kesta
