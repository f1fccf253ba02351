#include "cli/command_line.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>

#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "base/text_helpers.hpp"
#include "base/video_types.hpp"
#include "cli/budget_options.hpp"
#include "cli/diagnostic_output.hpp"
#include "cli/output_names.hpp"
#include "cli/usage.hpp"
#include "directives/processor_directive.hpp"
#include "driver/assembly.hpp"
#include "expr/number_words.hpp"
#include "output/debug_file.hpp"
#include "output/hex_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/output_file.hpp"
#include "processor/processor.hpp"
#include "source/define_directives.hpp"

namespace kesta {
namespace {

struct VideoWord {
  std::string_view word;
  uint8_t type;
};
constexpr std::array<VideoWord, 4> kVideoWords{{
    {"MONO", kVideoTypeMonochrome},
    {"EGA", kVideoTypeEga},
    {"VGA", kVideoTypeVga},
    {"CGA", kVideoTypeCga},
}};
static_assert(kVideoWords.back().type == kVideoTypeCga);

[[noreturn]] void ParameterError(std::string_view text) {
  std::string message = "Error in parameter \"";
  message += text;
  message += "\".";
  HaltWithText(kExitCommandLine, message);
}

std::string_view WithoutLeadingEquals(std::string_view text) { return text.starts_with('=') ? text.substr(1) : text; }

// The standard text-to-integer conversion: an optional sign, then decimal digits or "$" and
// hexadecimal digits; nothing when the whole text does not convert to a 16-bit value.
std::optional<int16_t> ConvertInteger(std::string_view text) {
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  if (text.starts_with('$')) {
    base = 16;
    text.remove_prefix(1);
  }
  if (text.empty()) return std::nullopt;
  int32_t value = 0;
  for (const char c : text) {
    int digit = -1;
    if (c >= '0' && c <= '9')
      digit = c - '0';
    else if (base == 16 && ToUpper(c) >= 'A' && ToUpper(c) <= 'F')
      digit = ToUpper(c) - 'A' + 10;
    if (digit < 0) return std::nullopt;
    value = value * base + digit;
    if (value > -int32_t{std::numeric_limits<int16_t>::min()}) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<int16_t>::max()) return std::nullopt;
  return static_cast<int16_t>(value);
}

// A longer name cut short would name another file: one that may exist and be read or overwritten.
std::string FileNameAsGiven(std::string_view name) {
  if (name.size() > kMaxFileNameLength) {
    HaltWithText(kExitOpen, "File name longer than " + std::to_string(kMaxFileNameLength) + " characters: \"" +
                                std::string(name) + "\".");
  }
  return std::string(name);
}

// "/c", "/c+" and "/c-".
bool SwitchValue(std::string_view argument) {
  if (argument.size() == 2) return true;
  if (argument.size() == 3 && argument[2] == '+') return true;
  if (argument.size() == 3 && argument[2] == '-') return false;
  ParameterError(argument);
}

// "/e", "/e+", "/e-", or "/e[=]name": a name turns the file on and is kept as written.
void SwitchOrName(std::string_view argument, bool& wanted, std::string& name) {
  if (argument.size() <= 3) {
    wanted = SwitchValue(argument);
    return;
  }
  wanted = true;
  name = FileNameAsGiven(WithoutLeadingEquals(argument.substr(2)));
}

void ApplyHexFormat(Assembly& a, std::string_view argument) {
  const std::string word = UpperCase(TrimBlanks(WithoutLeadingEquals(argument.substr(2))));
  const std::optional<HexFormat> format = HexFormatCode(word);
  if (!format) ParameterError(word);
  a.settings.hexFormat = *format;
  a.settings.hexFormatFixed = true;
  a.files.hex.clear();
}

void ApplyScreenType(Assembly& a, std::string_view argument) {
  const std::string word = UpperCase(WithoutLeadingEquals(argument.substr(2)));
  const auto row =
      std::find_if(kVideoWords.begin(), kVideoWords.end(), [&](const VideoWord& v) { return v.word == word; });
  if (row == kVideoWords.end()) ParameterError(word);
  uint8_t& type = a.settings.screenType;
  const bool egaVgaSwap =
      (type == kVideoTypeEga && row->type == kVideoTypeVga) || (type == kVideoTypeVga && row->type == kVideoTypeEga);
  if (!egaVgaSwap) type = row->type;
  a.settings.screenTypeGiven = true;
}

void ApplyRadix(Assembly& a, std::string_view argument) {
  const std::string_view word = argument.substr(2);
  const std::optional<Radix> radix = ParseRadixWord(word);
  if (!radix) ParameterError(UpperCase(word));
  a.settings.commandLineRadix = *radix;
  a.settings.radixFixed = true;
}

void ApplyTabSize(Assembly& a, std::string_view argument) {
  const std::string_view text = WithoutLeadingEquals(argument.substr(2));
  const int16_t size = ConvertInteger(text).value_or(0);
  if (size <= 0) ParameterError(text);
  a.settings.tabSize = size;
}

void ApplyWarningLevel(Assembly& a, std::string_view argument) {
  const std::string_view text = WithoutLeadingEquals(argument.substr(2));
  const std::optional<int16_t> level = ConvertInteger(text);
  if (!level || *level < 0 || *level > 2) ParameterError(text);
  a.diag.SetWarningLevel(static_cast<uint8_t>(*level));
  a.settings.warningLevelFixed = true;
}

void ApplyDefine(Assembly& a, std::string_view argument) {
  CommandLineDefines& defines = a.commandLineDefines;
  if (defines.count >= CommandLineDefines::kMaxDefines) {
    HaltWithText(kExitCommandLine, "Too many /d on command line.");
  }
  std::string text{argument};
  if (!a.settings.caseSensitive) UpperCaseOutsideQuotes(text, text.size());

  std::string_view rest = std::string_view{text}.substr(2);
  while (rest.starts_with(' ')) rest.remove_prefix(1);
  const auto equals = rest.find('=');
  const std::string_view name = TrimBlanks(rest.substr(0, equals));
  if (!a.symbols.LabelIsLegal(name, false)) ParameterError(text);
  if (text.back() == '=') ParameterError(text);
  const std::string_view value = equals == std::string_view::npos ? std::string_view{} : rest.substr(equals + 1);

  ++defines.count;
  defines.names[defines.count] = Cut(name, kMaxNameLength);
  defines.values[defines.count] = Cut(value, kMaxLineLength);
  DefineText(a, defines.names[defines.count], {}, defines.values[defines.count], true);
}

void ApplyProcessor(Assembly& a, std::string_view argument) {
  std::string name{WithoutLeadingEquals(argument.substr(2))};
  if (SelectProcessor(a, name) != 1) ParameterError(name);
  a.settings.processorFixed = true;
  a.commandLineDefines.names[0] = Cut(name, kMaxNameLength);
}

// An argument that begins with "/" names a path when such a file or directory exists, or
// when it lies in an existing directory other than the root: "/home/x/new.asm" must not be
// read as the option /h.
bool IsOption(const std::string& argument) {
  if (argument.starts_with('-')) return true;
  if (!argument.starts_with('/') || PathExists(argument)) return false;
  const std::string directory{DirectoryPart(argument)};
  return directory.size() <= 1 || !PathExists(directory);
}

}  // namespace

void ResetFileNames(FileNames& files) {
  files.sourceExtension = ".ASM";
  files.hex.clear();
  files.error.clear();
  files.listing.clear();
  files.object.clear();
  files.xref.clear();
}

void ShowUsage() {
  std::string text = BannerText();
  for (const std::string_view line : kUsageLines) {
    text += '\n';
    text += line;
  }
  HaltWithText(kExitOk, text);
}

void ApplyOption(Assembly& a, std::string_view argument) {
  if (argument.size() < 2) ParameterError(argument);
  Settings& s = a.settings;
  FileNames& f = a.files;
  switch (ToUpper(argument[1])) {
    case '?':
    case 'H': ShowUsage();
    case 'A': ApplyHexFormat(a, argument); break;
    case 'C': s.caseSensitive = SwitchValue(argument); break;
    case 'D': ApplyDefine(a, argument); break;
    case 'E': SwitchOrName(argument, s.errorFileWanted, f.error); break;
    case 'L': SwitchOrName(argument, s.listingFileWanted, f.listing); break;
    case 'M':
      s.macroExpansionListed = SwitchValue(argument);
      s.macroExpansionFixed = true;
      break;
    case 'O': SwitchOrName(argument, s.objectMode, f.object); break;
    case 'P': ApplyProcessor(a, argument); break;
    case 'Q': s.quiet = SwitchValue(argument); break;
    case 'R': ApplyRadix(a, argument); break;
    case 'T': ApplyTabSize(a, argument); break;
    case 'V': ApplyScreenType(a, argument); break;
    case 'W': ApplyWarningLevel(a, argument); break;
    case 'X': SwitchOrName(argument, s.xrefWanted, f.xref); break;
    default: ParameterError(argument);
  }
}

void ReadCommandLine(Assembly& a, std::span<const std::string> args) {
  a.settings.screenTypeGiven = false;
  bool optionsEnded = false;
  for (const std::string& given : args) {
    const std::string argument{Cut(given, kMaxLineLength)};
    if (!optionsEnded) {
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      if (argument == "--help") ShowUsage();
      if (argument == "--version") HaltWithText(kExitOk, VersionText());
      if (argument.starts_with("--color")) {
        const std::optional<ColourMode> mode = ParseColourOption(argument);
        if (!mode) ParameterError(argument);
        a.settings.colour = *mode;
        continue;
      }
      if (ApplyBudgetOption(a.settings.budget, argument)) continue;
      if (UpperCase(Cut(argument, 4)) == "ENV:") continue;
      if (argument.starts_with('?')) ShowUsage();
      if (IsOption(argument)) {
        ApplyOption(a, argument);
        continue;
      }
    }
    a.files.source = FileNameAsGiven(argument);
  }
  // Without a source name the form collects the settings, and it needs the screen.
  if (a.files.source.empty()) a.settings.quiet = false;
}

void DeriveOutputNames(Assembly& a) {
  FileNames& f = a.files;
  const Settings& s = a.settings;
  const PathParts parts = SplitPath(f.source);
  f.outputDirectory = parts.directory;
  f.outputBase = parts.base;
  if (!parts.extension.empty()) f.sourceExtension = parts.extension;
  f.outputExtension = UpperCase(parts.extension);
  RefuseOutputExtension(f);

  const std::string stem = f.outputDirectory + f.outputBase;
  const auto derive = [&](bool wanted, std::string& name, std::string_view extension) {
    if (wanted && name.empty()) name = stem + DerivedExtension(extension, f.sourceExtension);
  };
  derive(s.errorFileWanted, f.error, ".ERR");
  derive(s.xrefWanted, f.xref, ".XRF");
  derive(s.listingFileWanted, f.listing, ".LST");
  if (s.hexFormat != HexFormat::None && f.hex.empty()) {
    f.hex = stem;
    f.hexNameDerived = true;
  }
  derive(s.objectMode, f.object, ".O");
}

void OpenAssemblyFiles(Assembly& a) {
  FileNames& f = a.files;
  PathParts parts = SplitPath(f.source);
  if (parts.extension.empty()) {
    parts.extension = ".ASM";
    f.sourceExtension = parts.extension;
  }
  if (parts.directory.empty() && parts.base.empty()) HaltWithText(kExitErrors, "No file specified");
  // A name without a directory already names the file in the current directory here; it
  // stays relative, as the user wrote it, in every place it is shown or stored.
  f.source = Cut(parts.directory + parts.base + parts.extension, kMaxFileNameLength);
  if (const std::optional<std::string> found = a.fileSystem.FindAnyCase(f.source)) f.source = *found;

  if (!a.source.OpenMain(f.source)) FailOpen("source file", f.source);
  a.source.SetTabSize(a.settings.tabSize);
  RefuseOutputOnSource("error file", f.error, f.source);
  RefuseOutputOnSource("cross reference file", f.xref, f.source);
  RefuseOutputOnSource("list file", f.listing, f.source);
  RefuseOutputOnSource("object file", f.object, f.source);
  RefuseSharedOutputs(f);
  a.image.Open(a.fileSystem, f.outputDirectory + f.outputBase + DerivedExtension(".COD", f.sourceExtension));
  if (!f.error.empty()) a.diag.OpenErrorFile(a.fileSystem, f.error);
  if (!f.xref.empty()) SetXrefName(a.xref, a.symbols, f.xref);
  if (!f.listing.empty()) {
    a.listing.OpenListing(a.fileSystem, f.listing);
  } else {
    a.settings.listingFileWanted = false;
  }
  if (!f.object.empty()) {
    a.object.Begin(a.fileSystem, f.object, a.settings.budget);
    a.source.Main().objectSourceIndex = a.object.FileSymbol(f.source);
  }
}

void EndWithoutSourceName(Assembly&) { HaltWithText(kExitErrors, "No file specified"); }

void SetUp(Assembly& a, std::span<const std::string> args, const AskForFiles& askForFiles) {
  ReadCommandLine(a, args);
  if (a.files.source.empty()) {
    askForFiles(a);
    RefuseOutputExtension(a.files);
  } else {
    if (!a.settings.quiet) a.screen.WriteLine(BannerText());
    DeriveOutputNames(a);
  }
  // The form names the split hex pair as one text; the writer takes the first name.
  if (const std::size_t pair = UpperCase(a.files.hex).find("/HXH"); pair != std::string::npos) a.files.hex.resize(pair);
  OpenAssemblyFiles(a);
  SetSourceName(a.image, a.files.source);
  ShowDiagnosticsOnStderr(a);
}

}  // namespace kesta
