#pragma once
// Initialised data: the linker gives every IDATA section its RAM like UDATA, and puts the
// initial bytes into program memory as one table, the section ".cinit" of a module of the
// linker's own, whose start is the global symbol _cinit for the start-up code to copy from:
//   record count (2 bytes), then per section: RAM address (2), byte count (2), the bytes;
// numbers low byte first. On the 14-bit core each table byte is a RETLW word; on the 16-bit
// cores two bytes fill a word, low byte first, as they do on the enhanced core.
#include <optional>
#include <string>
#include <vector>

#include "link/apply_relocations.hpp"

namespace kesta {

inline constexpr std::string_view kInitTableSection = ".cinit";
inline constexpr std::string_view kInitTableSymbol = "_cinit";
inline constexpr std::string_view kLinkerModuleName = "(linker)";

// The module that holds the table's room and its symbol; nothing without initialised data.
std::optional<LinkModule> InitialisationModule(const std::vector<LinkModule>& modules,
                                               const ProcessorSettings& processor);

// The table's program words, as the section's bytes.
std::string InitialisationTable(const std::vector<LinkModule>& modules, const ProcessorSettings& processor,
                                const Placement& placement, const LinkedContents& contents);

}  // namespace kesta
