#pragma once
// Object modules assembled in-process and linked on files in memory.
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

// The hex file of an absolute assembly of the source, in the format given.
inline std::string AbsoluteHex(const std::string& source, const std::string& format = "INHX8M") {
  AssemblyHarness run;
  const AssemblyOutputs& out = run.AssembleSource(source, {"/q", "/l-", "/e-", "/a" + format});
  return out.hex.value_or("(no hex: exit " + std::to_string(out.exitCode) + ")");
}

}  // namespace kesta::testing
