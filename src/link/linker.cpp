/*
 * Carries a link from the command line to the map, debug and hex files. LinkRun reads the modules,
 * settles on one processor, places the sections, resolves symbols, applies relocations and stores
 * the code bytes in a LinkedImage, from which the debug and hex files are written. Faults go to a
 * shared LinkReport, and its error count is tested between stages, so one stage can report several
 * faults while the next does not start on incomplete data. The stages depend on each other's
 * results and must keep their order.
 */
#include "link/linker.hpp"

#include <algorithm>
#include <sstream>

#include "base/program_end.hpp"
#include "base/release.hpp"
#include "base/run_records.hpp"
#include "base/screen.hpp"
#include "base/settings.hpp"
#include "base/text_helpers.hpp"
#include "diag/diagnostics.hpp"
#include "image/code_image.hpp"
#include "link/init_data.hpp"
#include "link/link_debug.hpp"
#include "link/link_options.hpp"
#include "link/link_report.hpp"
#include "link/map_file.hpp"
#include "output/debug_file.hpp"
#include "output/hex_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/output_file.hpp"
#include "processor/memory_maps.hpp"
#include "processor/processor.hpp"

namespace kesta {
namespace {

// A file that fails is reported and skipped, so one run names all the bad ones. The result is then
// shorter than the list of names, and the caller has to check the error count before using it.
std::vector<LinkModule> ReadModules(FileSystem& files, const std::vector<std::string>& names, LinkReport& report) {
  std::vector<LinkModule> modules;
  for (const std::string& name : names) {
    const std::optional<std::string> bytes = files.Read(name);
    if (!bytes) {
      report.Error(name, "cannot read the file");
      continue;
    }
    ObjectReadResult read = ReadObjectModule(*bytes);
    if (!read.module) {
      report.Error(name, read.error);
      continue;
    }
    modules.push_back(LinkModule{name, std::move(*read.module)});
  }
  return modules;
}

// The range is tested before narrowing, otherwise 0x12345 would be cut to 0x2345 and could match
// another processor's row.
const ProcessorInfo* RowOfModule(const ObjectModule& module) {
  return module.processorType <= 0xFFFF ? FindProcessorById(static_cast<uint16_t>(module.processorType)) : nullptr;
}

std::string ProcessorName(const ObjectModule& module) {
  const ProcessorInfo* row = RowOfModule(module);
  return row ? std::string(row->name) : "device 0x" + Hex4(module.processorType);
}

// The processor row: the one named, or the one every module names.
const ProcessorInfo* ChooseProcessor(const LinkOptions& options, const std::vector<LinkModule>& modules,
                                     LinkReport& report) {
  // Rows are compared by pointer, so both lookups have to yield the same row object for the same
  // processor.
  const ProcessorInfo* named = nullptr;
  if (!options.processor.empty()) {
    named = FindProcessor(UpperCase(options.processor));
    if (named == nullptr) {
      report.Error({}, "unknown processor " + options.processor);
      return nullptr;
    }
  }
  const LinkModule* first = nullptr;
  for (const LinkModule& module : modules) {
    const ProcessorInfo* row = RowOfModule(module.object);
    if (row == nullptr) {
      report.Error(module.fileName, "the module names no known processor (" + ProcessorName(module.object) + ")");
      continue;
    }
    if (named != nullptr && row != named) {
      report.Error(module.fileName,
                   "the module is for " + std::string(row->name) + ", not for " + std::string(named->name));
      continue;
    }
    if (first != nullptr && RowOfModule(first->object) != row) {
      report.Error(module.fileName, "modules for two processors: this one is for " + std::string(row->name) + ", " +
                                        first->fileName + " for " + ProcessorName(first->object));
      continue;
    }
    // Only a module that passed the checks above becomes the one later modules are compared with.
    if (first == nullptr) first = &module;
  }
  // A named row is returned even if modules were rejected, so a non-null result does not mean
  // success and the caller tests the error count too. Without a name, the result is null when no
  // module was accepted.
  if (named != nullptr) return named;
  return first ? RowOfModule(first->object) : nullptr;
}

// The regions of the script, or the processor's.
std::vector<MemoryRegion> Regions(FileSystem& files, const LinkOptions& options, const ProcessorSettings& processor,
                                  std::vector<SectionPin>& pins, LinkReport& report) {
  // Without a script the pins stay as the caller passed them, and the processor's default regions
  // apply.
  if (options.script.empty()) return DefaultRegions(processor);
  const std::optional<std::string> text = files.Read(options.script);
  if (!text) {
    report.Error(options.script, "cannot read the file");
    return {};
  }
  LinkScript script = ParseLinkScript(options.script, *text, report);
  pins = std::move(script.pins);
  // The explicit move is needed because a member of a local object is not moved by a plain return.
  return std::move(script.regions);
}

// The program memory image the hex and debug files are written from.
class LinkedImage {
 public:
  LinkedImage() : diag_(pass_, position_, settings_, screen_) {}

