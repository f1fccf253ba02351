/*
 * Checks how command-line arguments turn into settings, file names, messages and exit codes. Most
 * tests give a fresh Fixture one argument list and run ReadCommandLine on its Assembly; a
 * ProgramEnd thrown on the way comes back as an Ended, and an empty optional means the step
 * returned normally. Two later stages are tested as well: DeriveOutputNames, which works from the
 * source name already stored, and SetUp, which opens real files and so is mostly run in a
 * ScratchDir. Tables pair arguments with expected results, and a new Fixture for each row keeps
 * one row's settings out of the next.
 */
#include "cli/command_line.hpp"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "base/program_end.hpp"
#include "base/video_types.hpp"
#include "cli/long_options.hpp"
#include "driver/assembly.hpp"

namespace kesta {
namespace {

using Args = std::vector<std::string>;

// Exit code and text copied out of a ProgramEnd, so they outlive the exception. In these tests 0
// goes with requested information, 1 with no source name, 2 with a bad argument and 3 with a file
// that can't be opened.
struct Ended {
  int code;
  std::string message;
};

// Runs one step of the set-up; the program end it threw, if any.
std::optional<Ended> Catch(const std::function<void()>& step) {
  // Other exception types pass through, so an unexpected failure is not mistaken for an orderly
  // program end.
  try {
    step();
  } catch (const ProgramEnd& end) {
    return Ended{end.ExitCode(), end.Message()};
  }
  return std::nullopt;
}

class Fixture {
 public:
  // Must stay declared before the Assembly, which is constructed with this stream; members are
  // initialized in declaration order.
  std::ostringstream screen;
  Assembly a{screen};

