#pragma once
// Reads an object module as the object file writer lays it out: headers, sections with their
// data, relocations and line numbers, the symbol table and the string table. Every offset and
// count is checked against the file, so a damaged or foreign file is refused with a reason.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "image/object_file.hpp"

namespace kesta {

struct ModuleRelocation {
  uint32_t offset = 0;  // from the section start, in the section's address unit (bytes of code)
  uint32_t symbol = 0;  // entry number
  int16_t addend = 0;
  uint16_t kind = 0;
};

struct ModuleLineNumber {
  uint32_t fileEntry = 0;  // entry number of the ".file" symbol
  uint16_t line = 0;
  uint32_t address = 0;
};

struct ModuleSection {
  std::string name;
  uint32_t address = 0;
  uint32_t size = 0;
  uint32_t flags = 0;
  std::string data;  // empty for uninitialised sections
  std::vector<ModuleRelocation> relocations;
  std::vector<ModuleLineNumber> lineNumbers;
};

struct ModuleSymbol {
  std::string name;
  uint32_t value = 0;
  int16_t section = 0;  // 1-based; 0 external; -2 debugging entries
  uint8_t storageClass = 0;
  bool auxiliary = false;  // an auxiliary entry: only its number counts
  std::string fileName;    // ".file" entries: the name their auxiliary entry points to
};

struct ObjectModule {
  uint32_t timeStamp = 0;
  uint16_t flags = 0;
  uint32_t processorType = 0;
  uint32_t wordWidth = 0;
  std::vector<ModuleSection> sections;
  std::vector<ModuleSymbol> symbols;  // indexed by entry number
};

struct ObjectReadResult {
  std::optional<ObjectModule> module;
  std::string error;  // why the file was refused
};

ObjectReadResult ReadObjectModule(std::string_view bytes);

}  // namespace kesta
