/*
 * Copies a device's table row into the settings, then derives from its core how program memory is
 * addressed. SetCoreTables can also be called alone, and then works with the accessBankSplit
 * already in the settings.
 */
#include "processor/processor.hpp"

namespace kesta {

void SetCoreTables(ProcessorSettings& processor, CoreKind core) {
  processor.tableCore = core;
  switch (core) {
    case CoreKind::Core12:
    case CoreKind::Core14:
    case CoreKind::Core16:
    case CoreKind::Core16Multiplier: processor.addressingMode = AddressingMode::Word; break;
    case CoreKind::ByteDevice:
    case CoreKind::WordDevice: processor.addressingMode = AddressingMode::None; break;
    case CoreKind::Enhanced16:
      processor.addressingMode = AddressingMode::Byte;
      // The upper part begins just after the split: 0x5F gives 0xF60.
      processor.accessSfrStart = 0xF00 + processor.accessBankSplit + 1;
      break;
    case CoreKind::None: break;
  }
}

void ApplyProcessorRow(ProcessorSettings& processor, const ProcessorInfo& row) {
  processor.core = row.core;
  processor.lastProgramAddress = row.lastProgramAddress;
  processor.registerLimit = row.registerLimit;
  processor.banks = row.banks;
  processor.eepromSizeMinusOne = row.eepromSizeMinusOne;
  processor.accessBankSplit = row.accessBankSplit;
  processor.deviceId = row.deviceId;
  // Comes last because Enhanced16 computes accessSfrStart from the accessBankSplit copied above.
  SetCoreTables(processor, row.core);
}

}  // namespace kesta
