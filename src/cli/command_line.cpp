/*
 * Turns the program's arguments into settings and file names, then opens the source and the
 * outputs. SetUp drives it: ReadCommandLine fills a.settings and a.files, ResolveSourceName looks
 * the source up on disk, DeriveOutputNames names the wanted outputs after it, and
 * OpenAssemblyFiles opens them. The steps share the Assembly they are handed, so each relies on
 * what the one before left in it. Without a source name the askForFiles callback takes the place
 * of resolving and deriving. Errors are not returned to the caller; they end the run through
 * ParameterError, HaltWithText or FailOpen.
 */
#include "cli/command_line.hpp"

#include <algorithm>
#include <cerrno>
#include <optional>
#include <string>

#include "base/edit_distance.hpp"
#include "base/limits.hpp"
#include "base/program_end.hpp"
#include "base/release.hpp"
#include "base/text_helpers.hpp"
#include "base/video_types.hpp"
#include "cli/budget_options.hpp"
#include "cli/diagnostic_output.hpp"
#include "cli/long_options.hpp"
#include "cli/option_values.hpp"
#include "cli/output_names.hpp"
#include "cli/usage.hpp"
#include "driver/assembly.hpp"
#include "output/debug_file.hpp"
#include "output/hex_writer.hpp"
#include "platform/file_system.hpp"
#include "platform/output_file.hpp"

