#pragma once
// One assembly the way the program runs it: the command line's set-up with the given
// arguments, both passes and the build step, on files held in memory unless another file
// system is given. Every output is read back through the file system once the run has ended.
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_end.hpp"
#include "driver/assembly.hpp"
#include "platform/memory_file_system.hpp"

namespace kesta::testing {

// An output that was not written, or not completed, has no value.
struct AssemblyOutputs {
  int exitCode = -1;
  bool programEnded = false;  // the run stopped at a program end instead of finishing
  std::string message;        // what a program end shows: the usage screen, "Couldn't open ...", ...
  std::string screen;         // the assembly's own screen text: banner, diagnostics, summary
  std::string diagnostics;    // what a command-line run writes to standard error
  std::optional<std::string> hex;
  std::optional<std::string> hexHigh;  // the high half of a split pair
  std::optional<std::string> listing;
  std::optional<std::string> errors;
  std::optional<std::string> xref;
  std::optional<std::string> debug;
  std::optional<std::string> object;
};

class AssemblyHarness {
 public:
  static constexpr std::string_view kSource = "prog.asm";

  AssemblyHarness();
  explicit AssemblyHarness(FileSystem& fileSystem);

  // Puts the source into files as kSource and assembles it, the options before its name.
  const AssemblyOutputs& AssembleSource(std::string_view source, std::vector<std::string> options = {});
  // The whole argument list, source name among it.
  const AssemblyOutputs& Assemble(const std::vector<std::string>& arguments);

  // The same in two steps, for a test that acts between them. SetUp is false when the set-up
  // ended the program; Run is then not called.
  bool SetUp(const std::vector<std::string>& arguments);
  const AssemblyOutputs& Run();

  // Made at its first use, so it sees the environment (the pinned clock) of that moment.
  // Before the run it takes settings no option reaches; after it, it shows what the run left.
  // A program end discards it, as leaving the program does.
  Assembly& assembly();
  const AssemblyOutputs& outputs() const { return outputs_; }

  MemoryFileSystem files;  // the files of a run in memory

 private:
  void Finish(bool programEnded);
  void End(const ProgramEnd& end);

  FileSystem& fileSystem_;
  std::ostringstream screen_;
  std::ostringstream diagnostics_;
  std::unique_ptr<Assembly> assembly_;
  AssemblyOutputs outputs_;
};

}  // namespace kesta::testing