  std::optional<Ended> Read(const Args& args) {
    return Catch([&] { ReadCommandLine(a, args); });
  }
};

// A scratch directory holding the given files, removed afterwards.
class ScratchDir {
 public:
  // Each file holds a single END line, and a later test compares the source with exactly that
  // text. Names must not contain subdirectories, because no parent directories are created here.
  explicit ScratchDir(const std::vector<std::string>& files) {
    std::string pattern = (std::filesystem::temp_directory_path() / "kcliXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path_ = pattern;
    for (const std::string& name : files) std::ofstream(path_ / name) << "\tEND\n";
  }
  ~ScratchDir() { std::filesystem::remove_all(path_); }
  std::string Path(std::string_view name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

// The first row's message becomes the reference for all the others. The last two rows show that
// help wins over what stands around it: reading ends at "/h", before "/zz" could count as a second
// source name.
TEST(CommandLineUsage, EveryWayOfAskingShowsTheSameScreenAndEndsWithZero) {
  std::optional<std::string> first;
  for (const Args& args : {Args{"?"}, Args{"?anything"}, Args{"/H"}, Args{"/help"}, Args{"/?x"}, Args{"--help"},
                           Args{"-h"}, Args{"/q", "/?"}, Args{"prog.asm", "/h", "/zz"}}) {
    Fixture f;
    const std::optional<Ended> end = f.Read(args);
    ASSERT_TRUE(end) << args.front();
    EXPECT_EQ(end->code, 0) << args.front();
    if (!first) first = end->message;
    EXPECT_EQ(end->message, *first) << args.front();
  }
  EXPECT_TRUE(first->starts_with("KESTA 1.0 ")) << *first;
  EXPECT_TRUE(first->ends_with("\nThe user's guide is docs/README.md in the KESTA source tree.")) << *first;
}

TEST(CommandLineUsage, NamesEveryLongOptionAndFitsTheScreen) {
  Fixture f;
  const std::string usage = f.Read({"--help"})->message;
  for (const std::string_view name : LongOptionNames()) {
    EXPECT_NE(usage.find("--" + std::string(name)), std::string::npos) << name;
  }
  for (const std::string_view letter :
       {"-a", "-c", "-d", "-e", "-I", "-l", "-m", "-o", "-p", "-q", "-r", "-t", "-v", "-w", "-x"}) {
    // The two leading spaces keep a short option from matching inside a long one: "  -d" is not
    // found in "  --define", where a second dash follows the first.
    EXPECT_NE(usage.find("  " + std::string(letter)), std::string::npos) << letter;
  }
  std::istringstream lines(usage);
  for (std::string line; std::getline(lines, line);) EXPECT_LE(line.size(), 80U) << line;
}

TEST(CommandLineUsage, ManualPageDescribesEveryLongOption) {
  std::ifstream in(std::filesystem::path(KESTA_TEST_DATA).parent_path() / "man" / "kesta.1");
  const std::string page{std::istreambuf_iterator<char>(in), {}};
  // A page that could not be opened also yields an empty string, so this stops the test before
  // every search below fails.
  ASSERT_FALSE(page.empty());
  for (const std::string_view name : LongOptionNames()) {
    // The page writes each dash as a backslash and a dash, so the name no-debug is searched for as
    // \-\-no\-debug.
    std::string roff = "\\-\\-";
    for (const char c : name) roff += c == '-' ? std::string("\\-") : std::string(1, c);
    EXPECT_NE(page.find(roff), std::string::npos) << name;
  }
  for (const std::string_view variable : {"SOURCE_DATE_EPOCH", "TZ", "NO_COLOR"}) {
    EXPECT_NE(page.find(variable), std::string::npos) << variable;
  }
}

TEST(CommandLineUsage, VersionNamesTheProduct) {
  Fixture f;
  const std::optional<Ended> end = f.Read({"--version"});
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 0);
  // Only the start is compared, so a new version number does not break the test.
  EXPECT_TRUE(end->message.starts_with("KESTA ")) << end->message;
}

struct ErrorCase {
  Args args;
  std::string quoted;  // the text the message shows in double quotes
};

// Which text is quoted depends on how far handling got. A malformed option is shown whole, as with
// "/cx", while a rejected value is shown alone, as "0" for "/t0". Radix, format and screen names
// are already in upper case by then, so "/rbinary" gives "BINARY"; for "/r=hex" the equals sign is
// still there. After "/c-" a definition is folded too, so "/dx=ab=" is quoted as "/DX=AB=". The
// last row shows that reading stops at the first error.
TEST(CommandLineErrors, ParameterErrorsQuoteTheTextAsHandlingLeftIt) {
  const std::vector<ErrorCase> cases = {
      {{"/cx"}, "/cx"},
      {{"/c+x"}, "/c+x"},
      {{"-qq"}, "-qq"},
      {{"/m="}, "/m="},
      {{"/ex"}, "/ex"},
      {{"/e="}, "/e="},
      {{"/l?"}, "/l?"},
      {{"/r=hex"}, "=HEX"},
      {{"/rbinary"}, "BINARY"},
      {{"/t0"}, "0"},
      {{"/t-3"}, "-3"},
      {{"/tx"}, "x"},
      {{"/t=1x"}, "1x"},
      {{"/t99999"}, "99999"},
      {{"/w3"}, "3"},
      {{"/w-1"}, "-1"},
      {{"/w1x"}, "1x"},
      {{"/w="}, "/w="},
      {{"-v"}, "-v"},
      {{"--radix="}, "--radix="},
      {{"--listing="}, "--listing="},
      {{"--quiet=maybe"}, "--quiet=maybe"},
      {{"--no-debug=x"}, "--no-debug=x"},
      {{"--tab-size=0"}, "0"},
      {{"--processor"}, "--processor"},
      {{"-I"}, "-I"},
      {{"/afoo"}, "FOO"},
      {{"/a=inhx99"}, "INHX99"},
      {{"/vxga"}, "XGA"},
      {{"/v=herc"}, "HERC"},
      {{"/dX="}, "/dX="},
      {{"/dHIGH=1"}, "/dHIGH=1"},
      {{"/d"}, "/d"},
      {{"/d9lives"}, "/d9lives"},
      {{"/c-", "/dx=ab="}, "/DX=AB="},
      {{"/p"}, "/p"},
      {{"-zz"}, "-zz"},
      {{"--bogus"}, "--bogus"},
      {{"/x+", "-zz", "prog.asm"}, "-zz"},
  };
  for (const ErrorCase& c : cases) {
    Fixture f;
    const std::optional<Ended> end = f.Read(c.args);
    ASSERT_TRUE(end) << c.args.back();
    EXPECT_EQ(end->code, 2) << c.args.back();
    EXPECT_EQ(end->message, "Error in parameter \"" + c.quoted + "\".") << c.args.back();
  }
}

// The message quotes the argument with its value, but the suggestion is found from the name alone:
// "--max-line=5" leads to '--max-lines'.
TEST(CommandLineErrors, AMistypedLongOptionNamesTheNearestOnes) {
  const std::pair<std::string, std::string> cases[] = {
      {"--listng", "Error in parameter \"--listng\". Did you mean '--listing'?"},
      {"--max-line=5", "Error in parameter \"--max-line=5\". Did you mean '--max-lines'?"},
      {"--radx=dec", "Error in parameter \"--radx=dec\". Did you mean '--radix'?"},
  };
  for (const auto& [argument, message] : cases) {
    Fixture f;
    const std::optional<Ended> end = f.Read({argument});
    ASSERT_TRUE(end) << argument;
    EXPECT_EQ(end->code, 2);
    EXPECT_EQ(end->message, message);
  }
}

TEST(CommandLineErrors, SixthDefinitionEndsTheProgram) {
  Fixture f;
  const std::optional<Ended> end = f.Read({"/dA", "/dB", "/dC", "/dD", "/dE", "/dF"});
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 2);
  EXPECT_EQ(end->message, "Too many /d on command line.");
  // The first five definitions stay stored; the sixth is refused without being counted.
  EXPECT_EQ(f.a.commandLineDefines.count, 5);
}

struct SettingCase {
  Args args;
  // Runs on the Assembly after reading, so one row can look at several settings at once.
  std::function<void(const Assembly&)> check;
};

// A later argument overrides an earlier one: "/c-" then "/c" ends case-sensitive. Quiet takes
// effect only together with a source name, which is why "/q" alone leaves it false. Arguments
// starting with "env:" in any letter case are skipped and do not become the source.
TEST(CommandLineOptions, SettingsFollowTheArgumentsFromLeftToRight) {
  // Numbers may be written in several ways: "/t$10" is hexadecimal and gives 16, "/t40" is
  // decimal, and "/t=+3" accepts a sign. Format names ignore letter case and surrounding blanks.
  const std::vector<SettingCase> cases = {
      {{"/c-"}, [](const Assembly& a) { EXPECT_FALSE(a.settings.caseSensitive); }},
      {{"/c-", "/c"}, [](const Assembly& a) { EXPECT_TRUE(a.settings.caseSensitive); }},
      {{"-c-", "-c+"}, [](const Assembly& a) { EXPECT_TRUE(a.settings.caseSensitive); }},
      {{"/e-"}, [](const Assembly& a) { EXPECT_FALSE(a.settings.errorFileWanted); }},
      {{"/e-", "/e"}, [](const Assembly& a) { EXPECT_TRUE(a.settings.errorFileWanted); }},
      {{"/ex.er"}, [](const Assembly& a) { EXPECT_EQ(a.files.error, "x.er"); }},
      {{"/e=x.er"}, [](const Assembly& a) { EXPECT_EQ(a.files.error, "x.er"); }},
      {{"/efoo.err", "/e-"},
       [](const Assembly& a) {
         // Switching the file off does not forget its name; the two are stored separately.
         EXPECT_EQ(a.files.error, "foo.err");
         EXPECT_FALSE(a.settings.errorFileWanted);
       }},
      {{"/e-", "/efoo.err"},
       [](const Assembly& a) {
         // Giving a name switches the file back on, so the reverse order ends with it wanted.
         EXPECT_EQ(a.files.error, "foo.err");
         EXPECT_TRUE(a.settings.errorFileWanted);
       }},
      {{"/l=out/My.List"}, [](const Assembly& a) { EXPECT_EQ(a.files.listing, "out/My.List"); }},
      {{"/oc:\\temp"},
       [](const Assembly& a) {
         EXPECT_TRUE(a.settings.objectMode);
         EXPECT_EQ(a.files.object, "c:\\temp");
       }},
      {{"/x"}, [](const Assembly& a) { EXPECT_TRUE(a.settings.xrefWanted); }},
      {{"/m-"},
       [](const Assembly& a) {
         // Besides the value itself, a second flag records that the command line has set it.
         // Radix, warning level and hex format are handled in the same way.
         EXPECT_FALSE(a.settings.macroExpansionListed);
         EXPECT_TRUE(a.settings.macroExpansionFixed);
       }},
      {{"/q", "p.asm"}, [](const Assembly& a) { EXPECT_TRUE(a.settings.quiet); }},
      {{"/q"}, [](const Assembly& a) { EXPECT_FALSE(a.settings.quiet); }},
      {{"/rdec"},
       [](const Assembly& a) {
         EXPECT_EQ(a.settings.commandLineRadix, Radix::Decimal);
         EXPECT_TRUE(a.settings.radixFixed);
       }},
      {{"/rOctal"}, [](const Assembly& a) { EXPECT_EQ(a.settings.commandLineRadix, Radix::Octal); }},
      {{"/t$10"}, [](const Assembly& a) { EXPECT_EQ(a.settings.tabSize, 16); }},
      {{"/t40"}, [](const Assembly& a) { EXPECT_EQ(a.settings.tabSize, 40); }},
      {{"/t=+3"}, [](const Assembly& a) { EXPECT_EQ(a.settings.tabSize, 3); }},
      {{"/w=2"},
       [](const Assembly& a) {
         EXPECT_EQ(a.diag.WarningLevel(), 2);
         EXPECT_TRUE(a.settings.warningLevelFixed);
       }},
      {{"/aINHX8S"},
       [](const Assembly& a) {
         EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx8s);
         EXPECT_TRUE(a.settings.hexFormatFixed);
       }},
      {{"/a=intel"}, [](const Assembly& a) { EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx8m); }},
      {{"/a=\tinhx32 "}, [](const Assembly& a) { EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx32); }},
      {{"/aascii", "/as1"}, [](const Assembly& a) { EXPECT_EQ(a.settings.hexFormat, HexFormat::S1); }},
      {{"/a=INHX16"}, [](const Assembly& a) { EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx16); }},
      {{"env:anything", "ENV:x.asm", "Env:"}, [](const Assembly& a) { EXPECT_EQ(a.files.source, ""); }},
      {{"-"}, [](const Assembly& a) { EXPECT_EQ(a.files.source, "-"); }},
      {{"--listing=out.lst", "--errors", "--no-xref", "--case-sensitive=off", "--macro-expansion=OFF", "--quiet"},
       [](const Assembly& a) {
         // Long switches can be turned off by a "no-" prefix or by "=off" in any letter case.
         EXPECT_EQ(a.files.listing, "out.lst");
         EXPECT_TRUE(a.settings.errorFileWanted);
         EXPECT_FALSE(a.settings.xrefWanted);
         EXPECT_FALSE(a.settings.caseSensitive);
         EXPECT_FALSE(a.settings.macroExpansionListed);
         EXPECT_TRUE(a.settings.macroExpansionFixed);
       }},
      {{"--format", "inhx32", "--radix=dec", "--tab-size", "4", "--warning-level=2", "--define", "X=1"},
       [](const Assembly& a) {
         // A long option takes its value after an equals sign or from the next argument, as
         // "--format" and "--tab-size" do here.
         EXPECT_EQ(a.settings.hexFormat, HexFormat::Inhx32);
         EXPECT_EQ(a.settings.commandLineRadix, Radix::Decimal);
         EXPECT_EQ(a.settings.tabSize, 4);
         EXPECT_EQ(a.diag.WarningLevel(), 2);
         // Definitions start at index 1, because index 0 is kept for the processor name.
         EXPECT_EQ(a.commandLineDefines.values[1], "1");
       }},
      {{"-I", "inc", "-Ilib/common", "--include-dir=../shared", "-i", "more"},
       [](const Assembly& a) {
         // Directories keep the order in which they were given, whichever spelling was used and
         // whether the value is attached or separate.
         EXPECT_EQ(a.settings.includeDirectories, (std::vector<std::string>{"inc", "lib/common", "../shared", "more"}));
       }},
      {{"--object=x.o", "--no-listing", "--no-errors", "--xref=refs.txt"},
       [](const Assembly& a) {
         EXPECT_TRUE(a.settings.objectMode);
         EXPECT_EQ(a.files.object, "x.o");
         EXPECT_FALSE(a.settings.listingFileWanted);
         EXPECT_FALSE(a.settings.errorFileWanted);
         EXPECT_EQ(a.files.xref, "refs.txt");
       }},
      {{"--hex=out/p.hex", "--debug=dbg/p.cod", "--no-debug", "--MD", "--MT=all", "--MP"},
       [](const Assembly& a) {
         // The name given for the hex file has a field of its own, since files.hex receives the
         // stem taken from the source in DeriveOutputNames.
         EXPECT_EQ(a.files.hexGiven, "out/p.hex");
         EXPECT_EQ(a.files.debug, "dbg/p.cod");
         EXPECT_FALSE(a.settings.debugFileWanted);
         EXPECT_TRUE(a.settings.dependencyFileWanted);
         EXPECT_EQ(a.settings.dependencyTarget, "all");
         EXPECT_TRUE(a.settings.phonyDependencies);
       }},
      {{"/q", "--", "-c"},
       [](const Assembly& a) {
         // After "--" an argument is no longer read as an option, so "-c" becomes the source name.
         // It also counts as the source that lets "/q" take effect.
         EXPECT_EQ(a.files.source, "-c");
         EXPECT_TRUE(a.settings.caseSensitive);
         EXPECT_TRUE(a.settings.quiet);
       }},
  };
  for (const SettingCase& c : cases) {
    Fixture f;
    const std::optional<Ended> end = f.Read(c.args);
    // The message is streamed only if the expectation fails, and in that case there is an Ended to
    // read it from.
    EXPECT_FALSE(end) << c.args.front() << ": " << end->message;
    // The checks inside the lambda don't know their row, so the trace adds its first argument to
    // their failure messages.
    SCOPED_TRACE(c.args.front());
    c.check(f.a);
  }
}

