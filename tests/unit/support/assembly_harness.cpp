/*
 * Runs one assembly for a test and gathers what it produced in outputs_. SetUp applies the
 * arguments and must succeed before Run assembles; each turns a thrown ProgramEnd into an exit
 * code, a flag and a message, so the test sees values and not an exception. Both ways of ending
 * meet in Finish, which copies the streams and output files.
 */
#include "support/assembly_harness.hpp"

#include <stdexcept>

#include "cli/command_line.hpp"
#include "driver/run_outputs.hpp"
#include "platform/output_file.hpp"

namespace kesta::testing {

// At this point files is not constructed yet, so the constructor delegated to may store the
// reference but must not use it.
AssemblyHarness::AssemblyHarness() : AssemblyHarness(files) {}

AssemblyHarness::AssemblyHarness(FileSystem& fileSystem) : fileSystem_(fileSystem) {}

const AssemblyOutputs& AssemblyHarness::AssembleSource(std::string_view source, std::vector<std::string> options) {
  files.Put(std::string(kSource), std::string(source));
  options.emplace_back(kSource);
  return Assemble(options);
}

const AssemblyOutputs& AssemblyHarness::Assemble(const std::vector<std::string>& arguments) {
  return SetUp(arguments) ? Run() : outputs_;
}

bool AssemblyHarness::SetUp(const std::vector<std::string>& arguments) {
  try {
    kesta::SetUp(assembly(), arguments);
    return true;
  } catch (const ProgramEnd& end) {
    End(end);
    return false;
  }
}

const AssemblyOutputs& AssemblyHarness::Run() {
  try {
    outputs_.exitCode = RunAssembly(assembly());
    Finish(false);
  } catch (const ProgramEnd& end) {
    End(end);
  }
  return outputs_;
}

Assembly& AssemblyHarness::assembly() {
  if (!assembly_) {
    // Without this check a call after a program end would quietly build a second Assembly on the
    // same streams.
    if (outputs_.programEnded) throw std::logic_error("the run ended the program, and its assembly with it");
    assembly_ = std::make_unique<Assembly>(screen_, false, fileSystem_, diagnostics_);
    ResetFileNames(assembly_->files);
  }
  return *assembly_;
}

void AssemblyHarness::End(const ProgramEnd& end) {
  outputs_.exitCode = end.ExitCode();
  outputs_.programEnded = true;
  outputs_.message = end.Message();
  Finish(true);
}

void AssemblyHarness::Finish(bool programEnded) {
  // Taken before the reset below, which leaves no Assembly to ask.
  const RunOutputNames names = OutputNamesOf(*assembly_);
  // As on leaving the program: the outputs that were not completed are removed.
  if (programEnded) assembly_.reset();
  const auto read = [this](const std::string& name) -> std::optional<std::string> {
    if (name.empty() || NamesConsole(name)) return std::nullopt;
    return fileSystem_.Read(name);
  };
  outputs_.screen = screen_.str();
  outputs_.diagnostics = diagnostics_.str();
  outputs_.hex = read(names.hex);
  outputs_.hexHigh = read(names.hexHigh);
  outputs_.listing = read(names.listing);
  outputs_.errors = read(names.errors);
  outputs_.xref = read(names.xref);
  outputs_.debug = read(names.debug);
  outputs_.object = read(names.object);
}

}  // namespace kesta::testing