namespace kesta {
namespace {

constexpr std::string_view kStandardInputArgument = "-";

// "/c", "/c+" and "/c-".
bool SwitchValue(std::string_view argument) {
  // ApplyOption has refused anything shorter than two characters before this is reached. Longer
  // text such as "/c+x" is an error, not a switch with something ignored after it.
  if (argument.size() == 2) return true;
  if (argument.size() == 3 && argument[2] == '+') return true;
  if (argument.size() == 3 && argument[2] == '-') return false;
  ParameterError(argument);
}

// "/e", "/e+", "/e-", or "/e[=]name": a name turns the file on and is kept as written.
void SwitchOrName(std::string_view argument, bool& wanted, std::string& name) {
  // Up to three characters are read as a switch, so a one-letter name needs the equals sign: "/ex"
  // is an error, while "/e=x" has four characters and gives the name "x".
  if (argument.size() <= 3) {
    wanted = SwitchValue(argument);
    return;
  }
  wanted = true;
  name = WithoutLeadingEquals(argument.substr(2));
}

// The value after the letter of an option that needs one; an option given without it names
// itself in the error.
std::string_view ValueAfterLetter(std::string_view argument, bool equalsAllowed) {
  const std::string_view value = equalsAllowed ? WithoutLeadingEquals(argument.substr(2)) : argument.substr(2);
  if (value.empty()) ParameterError(argument);
  return value;
}

// An argument that begins with "/" is an option only when its letter is one and the rest fits
// that option; anything else is a path, so that "/home/x/a.asm" is never read as /h. A path
// whose first directory exists ("/opt/...") is a path whatever its letter.
bool IsSlashOption(const std::string& argument) {
  if (PathExists(argument)) return false;
  // The search starts at 1 to pass over the leading slash: for "/opt/x/a.asm" the part tested is
  // "/opt".
  if (const auto slash = argument.find('/', 1); slash != std::string::npos && PathExists(argument.substr(0, slash)))
    return false;
  // The start is capped because substr throws when it lies past the end, as 2 does for a lone "/".
  const std::string_view rest = std::string_view{argument}.substr(std::min<std::size_t>(argument.size(), 2));
  switch (argument.size() < 2 ? '\0' : ToUpper(argument[1])) {
    case '?': return true;
    case 'H': return rest.empty() || EqualsIgnoreCase(rest, "elp");
    // A file name may hold directories after "=" or when it starts at the root.
    case 'E':
    case 'L':
    case 'O':
    // If no such directory exists, "/lout/a.lst" is still a path, as its slash follows plain
    // letters, while "/l=out/a.lst" and "/l/tmp/a.lst" are options.
    case 'X': return rest.find('/') == std::string_view::npos || rest.starts_with('=') || rest.starts_with('/');
    case 'A':
    case 'C':
    case 'D':
    case 'M':
    case 'P':
    case 'Q':
    case 'R':
    case 'T':
    case 'V':
    case 'W': return rest.find('/') == std::string_view::npos;
    default: return false;
  }
}

// A second name ends the run even when it repeats the first.
void NameSource(Assembly& a, const std::string& name) {
  if (!a.files.source.empty()) {
    HaltWithText(kExitCommandLine, "More than one source file: \"" + a.files.source + "\" and \"" + name + "\".");
  }
  a.files.source = name;
}

// A long option nobody has: named, with the nearest spellings there are.
[[noreturn]] void UnknownLongOption(std::string_view argument, std::string_view name) {
  // The budget options are not in the long option table, so their names are added for the search.
  std::vector<std::string_view> names = LongOptionNames();
  const std::vector<std::string_view> budgetNames = BudgetOptionNames();
  names.insert(names.end(), budgetNames.begin(), budgetNames.end());
  std::vector<std::string> closest = ClosestWords(name, names);
  for (std::string& word : closest) word.insert(0, "--");
  std::string message = "Error in parameter \"" + std::string(argument) + "\".";
  if (!closest.empty()) {
    std::string hint = DidYouMean(closest);
    hint[0] = ToUpper(hint[0]);
    message += " " + hint;
  }
  HaltWithText(kExitCommandLine, message);
}

// "--name", "--name=value", or "--name value" for an option that requires a value.
void ReadLongOption(Assembly& a, std::span<const std::string> args, std::size_t& index) {
  const std::string& argument = args[index];
  const std::string_view body = std::string_view{argument}.substr(2);
  // The first equals sign splits, so "--define=X=5" gives the name "define" and the value "X=5".
  // Without one, find returns npos and substr takes the whole body as the name.
  const auto equals = body.find('=');
  const std::string_view name = body.substr(0, equals);
  if (!LongOptionValue(name)) UnknownLongOption(argument, name);
  if (equals != std::string_view::npos) {
    ApplyLongOption(a, argument, name, body.substr(equals + 1));
  } else if (LongOptionValue(name) == LongValue::Required && index + 1 < args.size()) {
    // The next argument is taken whatever it looks like, even when it begins with "-". index is
    // the loop counter of ReadCommandLine, so moving it keeps the value from being read again as
    // an argument; the reference above stays on the option itself.
    ++index;
    // Joined as if written with "=", so that errors quote both parts and the define handler can
    // find its name by length: "--define=X=5" has 12 characters, its value 3, so the name starts
    // at 9.
    ApplyLongOption(a, argument + "=" + args[index], name, args[index]);
  } else {
    ApplyLongOption(a, argument, name, std::nullopt);
  }
}

// "-I DIR" or "-IDIR".
void ReadIncludeDirectory(Assembly& a, std::span<const std::string> args, std::size_t& index) {
  const std::string& argument = args[index];
  if (argument.size() > 2) {
    a.settings.includeDirectories.push_back(argument.substr(2));
  } else if (index + 1 < args.size()) {
    a.settings.includeDirectories.push_back(args[++index]);
  } else {
    ParameterError(argument);
  }
}

}  // namespace

// Leaves the source, debug, dependency and hexGiven names as they are.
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

// The first character is not looked at, so "/q" and "-q" do the same. Options act in the order
// given, and a later one can replace what an earlier one set.
void ApplyOption(Assembly& a, std::string_view argument) {
  if (argument.size() < 2) ParameterError(argument);
  Settings& s = a.settings;
  FileNames& f = a.files;
  switch (ToUpper(argument[1])) {
    case '?':
    // ShowUsage does not return, so control cannot run on into the next case.
    case 'H': ShowUsage();
    case 'A': ApplyHexFormat(a, ValueAfterLetter(argument, true)); break;
    case 'C': s.caseSensitive = SwitchValue(argument); break;
    case 'D': ApplyDefine(a, argument, 2); break;
    case 'E': SwitchOrName(argument, s.errorFileWanted, f.error); break;
    case 'L': SwitchOrName(argument, s.listingFileWanted, f.listing); break;
    case 'M':
      s.macroExpansionListed = SwitchValue(argument);
      // Set for "/m-" as well: it records that the option was given, not which way.
      s.macroExpansionFixed = true;
      break;
    case 'O': SwitchOrName(argument, s.objectMode, f.object); break;
    case 'P': ApplyProcessor(a, ValueAfterLetter(argument, true)); break;
    case 'Q': s.quiet = SwitchValue(argument); break;
    case 'R': ApplyRadix(a, ValueAfterLetter(argument, false)); break;
    case 'T': ApplyTabSize(a, ValueAfterLetter(argument, true)); break;
    case 'V': ApplyScreenType(a, ValueAfterLetter(argument, true)); break;
    case 'W': ApplyWarningLevel(a, ValueAfterLetter(argument, true)); break;
    case 'X': SwitchOrName(argument, s.xrefWanted, f.xref); break;
    default: ParameterError(argument);
  }
}

void ReadCommandLine(Assembly& a, std::span<const std::string> args) {
  // ApplyScreenType sets this again when one of the arguments names a screen type.
  a.settings.screenTypeGiven = false;
  bool optionsEnded = false;
  for (std::size_t index = 0; index < args.size(); ++index) {
    const std::string& argument = args[index];
    if (!optionsEnded) {
      // After a bare "--" every argument that is not empty is a source name, which lets a file
      // called "-x.asm" be given.
      if (argument == "--") {
        optionsEnded = true;
        continue;
      }
      // Must come before the "--" test, since ReadLongOption looks only in the long option table
      // and would refuse a budget option as unknown.
      if (ApplyBudgetOption(a.settings.budget, argument)) continue;
      if (argument.starts_with("--")) {
        ReadLongOption(a, args, index);
        continue;
      }
      if (UpperCase(Cut(argument, 4)) == "ENV:") continue;
      if (argument.starts_with('?')) ShowUsage();
      // Tested before ApplyOption, whose switch has no case for this letter and would end the run.
      // The slash form is not an option: IsSlashOption turns it down and it becomes a source name.
      if (argument.size() >= 2 && argument[0] == '-' && ToUpper(argument[1]) == 'I') {
        ReadIncludeDirectory(a, args, index);
        continue;
      }
      // A lone "-" passes through to NameSource, where it stands for standard input.
      if ((argument.starts_with('-') && argument != "-") || (argument.starts_with('/') && IsSlashOption(argument))) {
        ApplyOption(a, argument);
        continue;
      }
    }
    if (!argument.empty()) NameSource(a, argument);
  }
  // Without a source name the form collects the settings, and it needs the screen.
  if (a.files.source.empty()) a.settings.quiet = false;
}

// Needs the source name already resolved, because the extension found on disk is handed to
// DerivedExtension for each output. A name that an option has set is kept.
void DeriveOutputNames(Assembly& a) {
  FileNames& f = a.files;
  const Settings& s = a.settings;
  // Outputs of a source read from standard input are named for it in the current directory.
  const PathParts parts = f.source == kStandardInputArgument ? PathParts{{}, "stdin", ".asm"} : SplitPath(f.source);
  f.outputDirectory = parts.directory;
  f.outputBase = parts.base;
  // A name without an extension keeps the sourceExtension set before, whereas outputExtension
  // becomes empty.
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
  // A name from --hex is used as it stands and marked exact. Otherwise only the stem is stored:
  // "src/blink.asm" gives "src/blink", marked as derived, and BuildHexFileNames works out the
  // files from that.
  if (!f.hexGiven.empty()) {
    f.hex = f.hexGiven;
    f.hexNameExact = true;
  } else if (s.hexFormat != HexFormat::None && f.hex.empty()) {
    f.hex = stem;
    f.hexNameDerived = true;
  }
  derive(s.objectMode, f.object, ".O");
}

// Runs twice when the command line names the source, from SetUp and again from OpenAssemblyFiles.
// That does no harm: the second call finds an extension in place and adds none.
void ResolveSourceName(Assembly& a) {
  FileNames& f = a.files;
  if (f.source == kStandardInputArgument) return;
  const PathParts parts = SplitPath(f.source);
  if (parts.extension.empty()) {
    f.source += ".ASM";
    f.sourceExtension = ".ASM";
  }
  // parts was split before ".ASM" was added, so an empty name is still caught here.
  if (parts.directory.empty() && parts.base.empty()) HaltWithText(kExitErrors, "No file specified");
  if (const std::optional<std::string> found = a.fileSystem.FindAnyCase(f.source)) f.source = *found;
}

// The source is opened first, and each output name is compared with it before that output is
// opened, since writing to the same file would destroy the source.
void OpenAssemblyFiles(Assembly& a) {
  FileNames& f = a.files;
  const Settings& s = a.settings;
  ResolveSourceName(a);
  if (f.source == kStandardInputArgument) {
    std::optional<std::string> text = a.fileSystem.ReadStandardInput();
    // Replaces the "-" before the check, so that a failed read is reported under this name.
    f.source = kStandardInputName;
    if (!text) FailOpen("source file", f.source, errno);
    a.source.OpenMainText(f.source, std::move(*text));
  } else if (!a.source.OpenMain(f.source)) {
    FailOpen("source file", f.source, errno);
  }
  a.source.SetTabSize(s.tabSize);
  RefuseOutputOnSource("error file", f.error, f.source);
  RefuseOutputOnSource("cross reference file", f.xref, f.source);
  RefuseOutputOnSource("list file", f.listing, f.source);
  RefuseOutputOnSource("object file", f.object, f.source);
  RefuseSharedOutputs(f);
  if (s.debugFileWanted) {
    if (f.debug.empty()) f.debug = f.outputDirectory + f.outputBase + DerivedExtension(".COD", f.sourceExtension);
    RefuseOutputOnSource("debug file", f.debug, f.source);
    a.image.Open(a.fileSystem, f.debug);
  }
  // A hex file that cannot be created is found before the passes, as every other output is.
  if (s.hexFormat != HexFormat::None && !s.objectMode) {
    const HexFileNames hex = BuildHexFileNames(f, s.hexFormat);
    // An empty name means there is no such file, so it is not tested.
    for (const std::string& name : {hex.file, hex.high}) {
      RefuseOutputOnSource("hex file", name, f.source);
      if (!name.empty() && !a.fileSystem.CanCreate(name)) FailOpen("hex file", name, errno);
    }
  }
  if (!f.error.empty()) a.diag.OpenErrorFile(a.fileSystem, f.error);
  if (!f.xref.empty()) SetXrefName(a.xref, a.symbols, f.xref);
  if (!f.listing.empty()) {
    a.listing.OpenListing(a.fileSystem, f.listing);
  } else {
    // Keeps the setting in line with the files, as nothing was opened.
    a.settings.listingFileWanted = false;
  }
  if (!f.object.empty()) {
    a.object.Begin(a.fileSystem, f.object, a.settings.budget);
    a.source.Main().objectSourceIndex = a.object.FileSymbol(f.source);
  }
}

void EndWithoutSourceName(Assembly&) { HaltWithText(kExitErrors, "No file specified"); }

// The order matters: the names must be final before OpenAssemblyFiles runs. A hex name such as
// "BLINK.HXL/HXH" is cut to "BLINK.HXL" just before that; the upper-case copy serves only the
// search, so the kept part has its own letter case.
void SetUp(Assembly& a, std::span<const std::string> args, const AskForFiles& askForFiles) {
  ReadCommandLine(a, args);
  if (a.files.source.empty()) {
    // Nothing is derived on this branch, so the callback has to leave the source and the output
    // names filled in.
    askForFiles(a);
    RefuseOutputExtension(a.files);
  } else {
    if (!a.settings.quiet) a.screen.WriteLine(BannerText());
    // Derived names follow the file actually opened: "blink" opens blink.asm, whose outputs
    // take its lower-case extension.
    ResolveSourceName(a);
    DeriveOutputNames(a);
  }
  // The form names the split hex pair as one text; the writer takes the first name.
  if (const std::size_t pair = UpperCase(a.files.hex).find("/HXH"); pair != std::string::npos) a.files.hex.resize(pair);
  OpenAssemblyFiles(a);
  // Taken after the opening, when "-" has been replaced and the name has the spelling found on
  // disk.
  SetSourceName(a.image, a.files.source);
  ShowDiagnosticsOnStderr(a);
}

}  // namespace kesta