  void Store(uint32_t address, std::string_view bytes) {
    for (std::size_t i = 0; i < bytes.size(); ++i)
      image_.StoreByte(address + static_cast<uint32_t>(i), static_cast<uint8_t>(bytes[i]), used_, diag_);
  }
  // To be called after the last Store, since it flushes the image before handing it out. Image()
  // gives the same object without flushing, for setting up its header.
  CodeImage& Flushed() {
    image_.Flush(used_, diag_);
    return image_;
  }
  CodeImage& Image() { return image_; }

 private:
  PassState pass_;
  LinePosition position_;
  Settings settings_;
  // Text sent to the screen below ends in this stream, which nothing reads. The members from pass_
  // to screen_ must stay declared above diag_, whose constructor receives them, because members
  // are initialised in declaration order.
  std::ostringstream discarded_;
  Screen screen_{discarded_, false};
  Diagnostics diag_;
  UsedMap used_;
  CodeImage image_;
};

// A dot before the last slash belongs to a directory: "out.d/main" stays whole, while "src/a.b.o"
// becomes "src/a.b".
std::string WithoutExtension(std::string_view name) {
  const std::size_t slash = name.rfind('/');
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos || (slash != std::string_view::npos && dot < slash)) return std::string(name);
  return std::string(name.substr(0, dot));
}

// Only the part from the last dot counts, so "MAIN.o" gives true and "main.O" false; a name
// without a dot counts as lower case.
bool LowerCaseExtension(std::string_view name) {
  const std::size_t dot = name.rfind('.');
  if (dot == std::string_view::npos) return true;
  return std::none_of(name.begin() + static_cast<std::ptrdiff_t>(dot), name.end(),
                      [](char c) { return c >= 'A' && c <= 'Z'; });
}

// Success is decided by Commit, not by the write before it.
bool WriteText(FileSystem& files, const std::string& name, std::string_view text) {
  OutputFile file;
  if (!file.Open(files, name)) return false;
  file.Write(text);
  return file.Commit();
}

class LinkRun {
 public:
  LinkRun(FileSystem& files, const LinkOptions& options, LinkReport& report)
      : files_(files), options_(options), report_(report) {}