// A request for VGA on a detected EGA, or the reverse, leaves the detected type alone; the
// monochrome and CGA requests replace it.
TEST(CommandLineOptions, ScreenTypeKeepsEgaAgainstVga) {
  struct Case {
    uint8_t detected;
    std::string option;
    uint8_t expected;
  };
  for (const Case& c :
       {Case{kVideoTypeEga, "/vVGA", kVideoTypeEga}, Case{kVideoTypeVga, "/v=ega", kVideoTypeVga},
        Case{kVideoTypeEga, "/vmono", kVideoTypeMonochrome}, Case{kVideoTypeMonochrome, "/vcga", kVideoTypeCga}}) {
    Fixture f;
    // Has to be set before reading, because the option is weighed against the detected type.
    f.a.settings.screenType = c.detected;
    EXPECT_FALSE(f.Read({c.option}));
    EXPECT_EQ(f.a.settings.screenType, c.expected) << c.option;
    // The flag is set even where the detected type was kept.
    EXPECT_TRUE(f.a.settings.screenTypeGiven);
  }
}

// The equals sign, the letter case and a leading "kob" make no difference: all three spellings
// store "77Q10" at index 0. The core is already chosen when reading returns, without SetUp.
TEST(CommandLineOptions, ProcessorIsSelectedAtOnceAndKept) {
  for (const std::string option : {"/p77Q10", "/p=77q10", "-pkob77Q10"}) {
    Fixture f;
    ASSERT_FALSE(f.Read({option}));
    EXPECT_TRUE(f.a.settings.processorFixed) << option;
    EXPECT_EQ(f.a.commandLineDefines.names[0], "77Q10") << option;
    EXPECT_EQ(f.a.processor.core, CoreKind::Enhanced16) << option;
  }
}

