#pragma once
// The built-in table of processor models: one row per model, in table order.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/addressing_mode.hpp"

namespace kesta {

enum class CoreKind : uint8_t {
  None = 0,
  Core12 = 1,
  Core14 = 2,
  Core16 = 3,
  Core16Multiplier = 4,
  ByteDevice = 5,
  WordDevice = 6,
  Enhanced16 = 7,
};

struct ProcessorInfo {
  std::string_view name;  // upper case, 5 to 8 characters
  bool listed;            // offered in the form's processor list
  uint16_t deviceId;
  CoreKind core;
  uint32_t lastProgramAddress;  // in the core's address unit
  uint32_t registerLimit;
  uint8_t banks;
  uint8_t eepromSizeMinusOne;  // 0: no data EEPROM
  uint8_t accessBankSplit;     // enhanced 16-bit core only
};

inline constexpr std::size_t kProcessorCount = 146;

std::span<const ProcessorInfo, kProcessorCount> ProcessorTable();

// First row whose name equals the whole name; nullptr when none does.
const ProcessorInfo* FindProcessor(std::string_view upperName);
// The row of a device identifier (each row has its own); nullptr when none has it.
const ProcessorInfo* FindProcessorById(uint16_t deviceId);

}  // namespace kesta
