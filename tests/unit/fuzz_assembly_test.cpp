// Whole assemblies of generated hostile sources: every run must end with exit code 0 or 1,
// without a signal and without a sanitizer report. Each run is held to a work budget (lines,
// diagnostics, output bytes), never to a time, so a loaded machine gives the same verdicts.
//
// KESTA_FUZZ_SEED and KESTA_FUZZ_RUNS replace the fixed seed and run count for a longer
// local search; a failing case's folder is kept and named in the failure, and with
// KESTA_FUZZ_KEEP set every case's folder is kept.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cctype>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/program_end.hpp"
#include "codegen/instruction_set.hpp"
#include "directives/directive_table.hpp"
#include "platform/file_system.hpp"
#include "processor/processor_table.hpp"
#include "support/assembly_harness.hpp"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#include <sanitizer/lsan_interface.h>
#endif

namespace kesta {
namespace {

namespace fs = std::filesystem;

// Case i, counted from 0, uses this seed plus i. Case 3 of the fixed run can thus be repeated
// alone with KESTA_FUZZ_SEED=20240604 and KESTA_FUZZ_RUNS=1.
constexpr uint32_t kFixedSeed = 20240601;
constexpr int kFixedRuns = 200;
// Children assembling at once; sanitizer runs are mostly single-core work.
constexpr std::size_t kParallelRuns = 4;
// Small enough that the slowest case is quick in a sanitizer build, far above what the
// generated sources need when they end by themselves.
const WorkBudget kCaseBudget{.lines = 20'000, .diagnostics = 5'000, .outputBytes = 2u << 20, .onCheckpoint = {}};
// A file beyond the output budget is a budget that failed to hold: the child then dies of SIGXFSZ.
constexpr rlim_t kOutputLimit = (2u << 20) + 1;

// Exit codes of the child that are no exit code of the assembler.
constexpr int kChildSanitizer = 90;
constexpr int kChildLeak = 91;
constexpr int kChildException = 92;
constexpr int kChildUnknown = 93;
constexpr int kChildSetUp = 94;

// An unset or empty variable gives the fallback. Base 0 accepts 0x10 as 16, and text that holds no
// number counts as 0, which as a run count means no cases.
uint32_t EnvNumber(const char* name, uint32_t fallback) {
  const char* text = std::getenv(name);
  return text != nullptr && *text != '\0' ? static_cast<uint32_t>(std::strtoul(text, nullptr, 0)) : fallback;
}

// The engine's sequence is fixed by the standard; the reduction to a range is our own, so a
// seed gives the same sources with every library.
class Dice {
 public:
  explicit Dice(uint32_t seed) : engine_(seed) {}
  // The remainder is below n by nature. Zero gives 0 without drawing from the engine, which leaves
  // the sequence where it was.
  uint32_t Below(uint32_t n) { return n == 0 ? 0 : static_cast<uint32_t>(engine_() % n); }
  bool OneIn(uint32_t n) { return Below(n) == 0; }
  template <typename T>
  const T& Pick(const std::vector<T>& items) {
    // The list must not be empty, since Below(0) would still answer with index 0.
    return items[Below(static_cast<uint32_t>(items.size()))];
  }

