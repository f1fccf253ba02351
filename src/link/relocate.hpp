#pragma once
// A relocation's known value written into its field, the way the assembler encodes the same
// value when it knows it: the same field widths, shifts, page and bank bits and range checks,
// reported with the assembler's texts.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>

#include "image/relocation_kind.hpp"

namespace kesta {

struct ProcessorSettings;

// A value that does not fit: the text of the check (the assembler's, with its added text).
struct RelocationProblem {
  bool warning = false;
  std::string text;
};
using RelocationReport = std::function<void(const RelocationProblem&)>;

// The relocated word and those after it in its section.
struct CodeSite {
  uint32_t wordLocation = 0;  // word address of the relocated word (location counter / 2)
  std::span<uint16_t> words;  // from the relocated word to the end of its section
  std::string_view operand;   // the operand as written, for the texts that name it
};

// How many words a kind fills on the processor; 0 for a kind no code section records.
std::size_t RelocationWords(const ProcessorSettings& processor, RelocationKind kind);
// How many bytes a kind fills in an initialised-data section; 0 for a kind it cannot hold.
std::size_t RelocationBytes(RelocationKind kind);

// The site holds at least RelocationWords words.
void RelocateCode(const ProcessorSettings& processor, RelocationKind kind, int32_t value, CodeSite site,
                  const RelocationReport& report);
// bytes holds at least RelocationBytes bytes.
void RelocateData(RelocationKind kind, int32_t value, std::span<uint8_t> bytes);

}  // namespace kesta