TEST(CommandLineOptions, DefinitionsAreKeptForBothPasses) {
  Fixture f;
  // "/c-" folds only the definitions after it, and quoted text keeps its case: 'ab'"Cd"e becomes
  // 'ab'"Cd"E. Blanks before a name are dropped, and the first equals sign splits name from value,
  // so "Pad=v=w" gives PAD and V=W.
  ASSERT_FALSE(f.Read({"/dX", "/dLOW=1", "/c-", "/dname='ab'\"Cd\"e", "/d  Pad=v=w"}));
  const CommandLineDefines& d = f.a.commandLineDefines;
  ASSERT_EQ(d.count, 4);
  EXPECT_EQ(d.names[0], "");
  EXPECT_EQ(d.names[1], "X");
  EXPECT_EQ(d.values[1], "");
  EXPECT_EQ(d.names[2], "LOW");
  EXPECT_EQ(d.values[2], "1");
  EXPECT_EQ(d.names[3], "NAME");
  EXPECT_EQ(d.values[3], "'ab'\"Cd\"E");
  EXPECT_EQ(d.names[4], "PAD");
  EXPECT_EQ(d.values[4], "V=W");
  // The count leaves out index 0, so the last definition sits at index count itself. Each one must
  // also be in the table of defines with the same replacement text.
  for (int i = 1; i <= d.count; ++i) {
    ASSERT_NE(f.a.defines.Find(d.names[i]), nullptr) << d.names[i];
    EXPECT_EQ(f.a.defines.Find(d.names[i])->replacement, d.values[i]);
  }
}

