#pragma once
// Settings of one assembly, fixed by the command line or the form before pass 1.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/hex_format.hpp"
#include "base/work_budget.hpp"

namespace kesta {

enum class Radix : uint8_t { Decimal = 0, Hexadecimal = 1, Octal = 2 };

// Colour of the diagnostics on standard error: auto colours a terminal unless NO_COLOR is set.
enum class ColourMode : uint8_t { Auto, Always, Never };
// The source "-" is read from standard input and shown under this name.
inline constexpr std::string_view kStandardInputName = "<stdin>";

struct Settings {
  bool errorFileWanted = true;
  bool listingFileWanted = true;
  bool objectMode = false;
  bool xrefWanted = false;
  bool caseSensitive = true;
  bool macroExpansionListed = true;
  bool macroExpansionFixed = false;
  Radix commandLineRadix = Radix::Hexadecimal;
  bool radixFixed = false;
  int16_t tabSize = 8;
  bool warningLevelFixed = false;
  HexFormat hexFormat = HexFormat::Inhx8m;
  bool hexFormatFixed = false;
  bool processorFixed = false;
  bool quiet = false;
  ColourMode colour = ColourMode::Auto;
  uint8_t screenType = 0;
  bool screenTypeGiven = false;
  WorkBudget budget;
  bool debugFileWanted = true;
  // Searched for INCLUDE files after the directory of the including file, in this order.
  std::vector<std::string> includeDirectories;
  // A make dependency file: its target ("" for the hex or object file) and phony targets.
  bool dependencyFileWanted = false;
  std::string dependencyTarget;
  bool phonyDependencies = false;
};

struct FileNames {
  std::string source;
  std::string sourceExtension = ".ASM";
  std::string hex;
  // A derived hex name has no extension yet, whatever dots the source's base name holds.
  bool hexNameDerived = false;
  // A hex name given by --hex names the file exactly, no extension added.
  std::string hexGiven;
  bool hexNameExact = false;
  std::string debug;       // given by --debug; derived from the source otherwise
  std::string dependency;  // given by --MD=; derived from the hex or object file otherwise
  std::string error;
  std::string listing;
  std::string object;
  std::string xref;
  std::string outputDirectory;
  std::string outputBase;
  std::string outputExtension;
};

// The processor named by /p (entry 0) and up to five /d definitions, re-applied in pass 2.
struct CommandLineDefines {
  static constexpr int kMaxDefines = 5;
  uint16_t count = 0;
  std::array<std::string, kMaxDefines + 1> names;
  std::array<std::string, kMaxDefines + 1> values;
};

}  // namespace kesta
