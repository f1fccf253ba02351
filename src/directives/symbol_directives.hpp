#pragma once
// Directives that define symbols: EQU, SET, CONSTANT, VARIABLE and blocks of constants.
#include <cstdint>
#include <string_view>

namespace kesta {

struct DirectiveContext;

// Value of the next name in a block of constants; survives from pass 1 into pass 2.
struct CblockState {
  int32_t counter = 0;
  bool first = true;  // reset with each pass: the first CBLOCK needs a start address
  bool inside = false;
};

// What the names of a value list become.
enum class ValueListKind : uint8_t { Constant, Variable, Local, External, Global };

void EquDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void SetDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void ConstantDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void VariableDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void CblockDirective(DirectiveContext& a, std::string_view label, std::string_view operands);
void EndcDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

// A line while a block of constants is open: names with optional increments, or ENDC.
void CblockLine(DirectiveContext& a, std::string_view statementText);

// "name[=value], ..." shared by CONSTANT, VARIABLE, LOCAL, EXTERN and GLOBAL.
void DefineValueList(DirectiveContext& a, std::string_view operands, ValueListKind kind);
// LOCAL: variables of the innermost expansion, by the value-list walk.
void LocalDirective(DirectiveContext& a, std::string_view label, std::string_view operands);

}  // namespace kesta