// An argument starting with a slash is taken as the source when its directory exists, even if the
// file itself does not: only prog.asm is created here, and a file called "help" does not bring up
// the usage screen.
TEST(CommandLineOptions, SlashArgumentInAnExistingDirectoryIsTheSource) {
  ScratchDir dir({"prog.asm"});
  for (const std::string& name : {dir.Path("prog.asm"), dir.Path("new.asm"), dir.Path("help")}) {
    Fixture f;
    ASSERT_FALSE(f.Read({"/q", name}));
    EXPECT_EQ(f.a.files.source, name);
    EXPECT_TRUE(f.a.settings.quiet);
  }
  // The directories of these arguments don't exist, so "/l" and "/e" are read as options and the
  // rest, starting with its own slash, is the file name.
  Fixture f;
  ASSERT_FALSE(f.Read({"/l" + dir.Path("no/out.lst"), "/e/nonexistent-dir/x.err", "p.asm"}));
  EXPECT_EQ(f.a.files.listing, dir.Path("no/out.lst"));
  EXPECT_EQ(f.a.files.error, "/nonexistent-dir/x.err");
}

// Only the slash form falls back to a path: "/zz" becomes the source, while "-zz" is a parameter
// error.
TEST(CommandLineOptions, SlashArgumentThatFitsNoOptionIsAPath) {
  // Neither exists; each would once have been read as an option.
  for (const std::string name :
       {"/home/nope/a.asm", "/opt/nope/a.asm", "/tabs/x.asm", "/nonexistent-dir/x.asm", "/zz", "/hx", "/dir/x=1"}) {
    Fixture f;
    ASSERT_FALSE(f.Read({"-q", name})) << name;
    EXPECT_EQ(f.a.files.source, name);
  }
  Fixture f;
  // A slash inside an option's value does not turn it into a path, and "/help-me.asm" is not a
  // request for help although it starts like one.
  ASSERT_FALSE(f.Read({"/x", "/c-", "/w=1", "/p77Q10", "/l=out/p.lst", "/dX=1", "/help-me.asm"}));
  EXPECT_TRUE(f.a.settings.xrefWanted);
  EXPECT_FALSE(f.a.settings.caseSensitive);
  EXPECT_EQ(f.a.files.listing, "out/p.lst");
  EXPECT_EQ(f.a.files.source, "/help-me.asm");
}