  // Needs at least one module name in the options, as the first and last elements of the lists are
  // taken without a test.
  int Run() {
    std::vector<LinkModule> modules = ReadModules(files_, options_.modules, report_);
    if (report_.Errors() != 0) return kExitErrors;
    const ProcessorInfo* row = ChooseProcessor(options_, modules, report_);
    if (row == nullptr || report_.Errors() != 0) return kExitErrors;
    ApplyProcessorRow(processor_, *row);
    processor_.debugName = std::string(row->name).substr(0, kDebugProcessorNameLength);
    // The table's module joins before placement, so that its room and its symbol are handled like
    // those of the modules read from files. It goes last, which is how the step after relocation
    // finds it through back().
    if (std::optional<LinkModule> table = InitialisationModule(modules, processor_))
      modules.push_back(std::move(*table));

    std::vector<SectionPin> pins;
    const std::vector<MemoryRegion> regions = Regions(files_, options_, processor_, pins, report_);
    if (report_.Errors() != 0) return kExitErrors;
    const Placement placement = PlaceSections(modules, processor_, regions, pins, report_);
    const LinkSymbols symbols(modules, placement, report_);
    if (report_.Errors() != 0) return kExitErrors;
    LinkedContents contents = ApplyRelocations(modules, processor_, placement, symbols, report_);
    if (report_.Errors() != 0) return kExitErrors;
    // The table can only be filled now, as it is built from the placed addresses and the relocated
    // section contents. It replaces the contents of the first section of the linker's module.
    if (modules.back().fileName == kLinkerModuleName)
      contents.back().front() = InitialisationTable(modules, processor_, placement, contents);

    LinkedImage image;
    DebugFile header(image.Image());
    // The front module is still the first one on the command line, because the linker's own was
    // added at the end.
    SetSourceName(image.Image(), modules.front().fileName);
    for (std::size_t m = 0; m < modules.size(); ++m) {
      const auto& sections = modules[m].object.sections;
      // Data sections are left out here; their initial bytes reach program memory through the
      // table's code section.
      for (std::size_t s = 0; s < sections.size(); ++s)
        if (IsCodeSection(sections[s])) image.Store(ImageAddress(processor_, placement[m][s].base), contents[m][s]);
    }
    const LinkedProgram program{modules, processor_, row->name, regions, placement, symbols};
    return WriteOutputs(program, image.Flushed());
  }

 private:
  // Writes the map, then the debug file, then the hex file, and stops at the first failure. Files
  // finished before it are removed again, so a failed hex file also takes the map and debug file
  // with it.
  int WriteOutputs(const LinkedProgram& program, const CodeImage& image) {
    const std::string& first = options_.modules.front();
    const bool lower = LowerCaseExtension(first);
    // Worked out before the map is written, because the map text is given the hex file's name.
    // With no output name, "src/main.o" leads to the base "src/main". The letter case follows the
    // first module's extension even when an output name is given.
    const HexFileNames names =
        HexFileNamesFor(options_.output.empty() ? WithoutExtension(first) : options_.output, options_.format, lower);
    std::vector<std::string> written;
    bool complete = true;
    if (!options_.map.empty()) {
      complete = WriteText(files_, options_.map, MapFileText(program, names.file));
      if (complete)
        written.push_back(options_.map);
      else
        report_.Error(options_.map, "cannot write the map file");
    }
    if (complete && !options_.debug.empty()) {
      complete = WriteLinkedDebugFile(files_, options_.debug, image, program);
      if (complete)
        written.push_back(options_.debug);
      else
        report_.Error(options_.debug, "cannot write the debug file");
    }
    if (complete) {
      complete = WriteImageHex(files_, image, names, options_.format);
      if (!complete) report_.Error(names.file, "cannot write the hex file");
    }
    if (!complete) {
      for (const std::string& name : written) files_.Remove(name);
      return kExitErrors;
    }
    return kExitOk;
  }

  FileSystem& files_;
  const LinkOptions& options_;
  LinkReport& report_;
  // Holds no chosen processor until Run has applied the row, so nothing that depends on it may
  // come earlier.
  ProcessorSettings processor_;
};

}  // namespace

// A command-line error is answered before help or version, and help wins when both are asked for.
// None of these three paths reads a module.
int RunLinker(FileSystem& files, std::span<const std::string> arguments, std::ostream& out, std::ostream& err) {
  LinkReport report(err);
  const LinkCommandLine commandLine = ParseLinkOptions(arguments);
  if (!commandLine.error.empty()) {
    report.Error({}, commandLine.error);
    err << "Try '" << kLinkProgramName << " --help' for more information.\n";
    return kExitCommandLine;
  }
  if (commandLine.options.help) {
    out << LinkUsage();
    return kExitOk;
  }
  if (commandLine.options.version) {
    out << kLinkProgramName << " (" << kProductName << ") " << kReleaseText << '\n';
    return kExitOk;
  }
  // A ProgramEnd thrown during the link becomes an ordinary error line under the program's name
  // and the errors exit code.
  try {
    return LinkRun(files, commandLine.options, report).Run();
  } catch (const ProgramEnd& end) {
    report.Error({}, end.Message());
  }
  return kExitErrors;
}

}  // namespace kesta
