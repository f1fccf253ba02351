#pragma once
// Directives that define symbols: EQU, SET, CONSTANT, VARIABLE and blocks of constants.
#include <cstdint>
#include <string_view>

namespace kesta {

struct Assembly;

// Value of the next name in a block of constants; survives from pass 1 into pass 2.
struct CblockState {
  int32_t counter = 0;
  bool first = true;  // reset with each pass: the first CBLOCK needs a start address
  bool inside = false;
};

// What the names of a value list become.
enum class ValueListKind : uint8_t { Constant, Variable, Local, External, Global };

void EquDirective(Assembly& a, std::string_view label, std::string_view operands);
void SetDirective(Assembly& a, std::string_view label, std::string_view operands);
void ConstantDirective(Assembly& a, std::string_view label, std::string_view operands);
void VariableDirective(Assembly& a, std::string_view label, std::string_view operands);
void CblockDirective(Assembly& a, std::string_view label, std::string_view operands);
void EndcDirective(Assembly& a, std::string_view label, std::string_view operands);

// A line while a block of constants is open: names with optional increments, or ENDC.
void CblockLine(Assembly& a, std::string_view statementText);

// "name[=value], ..." shared by CONSTANT, VARIABLE, LOCAL, EXTERN and GLOBAL.
void DefineValueList(Assembly& a, std::string_view operands, ValueListKind kind);

}  // namespace kesta