// Since such an argument counts as a path, the mistake shows up when the source is opened, with
// exit code 3 instead of the 2 of a parameter error.
TEST(CommandLineOpen, MistypedSlashPathIsAMissingSource) {
  Fixture f;
  const std::optional<Ended> end = Catch([&] { kesta::SetUp(f.a, Args{"/home/nope/a.asm"}); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 3);
  EXPECT_EQ(end->message, "Couldn't open source file \"/home/nope/a.asm\": No such file or directory");
}

struct DeriveCase {
  Args args;
  // An empty string means that no name is expected. The hex name is the stem without an extension.
  std::string error, listing, xref, hex, object, sourceExtension;
};

// In these rows the derived extensions are in upper case when the source extension has no
// lower-case letter, as with ".S19", or is missing, which makes it ".ASM". A mixed ".Asm" gives
// lower case. Only the last extension is cut off, so long.program.name.s keeps its inner dots.
// Names given by an option stay as they were typed.
TEST(CommandLineOutputNames, DerivedNamesFollowTheSourceAndItsLetterCase) {
  const std::vector<DeriveCase> cases = {
      {{"prog"}, "prog.ERR", "prog.LST", "", "prog", "", ".ASM"},
      {{"prog.asm"}, "prog.err", "prog.lst", "", "prog", "", ".asm"},
      {{"PROG.ASM"}, "PROG.ERR", "PROG.LST", "", "PROG", "", ".ASM"},
      {{"sub/prog.src", "/x"}, "sub/prog.err", "sub/prog.lst", "sub/prog.xrf", "sub/prog", "", ".src"},
      {{"/aINHX8S", "prog.asm", "/o", "/l-", "/e-"}, "", "", "", "prog", "prog.o", ".asm"},
      {{"/efoo.err", "/e-", "long.program.name.s"},
       "foo.err",
       "long.program.name.lst",
       "",
       "long.program.name",
       "",
       ".s"},
      {{"/lout.txt", "/x=refs", "p.Asm"}, "p.err", "out.txt", "refs", "p", "", ".Asm"},
      {{"p.S19"}, "p.ERR", "p.LST", "", "p", "", ".S19"},
  };
  for (const DeriveCase& c : cases) {
    Fixture f;
    ASSERT_FALSE(f.Read(c.args));
    // Must follow the reading step, which stores the source name and the switches this works from.
    ASSERT_FALSE(Catch([&] { DeriveOutputNames(f.a); }));
    const FileNames& n = f.a.files;
    SCOPED_TRACE(n.source);
    EXPECT_EQ(n.error, c.error);
    EXPECT_EQ(n.listing, c.listing);
    EXPECT_EQ(n.xref, c.xref);
    EXPECT_EQ(n.hex, c.hex);
    EXPECT_EQ(n.object, c.object);
    EXPECT_EQ(n.sourceExtension, c.sourceExtension);
  }
}

TEST(CommandLineOutputNames, SourceWithAnOutputExtensionIsRefused) {
  for (const std::string name : {"prog.hex", "PROG.O", "prog.cod", "dir/x.Lst", "a.hxh", "a.HXL", "a.err", "a.xrf"}) {
    Fixture f;
    // Sets the name directly, so the refusal is shown to come from the derivation and not from
    // reading the arguments.
    f.a.files.source = name;
    const std::optional<Ended> end = Catch([&] { DeriveOutputNames(f.a); });
    ASSERT_TRUE(end) << name;
    EXPECT_EQ(end->code, 2);
    EXPECT_EQ(end->message, "Illegal source file name \"" + name + "\".");
  }
}

TEST(CommandLineOpen, MissingOrUnreadableSourceEndsWithExitCodeThree) {
  ScratchDir dir({});
  // A directory with a source-like name does exist, so it must be reported with a different reason
  // than the missing file.
  std::filesystem::create_directory(dir.Path("folder.asm"));
  for (const auto& [name, reason] : {std::pair{dir.Path("missing.asm"), "No such file or directory"},
                                     std::pair{dir.Path("folder.asm"), "Is a directory"}}) {
    Fixture f;
    const std::optional<Ended> end = Catch([&] { kesta::SetUp(f.a, Args{"-q", name}); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 3);
    EXPECT_EQ(end->message, "Couldn't open source file \"" + name + "\": " + reason);
    // The source is checked before outputs are created, so a mistyped name leaves no error file
    // behind.
    EXPECT_FALSE(std::filesystem::exists(dir.Path("missing.err")));
  }
}

// Reading alone accepts an empty source name, so these cases need SetUp to end. An extension with
// no stem, ".asm", and an empty argument after "--" count as no name.
TEST(CommandLineOpen, NoSourceNameEndsWithExitCodeOne) {
  for (const Args& args : {Args{}, Args{"/q"}, Args{"/c-", "env:x"}, Args{".asm"}, Args{"--", ""}}) {
    Fixture f;
    const std::optional<Ended> end = Catch([&] { kesta::SetUp(f.a, args); });
    ASSERT_TRUE(end);
    EXPECT_EQ(end->code, 1);
    EXPECT_EQ(end->message, "No file specified");
  }
}

TEST(CommandLineOpen, SourceWithoutExtensionIsFoundInAnyLetterCase) {
  ScratchDir dir({"prog.asm"});
  Fixture f;
  ASSERT_FALSE(Catch([&] { kesta::SetUp(f.a, Args{"/e-", "/l-", dir.Path("prog")}); }));
  // The stored name becomes that of the file actually found, lower-case extension included,
  // although deriving alone would assume ".ASM".
  EXPECT_EQ(f.a.files.source, dir.Path("prog.asm"));
  EXPECT_EQ(f.a.source.Main().name, dir.Path("prog.asm"));
  EXPECT_FALSE(f.a.settings.listingFileWanted);
}

// A name given with "/e" is still used after "/e-": the wanted flag is off, yet the error file is
// opened.
TEST(CommandLineOpen, OpensTheErrorFileEvenWhenSwitchedOffAfterNamingIt) {
  ScratchDir dir({"prog.asm"});
  Fixture f;
  ASSERT_FALSE(Catch([&] {
    kesta::SetUp(f.a, Args{"/e" + dir.Path("named.err"), "/e-", "/l-", dir.Path("prog.asm")});
  }));
  EXPECT_TRUE(f.a.diag.ErrorFileWritten());
  EXPECT_FALSE(f.a.settings.listingFileWanted);
}

TEST(CommandLineOpen, TabSizeReachesTheReader) {
  ScratchDir dir({"prog.asm"});
  Fixture f;
  ASSERT_FALSE(Catch([&] { kesta::SetUp(f.a, Args{"/t4", "/e-", "/l-", dir.Path("prog.asm")}); }));
  EXPECT_EQ(f.a.source.TabSize(), 4);
}

TEST(CommandLineOpen, ErrorFileThatCannotBeCreatedEndsWithExitCodeThree) {
  ScratchDir dir({"prog.asm"});
  Fixture f;
  // Missing directories are not created for an output, so opening this path has to fail. The
  // listing is switched off to leave the error file as the output under test.
  const std::string bad = dir.Path("no/such/dir/x.err");
  const std::optional<Ended> end = Catch([&] { kesta::SetUp(f.a, Args{"/e" + bad, "/l-", dir.Path("prog.asm")}); });
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 3);
  EXPECT_EQ(end->message, "Couldn't open error file \"" + bad + "\": No such file or directory");
}

// Each kind of output is pointed at the source in turn. The "./prog.asm" spelling shows that the
// files are compared and not merely the text of their names.
TEST(CommandLineOpen, OutputNamedLikeTheSourceIsRefusedAndTheSourceKept) {
  ScratchDir dir({"prog.asm"});
  const std::string source = dir.Path("prog.asm");
  struct Case {
    std::string option;
    std::string description;
  };
  for (const Case& c : {Case{"/e" + source, "error file"}, Case{"/l=" + dir.Path("./prog.asm"), "list file"},
                        Case{"/x" + source, "cross reference file"}, Case{"/o" + source, "object file"},
                        Case{"--hex=" + source, "hex file"}, Case{"--debug=" + source, "debug file"}}) {
    Fixture f;
    const std::optional<Ended> end = Catch([&] { kesta::SetUp(f.a, Args{c.option, source}); });
    ASSERT_TRUE(end) << c.option;
    EXPECT_EQ(end->code, 3);
    EXPECT_TRUE(end->message.starts_with("Couldn't open " + c.description + " \"")) << end->message;
    // Opening a file for output normally truncates it, so the unchanged text shows that the
    // refusal came first.
    std::ifstream in(source);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "\tEND\n");
  }
}

