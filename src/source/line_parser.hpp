#pragma once
// Splits a statement into label, operation and operands, and tells what the operation is.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "base/operand_rule.hpp"
#include "source/statement_kind.hpp"

namespace kesta {

class Diagnostics;

// The four tables an operation is looked up in, in this order. Find* take the word as written
// and look it up in any letter case; they return the 1-based row or 0. The rules are the rows'
// operand rules.
struct OperationTables {
  std::function<uint16_t(std::string_view)> findInstruction;
  std::function<OperandRule(uint16_t)> instructionRule;
  std::function<uint16_t(std::string_view)> findSpecialMnemonic;
  std::function<OperandRule(uint16_t)> specialMnemonicRule;
  std::function<uint16_t(std::string_view)> findDirective;
  std::function<OperandRule(uint16_t)> directiveRule;
  std::function<bool(std::string_view)> isMacroName;
  // The mnemonics and directives of the selected core nearest to a mistyped word, for a hint.
  std::function<std::vector<std::string>(std::string_view)> closestOperations;
};

// The parts are views of the parsed text.
struct ParsedStatement {
  std::string_view label;
  std::string_view operation;
  uint16_t index = 0;
  StatementKind kind = StatementKind::None;
  std::string_view operands;
  bool ok = true;
};

enum class TokenClass { End, Word, Illegal };

struct Token {
  TokenClass cls = TokenClass::End;
  std::string_view text;
  std::size_t start = 0;  // 0-based position in the statement
};

Token NextToken(std::string_view text, std::size_t& position);
bool IsAssignmentOperator(std::string_view word);

struct ParseContext {
  const OperationTables& tables;
  Diagnostics& diag;
  bool fixedFormat;
  bool assemblyActive;
};

ParsedStatement ParseStatement(std::string_view text, const ParseContext& context);

}  // namespace kesta
