#pragma once
// Object modules assembled in-process and linked on files in memory.
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "link/linker.hpp"
#include "platform/memory_file_system.hpp"
#include "support/assembly_harness.hpp"

namespace kesta::testing {

struct LinkResult {
  int exitCode = -1;
  std::string errors;  // what the linker printed on its error stream
};

class LinkHarness {
 public:
  // Assembles a module in object mode and keeps it under the name; false when it failed.
  bool Module(const std::string& name, const std::string& source) {
    AssemblyHarness run;
    const AssemblyOutputs& out = run.AssembleSource(source, {"/o", "/q", "/l-", "/e-"});
    if (out.exitCode != 0 || !out.object) return false;
    files.Put(name, *out.object);
    return true;
  }
  LinkResult Link(std::vector<std::string> arguments) {
    std::ostringstream out;
    std::ostringstream err;
    LinkResult result;
    result.exitCode = RunLinker(files, arguments, out, err);
    result.errors = err.str();
    return result;
  }
  std::optional<std::string> File(const std::string& name) const { return files.Read(name); }

  MemoryFileSystem files;
};

// The words of an INHX8M or INHX32 file by word address (byte address / 2), low byte first.
inline std::map<uint32_t, uint16_t> HexWords(const std::string& hex) {
  std::map<uint32_t, uint8_t> bytes;
  uint32_t upper = 0;
  std::istringstream lines(hex);
  for (std::string line; std::getline(lines, line);) {
    if (line.size() < 11 || line[0] != ':') continue;
    const auto byte = [&](std::size_t at) {
      return static_cast<uint32_t>(std::stoul(line.substr(at, 2), nullptr, 16));
    };
    const uint32_t count = byte(1);
    const uint32_t address = byte(3) << 8 | byte(5);
    const uint32_t type = byte(7);
    if (type == 4) upper = (byte(9) << 8 | byte(11)) << 16;
    if (type != 0) continue;
    for (uint32_t i = 0; i < count; ++i) bytes[upper + address + i] = static_cast<uint8_t>(byte(9 + 2 * i));
  }
  std::map<uint32_t, uint16_t> words;
  for (const auto& [address, value] : bytes) {
    uint16_t& word = words[address / 2];
    word = static_cast<uint16_t>(address % 2 == 0 ? (word & 0xFF00) | value : (word & 0x00FF) | value << 8);
  }
  return words;
}

// The hex file of an absolute assembly of the source, in the format given.
inline std::string AbsoluteHex(const std::string& source, const std::string& format = "INHX8M") {
  AssemblyHarness run;
  const AssemblyOutputs& out = run.AssembleSource(source, {"/q", "/l-", "/e-", "/a" + format});
  return out.hex.value_or("(no hex: exit " + std::to_string(out.exitCode) + ")");
}

}  // namespace kesta::testing