 private:
  std::mt19937 engine_;
};

// clang-format off
const std::vector<std::string> kSymbols = {"x", "X", "cnt", "lab", "m1", "m2", "rec", "i", "A", "B",
                                           "w", "f", "W", "F", "$", "_a", "?q", "@z", "#v(i)", "lab#v(i)"};
const std::vector<std::string> kOperators = {"+", "-", "*", "/", "%", "<<", ">>", "&", "|", "^", "&&", "||",
                                             "==", "!=", "<", ">", "<=", ">=", "=", "+=", "++", "--", "~", "!"};
// Values at the 32-bit limits, such as 2147483648, one above the largest signed value, stand
// beside numbers too large for 64 bits, literals broken off after their prefix, and divisions by
// zero.
const std::vector<std::string> kNumbers = {
    "0", "1", "-1", "255", "256", "0x7FFFFFFF", "0x80000000", "0xFFFFFFFF", "-2147483648", "2147483648",
    "99999999999999999999", "0x123456789ABCDEF0123", "h'FFFFFFFFFFFF'", "b'1010101010101010101010101010101011'",
    "o'777777777777777'", "d'4294967296'", ".12", "'a'", "'\\n'", "'\\''", "1/0", "1%0", "1<<40", "-1>>33",
    "0x", "h'", "b'2'", "A'x'", "$", "$+1", "$-$", "high 0x1234", "low -1", "upper 0xFFFFFF"};
// Besides complete strings there are some without a closing quote and one with 250 characters
// between its quotes.
const std::vector<std::string> kStrings = {"\"abc\"", "\"\"", "\"unterminated", "'x", "\"a\\\"b\"", "\"\\\\\"",
                                           "\"\\x41\\0\"", "\"p\"\"q\"", "'\\'", "\"" + std::string(250, 'S') + "\""};
// Operands puts an atom straight behind one of these, so r= can become r=255.
const std::vector<std::string> kListWords = {"p=", "r=", "c=", "n=", "t=", "w=", "x=", "f=", "b=", "mm=", "st=", "free", "fixed",
                                             "dec", "hex", "oct", "on", "off", "INHX32", "ASCII"};
// self.inc and t.asm exist in the case folder, so including them can nest without end.
// sub/../self.inc reaches the same file by another path, and missing.inc is not created.
const std::vector<std::string> kIncludeNames = {"self.inc", "\"self.inc\"", "<self.inc>", "t.asm", "missing.inc",
                                                ".", "..", "\"\"", "sub/../self.inc", "C:\\dir\\self.inc",
                                                std::string(120, 'n') + ".inc", "\"self.inc"};
// clang-format on

std::string RandomBytes(Dice& dice, uint32_t length) {
  std::string text;
  for (uint32_t i = 0; i < length; ++i) {
    // Five draws in eight go to bytes that matter to a line reader or scanner: NUL, 0xFF, carriage
    // return, quotes and parentheses. Even draws over 256 values would hit them far less often.
    switch (dice.Below(8)) {
      case 0: text += '\0'; break;
      case 1: text += '\xFF'; break;
      case 2: text += '\r'; break;
      case 3: text += dice.OneIn(2) ? '"' : '\''; break;
      case 4: text += dice.OneIn(2) ? '(' : ')'; break;
      default: text += static_cast<char>(dice.Below(256)); break;
    }
  }
  return text;
}

// Of six draws, two give a number, two a symbol, one a string and one a lone parenthesis, so
// expressions can come out unbalanced.
std::string Atom(Dice& dice) {
  switch (dice.Below(6)) {
    case 0:
    case 1: return dice.Pick(kNumbers);
    case 2:
    case 3: return dice.Pick(kSymbols);
    case 4: return dice.Pick(kStrings);
    default: return dice.OneIn(2) ? "(" : ")";
  }
}

std::string Expression(Dice& dice, int depth = 0) {
  std::string text = Atom(dice);
  const uint32_t terms = dice.Below(4);
  for (uint32_t i = 0; i < terms; ++i) {
    text += dice.Pick(kOperators);
    // A level adds at most three terms and nesting stops at depth 3, so the recursion is bounded.
    // The depth is tested first, so at the limit no number is drawn for nesting.
    text += depth < 3 && dice.OneIn(4) ? "(" + Expression(dice, depth + 1) + ")" : Atom(dice);
  }
  return text;
}

std::string Operands(Dice& dice) {
  std::string text;
  const uint32_t count = dice.Below(5);
  for (uint32_t i = 0; i < count; ++i) {
    // One separator in eight is doubled, which leaves an empty operand between two others.
    if (i > 0) text += dice.OneIn(8) ? ",," : ",";
    switch (dice.Below(8)) {
      case 0: text += dice.Pick(kListWords) + Atom(dice); break;
      case 1: text += dice.Pick(kIncludeNames); break;
      case 2: text += ProcessorTable()[dice.Below(kProcessorCount)].name; break;
      default: text += Expression(dice); break;
    }
  }
  return text;
}

std::string Label(Dice& dice) {
  if (dice.OneIn(2)) return "";
  // The 40-character label tries long names, and kSymbols adds ones that are not plain
  // identifiers, such as $ or #v(i).
  return dice.OneIn(6) ? std::string(40, 'L') : dice.Pick(kSymbols);
}

std::string InstructionLine(Dice& dice) {
  constexpr CoreKind kCores[] = {CoreKind::Core12, CoreKind::Core14, CoreKind::Core16, CoreKind::Core16Multiplier,
                                 CoreKind::Enhanced16};
  // The core is drawn without regard to the processor the case selects, so instructions foreign to
  // that processor turn up too.
  const CoreKind core = kCores[dice.Below(std::size(kCores))];
  std::string mnemonic;
  const auto specials = SpecialMnemonicTable(core);
  // The test for an empty table comes first, because drawing from one would read row 0 out of
  // range.
  if (!specials.empty() && dice.OneIn(3)) {
    mnemonic = specials[dice.Below(static_cast<uint32_t>(specials.size()))].mnemonic;
  } else {
    const auto rows = InstructionTable(core);
    mnemonic = rows[dice.Below(static_cast<uint32_t>(rows.size()))].mnemonic;
  }
  return Label(dice) + "\t" + mnemonic + "\t" + Operands(dice);
}

std::string DirectiveLine(Dice& dice) {
  // Directive rows are taken from 1 up to and including kDirectiveCount, hence the shift by one.
  const DirectiveEntry& row = DirectiveRow(static_cast<uint16_t>(1 + dice.Below(kDirectiveCount)));
  std::string name{row.name};
  if (dice.OneIn(3)) {
    // The cast keeps the argument in the unsigned char range that tolower requires.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return Label(dice) + "\t" + name + "\t" + Operands(dice);
}

// Lines of one construct that nests or repeats.
std::string Construct(Dice& dice) {
  // Several of these do not end by themselves: rec calls itself, m1 and m2 call each other, and
  // while 1 has no way out. A limit in the assembler or the case's budget has to stop them.
  switch (dice.Below(12)) {
    case 0: return "rec\tmacro a,b\n\trec a+1,b\n\tendm\n\trec 1,2\n";
    case 1:
      return "m1\tmacro p\n\tlocal q\nq\tm2 p\n\tendm\nm2\tmacro r\n\tm1 r\n\tif r\n\texitm\n\tendif\n\tendm\n\tm1 " +
             Expression(dice) + "\n";
    case 2: return "i = 0\n\twhile " + Expression(dice) + "\n\tdw i\ni += 1\n\tendw\n";
    case 3: return "\twhile 1\nj = 0\n\twhile j < 3\nj += 1\n\tendw\n\tendw\n";
    case 4: return "\twhile " + Expression(dice) + "\n\tdata " + Operands(dice) + "\n" + Label(dice) + "\tendw\n";
    // A and B are defined as each other, and C as four copies of itself, so replacing C again
    // without a limit would multiply the text by four at each step.
    case 5: return "#define A B\n#define B A\n\tdw A\n#define C C C C\n\tdw C\n";
    case 6: return "#define D(x,y) D(y,x)+x\n\tdw D(1,2)\n#define E #v(E)\nlab#v(E) nop\n";
    case 7: return "\tinclude " + dice.Pick(kIncludeNames) + "\n";
    case 8:
      // One time in three the endif is missing, which leaves the conditional open over the lines
      // that follow.
      return "\tif " + Expression(dice) + "\n" + DirectiveLine(dice) + "\n\telse\n" + InstructionLine(dice) + "\n" +
             (dice.OneIn(3) ? "" : "\tendif\n");
    case 9: return "\tcblock " + Expression(dice) + "\n" + dice.Pick(kSymbols) + ":" + Expression(dice) + "\n\tendc\n";
    case 10: {
      std::string line = Label(dice) + "\tdw ";
      // Two hundred expressions make one line far longer than ordinary source, with a comma left
      // at its end.
      for (int i = 0; i < 200; ++i) line += Expression(dice) + ",";
      return line + "\n";
    }
    default: return dice.Pick(kSymbols) + " " + dice.Pick(kOperators) + " " + Expression(dice) + "\n";
  }
}

// A real line with a few bytes deleted, doubled, replaced or cut off.
std::string Mangle(Dice& dice, std::string line) {
  const uint32_t edits = 1 + dice.Below(4);
  // An edit can empty the line, for example by cutting it at position 0. The loop then stops,
  // because the edits need a position inside the text.
  for (uint32_t e = 0; e < edits && !line.empty(); ++e) {
    const std::size_t at = dice.Below(static_cast<uint32_t>(line.size()));
    switch (dice.Below(5)) {
      case 0: line.erase(at, 1 + dice.Below(4)); break;
      // substr makes its copy before insert shifts the text, so doubling a part of the line in
      // place works.
      case 1: line.insert(at, line.substr(at, 1 + dice.Below(8))); break;
      case 2: line[at] = static_cast<char>(dice.Below(256)); break;
      case 3: line.resize(at); break;
      default: line.insert(at, RandomBytes(dice, 1 + dice.Below(3))); break;
    }
  }
  return line;
}

// Statements that the assembler accepts when N is small; N takes edge values too. COUNT is
// a repeat count: the largest accepted ones warn for every word stored beyond the processor,
// which takes a sanitizer build longer than a run may.
// clang-format off
const std::vector<std::string> kTemplates = {
    "\torg N", "\tfill N, COUNT", "\tfill (nop), COUNT", "\tres COUNT", "\tdw N, N", "\tdb N, \"text\", N", "\tdt N, \"abc\"",
    "\tda \"abcdefgh\", N", "\tde N, \"e\"", "\tdata \"ab\", N", "\t__config N", "\t__config N, N",
    "\t__idlocs N", "\t__idlocs N, N", "\t__badram N-N", "\t__badram N, N-N", "\t__maxram N", "\t__maxrom N",
    "\tcblock N\nca, cb:N, cc\n\tendc", "\tconstant k=N", "\tvariable v=N, w2", "vv set N", "ee equ N",
    "\tlist p=PROC, r=dec, n=N, c=N, t=on, x=off, mm=on, st=off, b=N, w=N, f=inhx32",
    "\tprocessor PROC", "\tradix oct", "\tradix dec", "\tradix hex", "\terrorlevel -N, +N, N",
    "\tbanksel N", "\tbankisel N", "\tpagesel N", "\tpageselw N", "\tbcdirect N", "\tbanksel lab",
    "\tpagesel lab", "\tcode N", "sec\tcode", "\tudata N", "u\tudata_shr N", "o\tudata_ovr N",
    "\tudata_acs N", "\tidata N", "\tidata_acs", "\taccess_ovr N", "\textern ext1, ext2", "\tglobal lab",
    "\tcall ext1", "\tgoto ext1+N", "\tmovlw high ext1", "\tmovlw low (lab+N)", "\tdw ext1*N",
    "\ttitle \"TTT\"", "\tsubtitle \"SSS\"", "\tmessg \"message N\"", "\terror \"error N\"",
    "\tspace N", "\tpage", "\tnolist", "\tlist", "\texpand", "\tnoexpand", "lab#v(N) nop", "#v(N)\tequ N",
    "\tmovlw #v(N)", "#define dd N", "#undefine dd", "\tifdef dd\n\tendif", "\tifndef dd\n\telse\n\tendif",
    "\tmovwf N", "\tbsf N, N", "\tbtfss N, N", "\tmovf N, w", "\tincf N, f", "\tlfsr N, N", "\tmovff N, N",
    "\tmovlb N", "\tretlw N", "\taddlw N", "\ttblrd*+", "\tcall N, N", "\tgoto N", "\tlcall N", "\tlgoto N",
    "\tskpz", "\tbz N", "\tmovfw N", "\ttstf N", "\tnegf N, N", "\tclrc", "\tsetc", "\tb N",
    "lab\tequ $", "\torg $+N", "\tdw $", "x = N", "x += N", "x <<= N", "x++", "x--", "x /= 0", "x %= 0"};
// Many values are neighbours on both sides of a power of two, such as 0x7FF and 0x800, where an
// operand stops fitting its field.
const std::vector<std::string> kEdgeNumbers = {"0", "1", "2", "7", "8", "0x10", "0xFF", "0x100", "0x7FF", "0x800",
                                               "0xFFF", "0x1000", "0x3FFF", "0xFFFF", "0x10000", "0x1FFFFF",
                                               "0x200000", "0x7FFFFFFF", "0x80000000", "0xFFFFFFFF", "-1", "-2",
                                               "-0x80000000", "65535", "32767", "255", "256", "4095"};

// The last two sit on either side of the sign change, so 0x80000000 is negative once held in 32
// signed bits.
const std::vector<std::string> kCounts = {"0", "1", "3", "-1", "0x100", "0x1001", "0x8000", "0x200001", "0x7FFFFFFF",
                                          "0x80000000"};
// clang-format on

std::string WellFormed(Dice& dice) {
  std::string line = dice.Pick(kTemplates);
  // Goes first because COUNT contains an N itself; after the loop below it would read something
  // like COU7T and no longer be found.
  if (const std::size_t at = line.find("COUNT"); at != std::string::npos) line.replace(at, 5, dice.Pick(kCounts));
  for (std::size_t at = line.find('N'); at != std::string::npos; at = line.find('N', at)) {
    const std::string number = dice.OneIn(3) ? std::to_string(dice.Below(40)) : dice.Pick(kEdgeNumbers);
    line.replace(at, 1, number);
    // The search resumes behind the inserted number, so the text just written is not examined
    // again.
    at += number.size();
  }
  // The processor name goes in last, so an N within it is not taken for a placeholder.
  if (const std::size_t at = line.find("PROC"); at != std::string::npos) {
    line.replace(at, 4, ProcessorTable()[dice.Below(kProcessorCount)].name);
  }
  return line;
}

std::string Line(Dice& dice) {
  // Of twelve draws, three give a well-formed statement and three a construct; the others give raw
  // bytes, overlong lines, damaged lines, and instructions or directives with random operands.
  // Well-formed lines matter because they get past the parser into the code behind it.
  switch (dice.Below(12)) {
    case 0: return RandomBytes(dice, dice.Below(300));
    case 1: return Mangle(dice, dice.OneIn(2) ? DirectiveLine(dice) : InstructionLine(dice));
    // Between 200 and 2199 filler characters come before the operands, either as one long word or
    // as blanks.
    case 2: return std::string(200 + dice.Below(2000), static_cast<char>(dice.OneIn(2) ? 'x' : ' ')) + Operands(dice);
    case 3: return InstructionLine(dice);
    case 4: return DirectiveLine(dice);
    case 5:
    case 6:
    case 7: return WellFormed(dice);
    case 8: return Mangle(dice, WellFormed(dice));
    default: {
      std::string block = Construct(dice);
      // Source adds the line end, so the block gives up its own last one. The line ends inside the
      // block stay.
      if (!block.empty() && block.back() == '\n') block.pop_back();
      return block;
    }
  }
}

std::string Source(Dice& dice) {
  std::string text;
  const uint32_t lines = 5 + dice.Below(40);
  // One source in eight separates its lines with a lone carriage return; the others choose between
  // LF and CR LF line by line.
  const bool crOnly = dice.OneIn(8);
  for (uint32_t i = 0; i < lines; ++i) {
    text += Line(dice);
    text += crOnly ? "\r" : dice.OneIn(6) ? "\r\n" : "\n";
  }
  if (!dice.OneIn(4)) text += "\tend\n";
  // Added without a line end, so the file can stop in the middle of a line, behind an END or
  // without one.
  if (dice.OneIn(3)) text += Line(dice);
  return text;
}

std::vector<std::string> Options(Dice& dice) {
  static constexpr std::string_view kFormats[] = {"INHX32", "INHX8M", "INTEL", "INHX8S", "INHX16", "S1", "ASCII"};
  std::vector<std::string> args;
  if (dice.OneIn(2)) args.push_back("-q");
  if (dice.OneIn(3)) args.push_back("-c-");
  // The out folder named here is created by CaseDir.
  if (dice.OneIn(4)) args.push_back(dice.OneIn(2) ? "-o" : "-oout/obj.o");
  if (dice.OneIn(3)) args.push_back(dice.OneIn(2) ? "-x" : "-xout/t.xrf");
  if (dice.OneIn(2)) args.push_back("-a" + std::string(kFormats[dice.Below(std::size(kFormats))]));
  // Left out one time in four, so that the choice of processor is then up to the source, which may
  // make none.
  if (!dice.OneIn(4)) args.push_back("-p" + std::string(ProcessorTable()[dice.Below(kProcessorCount)].name));
  if (dice.OneIn(6)) args.push_back("-l-");
  if (dice.OneIn(6)) args.push_back("-e-");
  if (dice.OneIn(6)) args.push_back("-m-");
  if (dice.OneIn(5)) args.push_back(dice.OneIn(2) ? "-rdec" : "-roct");
  if (dice.OneIn(5)) args.push_back("-w" + std::to_string(dice.Below(3)));
  if (dice.OneIn(6)) args.push_back("-t" + std::to_string(1 + dice.Below(16)));
  // The argument does not pass through a shell, so the quotes and operators in the expression
  // arrive unchanged.
  if (dice.OneIn(4)) args.push_back("-dX=" + Expression(dice));
  args.push_back("t.asm");
  return args;
}

// A scratch directory for one case; kept when the case failed.
class CaseDir {
 public:
  CaseDir() {
    // mkdtemp writes the final name over the six X characters, so it needs a string it may change.
    std::string pattern = (fs::temp_directory_path() / "kfuzzXXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("no scratch directory");
    path_ = pattern;
    fs::create_directories(path_ / "out");
    fs::create_directories(path_ / "sub");
  }
  ~CaseDir() {
    // With an error code remove_all reports failure without throwing, which matters in a
    // destructor.
    std::error_code ignored;
    if (!keep_) fs::remove_all(path_, ignored);
  }
  // A copy would remove the folder when it went away, while the first object still used it.
  CaseDir(const CaseDir&) = delete;
  CaseDir& operator=(const CaseDir&) = delete;
  void Write(std::string_view name, std::string_view text) const {
    // Binary mode writes NUL bytes and carriage returns exactly as generated.
    std::ofstream(path_ / name, std::ios::binary) << text;
  }
  void Keep() { keep_ = true; }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
  bool keep_ = false;
};

#if defined(__SANITIZE_ADDRESS__)
// Gives a sanitizer's end an exit code of its own, so that Describe can name the cause.
void SanitizerDied() { ::_exit(kChildSanitizer); }
#endif

// The child's whole life: one assembly in the case folder, ended by _exit with its code.
[[noreturn]] void RunChild(const fs::path& dir, const std::vector<std::string>& args) {
#if defined(__SANITIZE_ADDRESS__)
  __sanitizer_set_death_callback(SanitizerDied);
#endif
  // The limit holds for a single file, not for the sum of them. Soft and hard values are equal, so
  // the child cannot simply raise the soft one again.
  const rlimit fileLimit{kOutputLimit, kOutputLimit};
  ::setrlimit(RLIMIT_FSIZE, &fileLimit);
  const int quiet = ::open("/dev/null", O_WRONLY);
  // Standard error goes to a file because Verdict reads it after the child has ended.
  const int errors = ::open((dir / "stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  // The case folder becomes the working directory, so the relative names in sources and options,
  // such as self.inc and out/obj.o, resolve inside it.
  if (quiet < 0 || errors < 0 || ::chdir(dir.c_str()) != 0) ::_exit(kChildSetUp);
  ::dup2(quiet, STDOUT_FILENO);
  ::dup2(errors, STDERR_FILENO);
  int code = kChildUnknown;
  try {
    // Built inside the try block, so it is destroyed, and what it owns released, before the leak
    // check further down.
    testing::AssemblyHarness run(DiskFiles());
    run.assembly().settings.budget = kCaseBudget;
    code = run.Assemble(args).exitCode;
  } catch (const ProgramEnd& end) {
    // A ProgramEnd is a planned end, and its code is judged like a returned one: Verdict accepts 0
    // and 1, while 2 fails the case.
    code = end.ExitCode();
  } catch (const std::exception& error) {
    ::dprintf(STDERR_FILENO, "exception: %s\n", error.what());
    code = kChildException;
  } catch (...) {
    code = kChildUnknown;
  }
#if defined(__SANITIZE_ADDRESS__)
  // The leak check that normally runs at exit is skipped by _exit, so it is requested here. A leak
  // replaces whatever code the assembly gave.
  if (__lsan_do_recoverable_leak_check() != 0) code = kChildLeak;
#endif
  ::_exit(code);
}

std::string Describe(int status) {
  // The signal is tested first, because WEXITSTATUS has a meaning just for a process that exited.
  if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status));
  switch (const int code = WEXITSTATUS(status)) {
    case kChildSanitizer: return "sanitizer report";
    case kChildLeak: return "memory leak";
    case kChildException: return "exception escaped the assembly";
    case kChildUnknown: return "unknown exception escaped the assembly";
    case kChildSetUp: return "child set-up failed";
    default: return "exit code " + std::to_string(code);
  }
}

std::string Joined(const std::vector<std::string>& args) {
  std::string text;
  for (const std::string& arg : args) text += arg + " ";
  return text;
}

// One generated case and the child that assembles it.
struct Case {
  uint32_t seed = 0;
  // Held by pointer, so a Case can be moved into the map although CaseDir cannot be copied.
  // Destroying the Case removes the folder unless Keep was called.
  std::unique_ptr<CaseDir> dir;
  std::vector<std::string> args;
};

// Source, include file and options draw in turn from one Dice, so adding, removing or moving a
// draw changes what an existing seed produces.
Case MakeCase(uint32_t seed) {
  Dice dice(seed);
  Case c{seed, std::make_unique<CaseDir>(), {}};
  c.dir->Write("t.asm", Source(dice));
  // The include comes before the random line, so one use of self.inc nests until a limit stops it.
  c.dir->Write("self.inc", "\tinclude self.inc\n" + Line(dice) + "\n");
  c.args = Options(dice);
  return c;
}

// The failure text of a finished case; empty when it ended normally.
std::string Verdict(const Case& c, int status) {
  // Exit code 0 or 1 is not enough to pass: text in the error file fails the case as well.
  const bool normal = WIFEXITED(status) && (WEXITSTATUS(status) == 0 || WEXITSTATUS(status) == 1);
  // A file that cannot be read counts as an empty report, so the exit status alone decides then.
  const std::string report = ReadWholeFile((c.dir->Path() / "stderr.txt").string()).value_or("");
  if (normal && report.empty()) return "";
  // The undefined-behaviour checks end the child with exit code 1; their report tells.
  const std::string what = normal ? "report on standard error" : Describe(status);
  // The report is cut to 4000 characters; the seed, arguments and folder come first and are kept
  // whole.
  return "seed " + std::to_string(c.seed) + ": " + what + "\n  kesta " + Joined(c.args) + "\n  in " +
         c.dir->Path().string() + "\n" + report.substr(0, 4000);
}

TEST(FuzzAssembly, GeneratedSourcesEndNormallyWithinTheirBudget) {
  const uint32_t seed = EnvNumber("KESTA_FUZZ_SEED", kFixedSeed);
  const uint32_t runs = EnvNumber("KESTA_FUZZ_RUNS", kFixedRuns);
  const bool keepAll = std::getenv("KESTA_FUZZ_KEEP") != nullptr;
  // Keyed by process id, because children finish in no fixed order and waitpid identifies them by
  // that id.
  std::map<pid_t, Case> running;
  int failures = 0;
  // Waits for one child and judges its case.
  const auto reap = [&] {
    int status = 0;
    const pid_t done = ::waitpid(-1, &status, 0);
    const auto found = running.find(done);
    // A failed waitpid returns -1, which is no key in the map. Clearing the map lets the loops
    // that wait for it to shrink come to an end.
    if (found == running.end()) {
      ADD_FAILURE() << "waiting for the children failed";
      running.clear();
      return;
    }
    const std::string failure = Verdict(found->second, status);
    // Has to come before the erase below, which destroys the CaseDir and would remove the folder.
    if (keepAll || !failure.empty()) found->second.dir->Keep();
    if (!failure.empty()) {
      ++failures;
      ADD_FAILURE() << failure;
    }
    running.erase(found);
  };
  // Five failures stop new cases, but children already running are still judged, so the final
  // count can pass five.
  for (uint32_t run = 0; run < runs && failures < 5; ++run) {
    while (running.size() >= kParallelRuns) reap();
    Case next = MakeCase(seed + run);
    // Text still buffered at the fork would exist in both processes and could be written twice.
    std::cout.flush();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0) << "fork failed";
    // RunChild ends in _exit, which runs no destructors. If the child returned from here, its
    // copies of the CaseDir objects would delete folders the parent still needs.
    if (child == 0) RunChild(next.dir->Path(), next.args);
    // Entering the child after the fork loses nothing even if it has already ended: its status
    // waits until reap collects it, and reap runs later in this same thread.
    running.emplace(child, std::move(next));
  }
  while (!running.empty()) reap();
}

}  // namespace
}  // namespace kesta
