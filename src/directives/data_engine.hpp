#pragma once
// The walk shared by the data directives: a comma-separated list of expressions and
// double-quoted strings, turned into words packed as the core wants them.
#include <cstdint>
#include <string_view>

namespace kesta {

struct CodegenContext;

enum class DataMode : uint8_t {
  Bytes = 0,        // bytes paired into words
  Words = 1,        // one word per expression, strings paired
  WordPerByte = 2,  // one word per byte, with the opcode added
};

struct DataRequest {
  DataMode mode = DataMode::Bytes;
  uint16_t opcode = 0;           // added to every unit of WordPerByte
  bool sevenBitPacking = false;  // two 7-bit characters per word
};

// Lists the location, then emits every item of the operand text.
void EmitDataList(CodegenContext& a, std::string_view operands, DataRequest request);

}  // namespace kesta
