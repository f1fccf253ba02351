#pragma once
// The selected processor: its row's values and the installed core tables.
#include <cstdint>
#include <string>
#include <string_view>

#include "processor/processor_table.hpp"

namespace kesta {

// What the object file writer is told about the module's processor.
struct ObjectProcessorInfo {
  uint16_t deviceId = 0;
  uint8_t wordWidth = 0;
  uint8_t dataWidth = 8;
  bool generic = false;  // the model name ends in "X"
};

inline constexpr std::size_t kDebugProcessorNameLength = 8;
inline constexpr uint32_t kEepromWordBase = 0x2100;

struct ProcessorSettings {
  CoreKind core = CoreKind::None;
  uint32_t lastProgramAddress = 0;  // __MAXROM overwrites it
  uint32_t registerLimit = 0;
  uint8_t banks = 0;
  uint8_t eepromSizeMinusOne = 0;
  uint32_t accessBankSplit = 0x7F;
  uint32_t accessSfrStart = 0xF80;
  AddressingMode addressingMode = AddressingMode::Word;
  uint16_t deviceId = 0;
  // Whose instruction and special-mnemonic tables are installed; unlike core, it is not
  // reset at a pass start, so the tables of the last selection stay in use.
  CoreKind tableCore = CoreKind::None;
  std::string debugName;  // first 8 characters of the last name given to SelectProcessor
  ObjectProcessorInfo objectInfo;

  bool Selected() const { return core != CoreKind::None; }
  bool WordAddressed() const { return addressingMode == AddressingMode::Word; }
  // A byte address (the location counter) in the address unit of listings and labels.
  uint32_t ToAddressUnit(uint32_t byteAddress) const { return WordAddressed() ? byteAddress >> 1 : byteAddress; }
  bool HasEeprom() const { return eepromSizeMinusOne != 0; }
  bool InEepromWindow(uint32_t wordAddress) const {
    return HasEeprom() && wordAddress >= kEepromWordBase && wordAddress <= kEepromWordBase + eepromSizeMinusOne;
  }
};

// Installs the tables and addressing mode of a core.
void SetCoreTables(ProcessorSettings& processor, CoreKind core);
// Copies a row's values into the settings and installs its core's tables.
void ApplyProcessorRow(ProcessorSettings& processor, const ProcessorInfo& row);

}  // namespace kesta