// The clash is found between different pairs of outputs, and also when one path contains an extra
// "./". The message may name either output, so only its start is checked.
TEST(CommandLineOpen, TwoOutputsNamingOneFileAreRefused) {
  ScratchDir dir({"prog.asm"});
  const std::string shared = dir.Path("x.err");
  for (const Args& args : {Args{"/l" + shared, "/e" + shared}, Args{"/x" + shared, "/e=" + dir.Path("./x.err")},
                           Args{"/o" + shared, "/l" + shared, "/e-"}}) {
    Fixture f;
    Args all = args;
    all.push_back(dir.Path("prog.asm"));
    const std::optional<Ended> end = Catch([&] { kesta::SetUp(f.a, all); });
    ASSERT_TRUE(end) << args.front();
    EXPECT_EQ(end->code, 3);
    EXPECT_TRUE(end->message.starts_with("Couldn't open ")) << end->message;
  }
  // The name "-" is the exception: the listing and the error output may both use it without being
  // refused as one file.
  Fixture console;
  EXPECT_FALSE(Catch([&] { kesta::SetUp(console.a, Args{"/l=-", "/e=-", dir.Path("prog.asm")}); }));
}

TEST(CommandLineErrors, LongPathsAreKeptWhole) {
  // The name has 190 + 9 = 199 characters, and the error file's name reaches 203 with its
  // extension. Only reading is run, so no such directory is needed.
  const std::string longName = std::string(190, 'd') + "/prog.asm";
  Fixture f;
  ASSERT_FALSE(f.Read(Args{"/l=" + longName, "--errors=" + longName + ".err", longName}));
  EXPECT_EQ(f.a.files.source, longName);
  EXPECT_EQ(f.a.files.listing, longName);
  EXPECT_EQ(f.a.files.error, longName + ".err");
}

