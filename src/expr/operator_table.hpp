/*
 * Holds the operators in one compile-time table that is read in two ways: by enum value, as a
 * direct index, and by spelling, as a search. The direct index works only while rows and
 * enumerators keep the same order, which the static assertions enforce when this header is
 * compiled.
 */
#pragma once
// Every operator of the expression language with its precedence (higher binds tighter).
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

namespace kesta {

// Binary operators by kind, then the unary ones.
// clang-format off
enum class Operator : uint8_t {
  // The values are indexes into kOperators, so a new operator needs its row at the matching place.
  Multiply, Divide, Remainder, Add, Subtract, ShiftLeft, ShiftRight,
  Less, Greater, LessEqual, GreaterEqual, Equal, NotEqual,
  BitAnd, BitXor, BitOr, LogicalAnd, LogicalOr,
  Negate, Identity, LogicalNot, Complement, Low, High, Page, Bank, Upper,
};
// clang-format on

struct OperatorRow {
  // Repeats the row's own index, so that the order can be checked at compile time.
  Operator op;
  std::string_view text;
  bool unary;
  int16_t precedence;
};

// Above the highest binary precedence, 7, so a finished unary root becomes the left side of a
// following binary operator.
inline constexpr int16_t kUnaryPrecedence = 8;
// Above every table row, so no operator can take over the right operand of a group.
inline constexpr int16_t kGroupPrecedence = 9;

// The spellings "+" and "-" occur twice, once binary and once unary; only the unary field tells
// those rows apart.
inline constexpr std::array<OperatorRow, 27> kOperators = {{
    {Operator::Multiply, "*", false, 7},
    {Operator::Divide, "/", false, 7},
    {Operator::Remainder, "%", false, 7},
    {Operator::Add, "+", false, 6},
    {Operator::Subtract, "-", false, 6},
    {Operator::ShiftLeft, "<<", false, 5},
    {Operator::ShiftRight, ">>", false, 5},
    {Operator::Less, "<", false, 4},
    {Operator::Greater, ">", false, 4},
    {Operator::LessEqual, "<=", false, 4},
    {Operator::GreaterEqual, ">=", false, 4},
    {Operator::Equal, "==", false, 4},
    {Operator::NotEqual, "!=", false, 4},
    {Operator::BitAnd, "&", false, 3},
    {Operator::BitXor, "^", false, 2},
    {Operator::BitOr, "|", false, 2},
    {Operator::LogicalAnd, "&&", false, 1},
    {Operator::LogicalOr, "||", false, 0},
    {Operator::Negate, "-", true, kUnaryPrecedence},
    {Operator::Identity, "+", true, kUnaryPrecedence},
    {Operator::LogicalNot, "!", true, kUnaryPrecedence},
    {Operator::Complement, "~", true, kUnaryPrecedence},
    {Operator::Low, "LOW", true, kUnaryPrecedence},
    {Operator::High, "HIGH", true, kUnaryPrecedence},
    {Operator::Page, "PAGE", true, kUnaryPrecedence},
    {Operator::Bank, "BANK", true, kUnaryPrecedence},
    {Operator::Upper, "UPPER", true, kUnaryPrecedence},
}};

// Compares each row with its position and fails at the first row that was moved, left out or
// inserted out of turn.
constexpr bool OperatorRowsInEnumOrder() {
  for (std::size_t i = 0; i < kOperators.size(); ++i) {
    if (static_cast<std::size_t>(kOperators[i].op) != i) return false;
  }
  return true;
}
static_assert(OperatorRowsInEnumOrder(), "operator rows must follow the Operator enum");
// Compares the number of rows with the enum. Upper has to stay the last enumerator, or one added
// after it would escape this check.
static_assert(static_cast<std::size_t>(Operator::Upper) + 1 == kOperators.size());

constexpr const OperatorRow& OperatorInfo(Operator op) { return kOperators[static_cast<std::size_t>(op)]; }

// The operator written as text (upper-cased for the word operators).
constexpr std::optional<Operator> FindOperator(std::string_view text, bool unary) {
  // The word operators are stored in upper case and compared exactly, so "low" is found only after
  // the caller has upper-cased it.
  for (const OperatorRow& row : kOperators) {
    if (row.unary == unary && row.text == text) return row.op;
  }
  return std::nullopt;
}

}  // namespace kesta
