#pragma once
// The set-up step of a run from the command line: options, the source file name, the derived
// output names and the opening of the source and output files.
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "base/settings.hpp"

namespace kesta {

struct Assembly;

// Program start-up: source extension ".ASM", every output name empty.
void ResetFileNames(FileNames& files);

// What a run without a source name does to get one: the program shows its form there.
using AskForFiles = std::function<void(Assembly&)>;
[[noreturn]] void EndWithoutSourceName(Assembly& a);

// Reads the arguments (without the program name), derives the output names and opens the
// files. Ends through ProgramEnd on a command-line error, a file that cannot be opened,
// the usage screen or a run without a source name.
void SetUp(Assembly& a, std::span<const std::string> args, const AskForFiles& askForFiles = EndWithoutSourceName);

void ReadCommandLine(Assembly& a, std::span<const std::string> args);
// One argument that begins with "/" or "-".
void ApplyOption(Assembly& a, std::string_view argument);
[[noreturn]] void ShowUsage();

// The source as it is opened: ".ASM" added to a name without extension, and a name that
// differs only in letter case taken from the disk. "-" (standard input) stays.
void ResolveSourceName(Assembly& a);
void DeriveOutputNames(Assembly& a);
void OpenAssemblyFiles(Assembly& a);

}  // namespace kesta
