#pragma once
// One fuzz input as one whole assembly: its first bytes choose the command-line options, the
// rest is the source, assembled from files in memory with every output on. Shared by the
// coverage-guided fuzzer and the unit test that replays the inputs it found.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kesta::fuzz {

inline constexpr std::size_t kOptionBytes = 4;

struct FuzzRun {
  std::vector<std::string> arguments;
  int exitCode = -1;
};

// Assembles the input; a program end gives its exit code. Anything but a program end
// escapes, for the fuzzer or the test to see.
FuzzRun AssembleFuzzInput(std::span<const uint8_t> input);

// The words of the language for the fuzzer's dictionary, one quoted entry a line.
std::string DictionaryText();

}  // namespace kesta::fuzz