// The option between the two names does not matter; the second name ends the run, and both are
// quoted in the order given.
TEST(CommandLineErrors, TwoSourceNamesAreRefusedNamingBoth) {
  Fixture f;
  const std::optional<Ended> end = f.Read({"a.asm", "-q", "b.asm"});
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 2);
  EXPECT_EQ(end->message, "More than one source file: \"a.asm\" and \"b.asm\".");
}

TEST(CommandLineErrors, UnknownProcessorOffersTheClosestNames) {
  // Here the quoted field holds the whole expected message. The name is shown in upper case
  // without its "kob" prefix, and when nothing is close enough, as for "ZZ", the message points to
  // the full list instead.
  const std::vector<ErrorCase> cases = {
      {{"-p77Q1"}, "Unknown processor \"77Q1\"; closest: 77Q10, 77Q12."},
      {{"--processor=62q31"}, "Unknown processor \"62Q31\"; closest: 62Q13, 52Q31, 62Q21."},
      {{"/p=kobZZ"}, "Unknown processor \"ZZ\"; --list-processors shows them all."},
  };
  for (const ErrorCase& c : cases) {
    Fixture f;
    const std::optional<Ended> end = f.Read(c.args);
    ASSERT_TRUE(end) << c.args.front();
    EXPECT_EQ(end->code, 2);
    EXPECT_EQ(end->message, c.quoted);
  }
}

TEST(CommandLineUsage, ListProcessorsShowsEveryRowInTableOrder) {
  Fixture f;
  const std::optional<Ended> end = f.Read({"--list-processors"});
  ASSERT_TRUE(end);
  EXPECT_EQ(end->code, 0);
  std::istringstream lines(end->message);
  std::string line;
  std::getline(lines, line);
  EXPECT_EQ(line, "Name      Core                Program memory  RAM               EEPROM");
  std::vector<std::string> rows;
  while (std::getline(lines, line)) rows.push_back(line);
  // An assertion, because the checks below index into the rows. The heading was read separately
  // and is not counted.
  ASSERT_EQ(rows.size(), kProcessorCount);
  EXPECT_EQ(rows.front(), "62QR21    14-bit              512 words       2 banks, to 0x7F  none");
  EXPECT_EQ(rows[1], "62E23     14-bit              1024 words      2 banks, to 0x2F  256 bytes");
}

}  // namespace
}  // namespace kesta
