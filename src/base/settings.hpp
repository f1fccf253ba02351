#pragma once
// Settings of one assembly, fixed by the command line or the form before pass 1.
#include <array>
#include <cstdint>
#include <string>

#include "base/hex_format.hpp"
#include "base/work_budget.hpp"

namespace kesta {

enum class Radix : uint8_t { Decimal = 0, Hexadecimal = 1, Octal = 2 };

// Colour of the diagnostics on standard error: auto colours a terminal unless NO_COLOR is set.
enum class ColourMode : uint8_t { Auto, Always, Never };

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
};

struct FileNames {
  std::string source;
  std::string sourceExtension = ".ASM";
  std::string hex;
  // A derived hex name has no extension yet, whatever dots the source's base name holds.
  bool hexNameDerived = false;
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
