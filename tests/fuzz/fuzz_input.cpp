/*
 * Turns arbitrary bytes into one run of the assembler, and lists the words of its language for a
 * fuzzer's dictionary. The leading option bytes choose the command line through ArgumentsOf, and
 * the remaining bytes become the source. The run works on an in-memory file system with its screen
 * text going to a string stream, under a fixed work budget. The arguments are returned with the
 * exit code, so a run can be told apart by its settings.
 */
#include "fuzz/fuzz_input.hpp"

#include <sstream>
#include <string_view>

#include "base/program_end.hpp"
#include "cli/command_line.hpp"
#include "codegen/instruction_set.hpp"
#include "directives/directive_table.hpp"
#include "driver/assembly.hpp"
#include "expr/operator_table.hpp"
#include "platform/memory_file_system.hpp"
#include "processor/processor_table.hpp"

namespace kesta::fuzz {
namespace {

// Small enough that an input runs in milliseconds, far above what a short source needs.
const WorkBudget kFuzzBudget{.lines = 2'000, .diagnostics = 300, .outputBytes = 128u << 10, .onCheckpoint = {}};

constexpr std::string_view kHexFormats[] = {"INHX8M", "INHX32", "INHX8S", "INHX16", "S1", "ASCII", "INTEL"};
constexpr std::string_view kRadixes[] = {"hex", "dec", "oct"};

// Each bit of the first byte switches one option on, and the other bytes supply values; four bytes
// are needed. Taking remainders makes every byte value usable: 0x25 in the second byte gives 37 %
// 7 = 2, INHX8S, and 2 % 3 = 2, oct.
std::vector<std::string> ArgumentsOf(std::span<const uint8_t> options) {
  const auto bit = [&](std::size_t n) { return (options[n / 8] >> (n % 8) & 1) != 0; };
  std::vector<std::string> args{"-q", "-x"};
  if (bit(0)) args.emplace_back("-o");
  if (bit(1)) args.emplace_back("-c-");
  if (bit(2)) args.emplace_back("-m-");
  if (bit(3)) args.emplace_back("-a" + std::string(kHexFormats[options[1] % std::size(kHexFormats)]));
  if (bit(4)) args.emplace_back("-r" + std::string(kRadixes[(options[1] >> 4) % std::size(kRadixes)]));
  // The level comes from the top two bits, which also switch -t and -d; their value 3 wraps to 0.
  if (bit(5)) args.emplace_back("-w" + std::to_string((options[0] >> 6) % 3));
  if (bit(6)) args.emplace_back("-t" + std::to_string(1 + (options[3] & 15)));
  if (bit(7)) args.emplace_back("-dFZ=" + std::to_string(options[3]));
  // A value past the end of the table leaves -p out, so runs without a named processor occur too.
  if (options[2] < kProcessorCount) args.emplace_back("-p" + std::string(ProcessorTable()[options[2]].name));
  args.emplace_back("prog.asm");
  return args;
}

// Writes one quoted word per line, with a backslash before each quote or backslash inside it.
void AddWord(std::string& text, std::string_view word) {
  text += '"';
  for (const char c : word) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  text += "\"\n";
}

}  // namespace

FuzzRun AssembleFuzzInput(std::span<const uint8_t> input) {
  // Input shorter than the option bytes keeps these defaults for the rest and gives an empty
  // source.
  uint8_t options[kOptionBytes] = {0, 0, 0xFF, 0};
  const std::size_t given = std::min(input.size(), kOptionBytes);
  std::copy_n(input.begin(), given, options);
  const std::string source(input.begin() + static_cast<std::ptrdiff_t>(given), input.end());

  FuzzRun run{ArgumentsOf(options), -1};
  MemoryFileSystem files;
  files.Put("prog.asm", source);
  // The source may include itself, under either name.
  files.Put("prog.inc", source);
  std::ostringstream screen;
  try {
    Assembly assembly(screen, false, files);
    assembly.settings.budget = kFuzzBudget;
    ResetFileNames(assembly.files);
    SetUp(assembly, run.arguments);
    run.exitCode = RunAssembly(assembly);
  } catch (const ProgramEnd& end) {
    run.exitCode = end.ExitCode();
  }
  return run;
}

std::string DictionaryText() {
  std::string text;
  // Directive rows count from 1, so the last index is included.
  for (uint16_t index = 1; index <= kDirectiveCount; ++index) AddWord(text, DirectiveRow(index).name);
  // A mnemonic found in several tables is written once for each, as nothing removes repeats.
  for (const CoreKind core :
       {CoreKind::Core12, CoreKind::Core14, CoreKind::Core16, CoreKind::Core16Multiplier, CoreKind::Enhanced16}) {
    for (const InstructionEntry& row : InstructionTable(core)) AddWord(text, row.mnemonic);
    for (const SpecialMnemonicEntry& row : SpecialMnemonicTable(core)) AddWord(text, row.mnemonic);
  }
  for (const OperatorRow& row : kOperators) AddWord(text, row.text);
  for (const std::string_view word :
       {"=",      "+=",      "-=",  "*=",  "/=", "%=", "<<=", ">>=", "&=", "|=",       "^=",           "++",
        "--",     "$",       "#v(", "H'",  "D'", "B'", "O'",  "A'",  "0x", ".",        "P=",           "R=",
        "N=",     "C=",      "X=",  "F=",  "B=", "T=", "MM=", "ST=", "W=", "FREE",     "FIXED",        "DEC",
        "HEX",    "OCT",     "ON",  "OFF", ",W", ",F", ",A",  ",0",  ",1", "prog.inc", "\"prog.asm\"", "<prog.inc>",
        "INHX32", "_CONFIG", "*+",  "+*",  "*-"}) {
    AddWord(text, word);
  }
  for (const ProcessorInfo& row : ProcessorTable()) AddWord(text, row.name);
  return text;
}

}  // namespace kesta::fuzz
