#pragma once
// Rules all encoders share: splitting the operand text, evaluating with the right
// relocation kind, and the checks of a file-register operand.
#include <cstdint>
#include <string_view>

#include "image/relocation_kind.hpp"

namespace kesta {

struct CodegenContext;
class Diagnostics;
struct ProcessorSettings;

struct OperandSplit {
  std::string_view first;  // before the first comma, without surrounding blanks
  std::string_view rest;   // after it, without surrounding blanks; empty without a comma
};

OperandSplit SplitOperands(std::string_view text);

// The operand without surrounding blanks and without one leading "#".
std::string_view WithoutHashPrefix(std::string_view text);

struct Operand {
  int32_t value = 0;
  bool relocatable = false;  // the field is left to the relocation: no checks, value 0
};

// With relocation allowed only while an object file is being made.
Operand EvaluateRelocatable(CodegenContext& a, std::string_view text, RelocationKind kind);
int32_t EvaluateAbsolute(CodegenContext& a, std::string_view text);

// A file register: relocation kind 10, then the RAM check and the bank check when known.
Operand FileRegisterOperand(CodegenContext& a, std::string_view text);

// Shift of the destination and bit fields: 5 on the 12-bit core, 7 on the 14-bit core, 8 on
// the 16-bit cores.
int FieldShift(const ProcessorSettings& processor);
bool On14BitCore(const ProcessorSettings& processor);

// Word address of the next word to be emitted.
int32_t WordLocation(const CodegenContext& a);

}  // namespace kesta
